#pragma once
// A resource manager and one session connected to a loopback peer, with byte-string helpers.
#include <string>

#include <gtest/gtest.h>

#include "qxvisa/QxVisa.h"
#include "tests/qxvisa/LoopbackPeer.h"

namespace qxvisa_test {

class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
        ASSERT_EQ(viOpen(rm, listener.Resource().c_str(), VI_NO_LOCK, 1000, &vi), VI_SUCCESS);
        peer = listener.Accept();
        ASSERT_TRUE(peer.IsOpen());
    }
    void TearDown() override { viClose(rm); }

    ViStatus Write(const std::string& bytes, ViUInt32* sent = nullptr)
    {
        ViUInt32 count = 0;
        const ViStatus status =
            viWrite(vi, reinterpret_cast<ViConstBuf>(bytes.data()), static_cast<ViUInt32>(bytes.size()), &count);
        if (sent != nullptr) {
            *sent = count;
        }
        return status;
    }

    // Asks for count bytes; out holds what was delivered, whatever the status.
    ViStatus Read(ViUInt32 count, std::string& out, ViSession session = 0)
    {
        std::string buffer(count, '\0');
        ViUInt32 got = 0xDEADu;
        const ViStatus status = viRead(session != 0 ? session : vi, reinterpret_cast<ViPBuf>(buffer.data()), count, &got);
        out = buffer.substr(0, got);
        return status;
    }

    void SetTimeout(ViUInt32 milliseconds) { ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, milliseconds), VI_SUCCESS); }

    CLoopbackListener listener;
    ViSession rm = 0;
    ViSession vi = 0;
    CPeer peer;
};

}  // namespace qxvisa_test
