#pragma once
// A session device for tests: its instrument opens with a chosen status and every program
// message is answered with its own text (a message that is just "quiet" gets no answer). The
// message "hold" keeps the worker until the script's release is set, so that messages queue up
// behind it. A trigger is recorded among the messages executed as "<trigger>".
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/IOBuffer.h"
#include "platform/Event.h"
#include "tests/support/Patience.h"

class CEchoDevice : public CGenericDevice {
public:
    struct Script {
        ViStatus openStatus = VI_SUCCESS;
        std::atomic<int> closeCount{0};
        qrg::CEvent release{true, false};  // ends "hold"
        std::mutex lock;
        std::vector<std::string> executed;

        // What the worker has executed so far, read safely while it still runs.
        std::vector<std::string> Executed()
        {
            std::lock_guard<std::mutex> guard(lock);
            return executed;
        }
    };

    CEchoDevice(CIOBuffer& session, std::shared_ptr<Script> script) : CGenericDevice(session), m_script(std::move(script)) {}
    ~CEchoDevice() override { StopWorker(); }

    static DeviceFactory Factory(std::shared_ptr<Script> script)
    {
        return [script](CIOBuffer& session) { return std::make_unique<CEchoDevice>(session, script); };
    }

    ViStatus OpenDevice(const char*, std::uint32_t) override { return m_script->openStatus; }
    void CloseDevice() override { ++m_script->closeCount; }
    void ExecuteTrigger() override
    {
        std::lock_guard<std::mutex> lock(m_script->lock);
        m_script->executed.push_back("<trigger>");
    }

protected:
    void ExecuteProgramMessage(const char* message, std::size_t length) override
    {
        std::string text(message, length);
        {
            std::lock_guard<std::mutex> lock(m_script->lock);
            m_script->executed.push_back(text);
        }
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        if (text == "hold") {
            m_script->release.Wait(kSessionPatienceMs);
        }
        if (text != "quiet") {
            Write(text.data(), text.size());
            EndResponse();
        }
    }

private:
    std::shared_ptr<Script> m_script;
};
