#pragma once
// The flavour's exported functions over sessions whose device echoes each message (no
// instrument), with a resource-manager session open.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "api/SessionRegistry.h"
#include "include/qrgvisa.h"
#include "tests/support/EchoDevice.h"
#include "tests/visa/ResourceVariable.h"

class FlavourTest : public ::testing::Test {
protected:
    static constexpr const char* kName = "TCPIP0::127.0.0.1::5025::SOCKET";

    void SetUp() override
    {
        SessionRegistry::Instance().SetDeviceFactory(CEchoDevice::Factory(script));
        ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
    }
    void TearDown() override
    {
        viClose(rm);
        SetResourceList("");
    }

    ViSession Open(ViSession manager, const char* name = kName)
    {
        ViSession vi = VI_NULL;
        EXPECT_EQ(viOpen(manager, name, VI_NO_LOCK, 2000, &vi), VI_SUCCESS) << name;
        return vi;
    }

    // VI_SUCCESS when the session answers a message, otherwise the failing status.
    static ViStatus Exchange(ViSession vi)
    {
        ViUInt32 count = 0;
        const ViStatus written = viWrite(vi, reinterpret_cast<const ViByte*>("ping\n"), 5, &count);
        if (written != VI_SUCCESS) {
            return written;
        }
        ViByte answer[64];
        const ViStatus read = viRead(vi, answer, sizeof answer, &count);
        return read == VI_SUCCESS_TERM_CHAR ? VI_SUCCESS : read;
    }

    std::shared_ptr<CEchoDevice::Script> script = std::make_shared<CEchoDevice::Script>();
    ViSession rm = VI_NULL;
};
