// The registry and the functions that do no work, through the exported VISA functions.
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "api/SessionRegistry.h"
#include "include/qrgvisa.h"
#include "tests/support/EchoDevice.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { SessionRegistry::Instance().SetDeviceFactory(CEchoDevice::Factory(script)); }
    std::shared_ptr<CEchoDevice::Script> script = std::make_shared<CEchoDevice::Script>();
};

const char* kResource = "TCPIP0::127.0.0.1::5025::SOCKET::QRG";

}  // namespace

TEST_F(RegistryTest, OpenWithAnyManagerValueGivesDistinctIndependentSessions)
{
    ViSession a = 0, b = 0;
    ASSERT_EQ(viOpen(0, kResource, 0, 2000, &a), VI_SUCCESS);
    ASSERT_EQ(viOpen(0xDEADBEEF, kResource, 7, 2000, &b), VI_SUCCESS);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    ASSERT_EQ(viSetAttribute(a, VI_ATTR_TMO_VALUE, 1234), VI_SUCCESS);
    ViUInt32 tmo = 0;
    ASSERT_EQ(viGetAttribute(b, VI_ATTR_TMO_VALUE, &tmo), VI_SUCCESS);
    EXPECT_EQ(tmo, 1000u);
    EXPECT_EQ(viClose(a), VI_SUCCESS);
    EXPECT_EQ(viClose(a), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClose(b), VI_SUCCESS);
    EXPECT_EQ(script->closeCount.load(), 2);
}

TEST_F(RegistryTest, UnknownHandlesTouchNothing)
{
    ViByte buf[4] = {1, 2, 3, 4};
    ViUInt32 count = 99;
    ViUInt32 value = 55;
    for (ViSession handle : {0u, 1u, 0xFFFFFFFFu}) {
        EXPECT_EQ(viClose(handle), VI_ERROR_INV_OBJECT);
        EXPECT_EQ(viWrite(handle, buf, 4, &count), VI_ERROR_INV_OBJECT);
        EXPECT_EQ(viRead(handle, buf, 4, &count), VI_ERROR_INV_OBJECT);
        EXPECT_EQ(viGetAttribute(handle, VI_ATTR_TMO_VALUE, &value), VI_ERROR_INV_OBJECT);
        EXPECT_EQ(viSetAttribute(handle, VI_ATTR_TMO_VALUE, 1), VI_ERROR_INV_OBJECT);
    }
    EXPECT_EQ(count, 99u);
    EXPECT_EQ(value, 55u);
    EXPECT_EQ(buf[0], 1);
}

TEST_F(RegistryTest, FailedOpenLeavesOutputAndStillClosesTheInstrument)
{
    script->openStatus = VI_ERROR_RSRC_NFOUND;
    ViSession vi = 4242;
    EXPECT_EQ(viOpen(0, kResource, 0, 2000, &vi), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(vi, 4242u);
    EXPECT_EQ(script->closeCount.load(), 1);
    EXPECT_TRUE(script->executed.empty());
}

TEST_F(RegistryTest, BadResourceNamesAndOutputs)
{
    ViSession vi = 7;
    EXPECT_EQ(viOpen(0, nullptr, 0, 2000, &vi), VI_ERROR_INV_RSRC_NAME);
    EXPECT_EQ(viOpen(0, std::string(256, 'A').c_str(), 0, 2000, &vi), VI_ERROR_INV_RSRC_NAME);
    EXPECT_EQ(viOpen(0, kResource, 0, 2000, nullptr), VI_ERROR_USER_BUF);
    EXPECT_EQ(vi, 7u);
    // 255 characters still fit.
    ASSERT_EQ(viOpen(0, std::string(255, 'A').c_str(), 0, 2000, &vi), VI_SUCCESS);
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

TEST_F(RegistryTest, CloseOfAnIdleSessionIsPrompt)
{
    ViSession vi = 0;
    ASSERT_EQ(viOpen(0, kResource, 0, 2000, &vi), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 0xFFFFFFFFu), VI_SUCCESS);  // worker waits without limit
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
    // Generous for loaded machines; the point is that it does not wait for a time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

TEST_F(RegistryTest, ConcurrentOpensAndClosesKeepHandlesUnique)
{
    constexpr int kThreads = 4, kRounds = 10;
    std::vector<std::thread> threads;
    std::mutex lock;
    std::multiset<ViSession> seen;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                ViSession vi = 0;
                if (viOpen(0, kResource, 0, 5000, &vi) != VI_SUCCESS) {
                    continue;
                }
                {
                    std::lock_guard<std::mutex> guard(lock);
                    seen.insert(vi);
                }
                ViByte buf[8];
                ViUInt32 n = 0;
                viWrite(vi, reinterpret_cast<const ViByte*>("X\n"), 2, &n);
                viRead(vi, buf, sizeof buf, &n);
                EXPECT_EQ(viClose(vi), VI_SUCCESS);
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kRounds));
}

TEST(Stubs, UnimplementedAnswerNotImplementedAndManagerAnswersSystemError)
{
    ViSession rm = 123;
    EXPECT_EQ(viOpenDefaultRM(&rm), VI_ERROR_SYSTEM_ERROR);
    EXPECT_EQ(viGetDefaultRM(&rm), VI_ERROR_SYSTEM_ERROR);
    EXPECT_EQ(rm, 123u);
    ViUInt32 count = 5;
    ViUInt16 stb = 9;
    EXPECT_EQ(viFindRsrc(0, "?*", nullptr, &count, nullptr), VI_ERROR_NIMPL_OPER);
    EXPECT_EQ(viClear(1), VI_ERROR_NIMPL_OPER);
    EXPECT_EQ(viReadSTB(1, &stb), VI_ERROR_NIMPL_OPER);
    EXPECT_EQ(viPrintf(1, "%d %s", 1, "x"), VI_ERROR_NIMPL_OPER);
    EXPECT_EQ(viQueryf(1, "*IDN?\n", "%s", nullptr), VI_ERROR_NIMPL_OPER);
    EXPECT_EQ(viUsbControlIn(1, 0, 0, 0, 0, 0, nullptr, nullptr), VI_ERROR_NIMPL_OPER);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(stb, 9u);
    ViUInt8 v8 = 3;
    viPeek8(1, nullptr, &v8);
    viPoke64(1, nullptr, 0);
    EXPECT_EQ(v8, 3);
}
