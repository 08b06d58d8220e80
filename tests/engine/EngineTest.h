#pragma once
// Fixture for tests that drive the engine through ExecuteMessage, as the worker does, and
// look at what the response stream received and what SYSTem:ERRor? then reports.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCPI_core/Executor.h"
#include "SCPI_core/IOBuffer.h"
#include "tests/engine/FixtureTree.h"
#include "tests/engine/TestDevice.h"

class EngineTest : public ::testing::Test {
protected:
    EngineTest()
        : m_session([](CIOBuffer& session) { return std::make_unique<CTestDevice>(session, true); }),
          device(static_cast<CTestDevice&>(m_session.Device()))
    {
        RegisterFixtureTree();
    }

    // Executes one program message held in a buffer of exactly its size, so that the
    // sanitizers see any read beyond it; returns what the stream received.
    std::string Run(const std::string& message)
    {
        device.output.clear();
        std::vector<char> bytes(message.begin(), message.end());
        ExecuteMessage(bytes.data(), bytes.size(), device, device);
        return device.output;
    }

    // What SYSTem:ERRor? answers next, without its terminator.
    std::string NextError()
    {
        const std::size_t calls = device.calls.size();
        std::string answer = Run("SYST:ERR?\n");
        device.calls.resize(calls);
        if (!answer.empty() && answer.back() == '\n') {
            answer.pop_back();
        }
        return answer;
    }

    // The handlers called so far, by name.
    std::vector<std::string> Handlers() const
    {
        std::vector<std::string> names;
        for (const CTestDevice::Call& call : device.calls) {
            names.push_back(call.handler);
        }
        return names;
    }

private:
    CIOBuffer m_session;

protected:
    CTestDevice& device;
};
