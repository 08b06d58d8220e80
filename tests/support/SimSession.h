#pragma once
// A session opened through the VISA functions on a simulated generator running in-process.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/qrgvisa.h"
#include "sim/SimServer.h"
#include "tests/support/Patience.h"

// Opens a session on resource that waits up to kSessionPatienceMs for its start-up and answers.
inline ViStatus OpenPatientSession(const std::string& resource, ViSession& vi)
{
    const ViStatus status = viOpen(0, resource.c_str(), VI_NO_LOCK, kSessionPatienceMs, &vi);
    if (status == VI_SUCCESS) {
        viSetAttribute(vi, VI_ATTR_TMO_VALUE, kSessionPatienceMs);
    }
    return status;
}

// Writes the whole message to the session.
inline void SendTo(ViSession vi, const std::string& message)
{
    ViUInt32 n = 0;
    ASSERT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>(message.data()), static_cast<ViUInt32>(message.size()), &n), VI_SUCCESS);
    ASSERT_EQ(n, message.size());
}

// Writes the message (if any) and reads one response; "<status 0x...>" when the read fails.
inline std::string QuerySession(ViSession vi, const std::string& message)
{
    if (!message.empty())
        SendTo(vi, message);
    std::vector<ViByte> buf(200000);
    ViUInt32 n = 0;
    const ViStatus status = viRead(vi, buf.data(), static_cast<ViUInt32>(buf.size()), &n);
    if (status < VI_SUCCESS) {
        char text[32];
        std::snprintf(text, sizeof text, "<status 0x%08X>", static_cast<unsigned>(status));
        return text;
    }
    return std::string(reinterpret_cast<const char*>(buf.data()), n);
}

class SimSessionTest : public ::testing::Test {
protected:
    // Tests that need another instrument personality or faults set them before SetUp runs.
    qxsim::SimOptions simOptions;

    void SetUp() override
    {
        sim = std::make_unique<qxsim::CSimServer>(simOptions);
        ASSERT_EQ(sim->Start(), "");
        ASSERT_EQ(Open(vi), VI_SUCCESS);
    }

    void TearDown() override
    {
        if (vi != 0) {
            viClose(vi);
        }
        sim->Stop();
    }

    std::string Resource() const { return sim->ResourceName() + "::QRG"; }
    ViStatus Open(ViSession& session) const { return OpenPatientSession(Resource(), session); }

    void Send(const std::string& message) { SendTo(vi, message); }
    std::string Query(const std::string& message) { return QuerySession(vi, message); }

    std::unique_ptr<qxsim::CSimServer> sim;
    ViSession vi = 0;
};
