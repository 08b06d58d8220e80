// A program written to the VISA standard, through the flavour's functions, against a simulated
// generator: the resource manager finds it, a session queries it, closing the manager closes it.
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "api/DefaultDevice.h"
#include "api/SessionRegistry.h"
#include "include/visa.h"
#include "sim/SimServer.h"
#include "tests/visa/ResourceVariable.h"

namespace {

std::string Query(ViSession vi, const std::string& query)
{
    ViUInt32 count = 0;
    EXPECT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>(query.data()), static_cast<ViUInt32>(query.size()), &count), VI_SUCCESS);
    char answer[256];
    const ViStatus status = viRead(vi, reinterpret_cast<ViPBuf>(answer), sizeof answer, &count);
    EXPECT_EQ(status, VI_SUCCESS_TERM_CHAR) << query;
    return std::string(answer, count);
}

TEST(FlavourOnTheSimulator, FindsOpensQueriesAndClosesThroughTheResourceManager)
{
    SessionRegistry::Instance().SetDeviceFactory(MakeDefaultDevice);
    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    SetResourceList(sim.ResourceName() + " TCPIP0::127.0.0.1::1::SOCKET");

    ViSession rm = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
    ViFindList list = VI_NULL;
    ViUInt32 count = 0;
    char name[VI_FIND_BUFLEN] = "";
    ASSERT_EQ(viFindRsrc(rm, "TCPIP?*::SOCKET", &list, &count, name), VI_SUCCESS);
    SetResourceList("");
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(name, sim.ResourceName() + "::QRG");
    EXPECT_EQ(viClose(list), VI_SUCCESS);

    ViSession vi = VI_NULL;
    ASSERT_EQ(viOpen(rm, name, VI_NO_LOCK, VI_TMO_IMMEDIATE, &vi), VI_SUCCESS);
    const std::string identity = Query(vi, "*IDN?\n");
    EXPECT_EQ(identity.substr(0, identity.find(',')), "Quendrix") << identity;
    EXPECT_EQ(identity.back(), '\n');
    EXPECT_EQ(Query(vi, "OUTP?\n"), "0\n") << "the IEEE 488.2 answer form";

    ASSERT_EQ(viClose(rm), VI_SUCCESS);
    EXPECT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>("*IDN?\n"), 6, &count), VI_ERROR_INV_OBJECT);
}

}  // namespace
