#pragma once
// A session device for engine tests: it keeps an error queue as the generator's device does,
// records every handler call of the fixture tree, and (when capturing) collects the response
// text in a string instead of the session's output queue.
#include <cstdint>
#include <string>
#include <vector>

#include "SCPI_core/ErrorQueue.h"
#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/ParamValue.h"

class CTestDevice : public CGenericDevice {
public:
    struct Call {
        std::string handler;
        bool isQuery;
        std::vector<ParamValue> params;
    };

    CTestDevice(CIOBuffer& session, bool capture) : CGenericDevice(session), m_bCapture(capture) {}
    ~CTestDevice() override { StopWorker(); }

    std::size_t Write(const char* text, std::size_t length) override
    {
        if (!m_bCapture) {
            return CGenericDevice::Write(text, length);
        }
        output.append(text, length);
        return length;
    }
    int EndResponse() override
    {
        if (!m_bCapture) {
            return CGenericDevice::EndResponse();
        }
        output.push_back(kTermChar);
        return 0;
    }
    int ReportError(std::int32_t code, const char* message) override
    {
        m_errors.Push(code, message);
        return 0;
    }
    ErrorQueue* GetErrorQueue() override { return &m_errors; }

    std::string output;
    std::vector<Call> calls;
    double frequency = 1.0e9;

private:
    const bool m_bCapture;
    ErrorQueue m_errors;
};
