// Locks through the flavour's functions: two sessions to one simulated generator, used from two
// threads, take turns by the lock; a wait for a lock ends when the holder lets go or closes, or
// when the waiting session closes; an exclusive open waits for the lock like viLock. The
// arguments viLock refuses, on sessions to an echoing device.
#include <chrono>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "api/DefaultDevice.h"
#include "api/SessionRegistry.h"
#include "include/visa.h"
#include "sim/SimServer.h"
#include "tests/support/Patience.h"
#include "tests/visa/FlavourFixture.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kStillWaiting = 100ms;  // long enough for a wrongly granted wait to have ended

ViStatus Send(ViSession vi, const std::string& message)
{
    ViUInt32 count = 0;
    return viWrite(vi, reinterpret_cast<ViConstBuf>(message.data()), static_cast<ViUInt32>(message.size()), &count);
}

// The answer to a query, or the status that failed it.
std::string Query(ViSession vi, const std::string& query)
{
    const ViStatus sent = Send(vi, query);
    if (sent != VI_SUCCESS) {
        return "status " + std::to_string(sent);
    }
    char answer[256];
    ViUInt32 count = 0;
    const ViStatus read = viRead(vi, reinterpret_cast<ViPBuf>(answer), sizeof answer, &count);
    return read == VI_SUCCESS_TERM_CHAR ? std::string(answer, count) : "status " + std::to_string(read);
}

ViAccessMode LockState(ViSession vi)
{
    ViAccessMode state = 0xFF;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_RSRC_LOCK_STATE, &state), VI_SUCCESS);
    return state;
}

template <typename Fn>
auto InThread(Fn fn)
{
    return std::async(std::launch::async, fn);
}

template <typename T>
bool Waiting(std::future<T>& call)
{
    return call.wait_for(kStillWaiting) == std::future_status::timeout;
}

template <typename T>
T Outcome(std::future<T>& call)
{
    EXPECT_EQ(call.wait_for(std::chrono::milliseconds(kSessionPatienceMs)), std::future_status::ready);
    return call.get();
}

class LocksOnTheSimulator : public ::testing::Test {
protected:
    void SetUp() override
    {
        SessionRegistry::Instance().SetDeviceFactory(MakeDefaultDevice);
        ASSERT_EQ(sim.Start(), "");
        ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
        name = sim.ResourceName();
    }
    void TearDown() override { viClose(rm); }

    ViSession Open(const std::string& resource, ViAccessMode mode = VI_NO_LOCK)
    {
        ViSession vi = VI_NULL;
        EXPECT_EQ(viOpen(rm, resource.c_str(), mode, VI_TMO_IMMEDIATE, &vi), VI_SUCCESS) << resource;
        EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kSessionPatienceMs), VI_SUCCESS);
        return vi;
    }

    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ViSession rm = VI_NULL;
    std::string name;
};

TEST_F(LocksOnTheSimulator, ASessionWithoutTheLockIsBarredUntilTheHolderUnlocks)
{
    const std::string port = std::to_string(sim.Port());
    const ViSession holder = Open("TCPIP0::localhost::" + port + "::SOCKET");
    const ViSession other = Open("tcpip::LocalHost::" + port + "::socket::qrg");  // the same resource, written otherwise
    const ViSession elsewhere = Open(name);                                      // the same address, by another name

    ASSERT_EQ(viLock(holder, VI_EXCLUSIVE_LOCK, VI_TMO_IMMEDIATE, nullptr, nullptr), VI_SUCCESS);
    EXPECT_EQ(LockState(other), VI_EXCLUSIVE_LOCK);
    EXPECT_EQ(viUnlock(other), VI_ERROR_SESN_NLOCKED);
    ASSERT_EQ(viSetAttribute(other, VI_ATTR_TMO_VALUE, 100), VI_SUCCESS);
    ViUInt32 count = 99;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(viWrite(other, reinterpret_cast<ViConstBuf>("*IDN?\n"), 6, &count), VI_ERROR_RSRC_LOCKED);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms) << "I/O waits up to its time-out for the lock";
    EXPECT_EQ(count, 0u);
    ViByte buffer[16];
    EXPECT_EQ(viRead(other, buffer, sizeof buffer, &count), VI_ERROR_RSRC_LOCKED);
    // Formatted I/O is barred where it reaches the instrument, as viWrite and viRead are.
    EXPECT_EQ(viPrintf(other, "*IDN?\n"), VI_ERROR_RSRC_LOCKED);
    ViChar idn[64] = "";
    EXPECT_EQ(viScanf(other, "%t", idn), VI_ERROR_RSRC_LOCKED);
    // So are the device clear, the status byte and the trigger.
    ViUInt16 stb = 0;
    EXPECT_EQ(viClear(other), VI_ERROR_RSRC_LOCKED);
    EXPECT_EQ(viReadSTB(other, &stb), VI_ERROR_RSRC_LOCKED);
    EXPECT_EQ(viAssertTrigger(other, VI_TRIG_PROT_DEFAULT), VI_ERROR_RSRC_LOCKED);
    EXPECT_EQ(Query(elsewhere, "*OPC?\n"), "+1\n") << "another name is another resource";

    ASSERT_EQ(viSetAttribute(other, VI_ATTR_TMO_VALUE, kSessionPatienceMs), VI_SUCCESS);
    auto query = InThread([&] { return Query(other, "*OPC?\n"); });
    EXPECT_TRUE(Waiting(query));
    EXPECT_EQ(Query(holder, "*OPC?\n"), "+1\n") << "the holder goes on meanwhile";
    EXPECT_TRUE(Waiting(query));
    EXPECT_EQ(viUnlock(holder), VI_SUCCESS);
    EXPECT_EQ(Outcome(query), "+1\n");
    EXPECT_EQ(LockState(holder), VI_NO_LOCK);
}

TEST_F(LocksOnTheSimulator, AWaitForTheLockEndsWhenTheHolderClosesOrTheWaiterDoes)
{
    const ViSession first = Open(name);
    const ViSession second = Open(name);
    ASSERT_EQ(viLock(first, VI_EXCLUSIVE_LOCK, VI_TMO_IMMEDIATE, nullptr, nullptr), VI_SUCCESS);
    ViSession refused = 0x1234;
    EXPECT_EQ(viOpen(rm, name.c_str(), VI_EXCLUSIVE_LOCK, 100, &refused), VI_ERROR_RSRC_LOCKED);
    EXPECT_EQ(refused, 0x1234u) << "an open refused its lock gives no session";

    auto lock = InThread([&] { return viLock(second, VI_EXCLUSIVE_LOCK, kSessionPatienceMs, nullptr, nullptr); });
    EXPECT_TRUE(Waiting(lock));
    ASSERT_EQ(viClose(first), VI_SUCCESS);
    EXPECT_EQ(Outcome(lock), VI_SUCCESS) << "closing the holder let go of its lock";

    ViSession opened = VI_NULL;
    auto open = InThread([&] { return viOpen(rm, name.c_str(), VI_EXCLUSIVE_LOCK, kSessionPatienceMs, &opened); });
    EXPECT_TRUE(Waiting(open));
    ASSERT_EQ(viUnlock(second), VI_SUCCESS);
    ASSERT_EQ(Outcome(open), VI_SUCCESS) << "the exclusive open took the lock once it was let go of";
    EXPECT_EQ(viLock(opened, VI_EXCLUSIVE_LOCK, VI_TMO_IMMEDIATE, nullptr, nullptr), VI_SUCCESS_NESTED_EXCLUSIVE);

    auto waiting = InThread([&] { return viLock(second, VI_SHARED_LOCK, kSessionPatienceMs, "key", nullptr); });
    auto query = InThread([&] { return Query(second, "*OPC?\n"); });
    EXPECT_TRUE(Waiting(waiting));
    EXPECT_TRUE(Waiting(query));
    ASSERT_EQ(viClose(second), VI_SUCCESS);
    EXPECT_EQ(Outcome(waiting), VI_ERROR_ABORT) << "closing the waiting session ends its wait";
    EXPECT_EQ(Outcome(query), "status " + std::to_string(VI_ERROR_ABORT));
    EXPECT_EQ(LockState(opened), VI_EXCLUSIVE_LOCK);
}

TEST_F(FlavourTest, LockRefusesWhatIsNotALockOfASession)
{
    const ViSession vi = Open(rm);
    char key[VI_FIND_BUFLEN] = "untouched";
    EXPECT_EQ(viLock(vi, VI_NO_LOCK, 0, nullptr, key), VI_ERROR_INV_LOCK_TYPE);
    EXPECT_EQ(viLock(vi, VI_SHARED_LOCK, 0, std::string(VI_FIND_BUFLEN, 'k').c_str(), key), VI_ERROR_INV_ACCESS_KEY);
    EXPECT_STREQ(key, "untouched");
    EXPECT_EQ(viLock(rm, VI_EXCLUSIVE_LOCK, 0, nullptr, nullptr), VI_ERROR_NSUP_OPER);
    EXPECT_EQ(viUnlock(rm), VI_ERROR_NSUP_OPER);
    EXPECT_EQ(viLock(0x7777, VI_EXCLUSIVE_LOCK, 0, nullptr, nullptr), VI_ERROR_INV_OBJECT);

    EXPECT_EQ(viLock(vi, VI_EXCLUSIVE_LOCK, 0, "ignored", key), VI_SUCCESS);
    EXPECT_STREQ(key, "untouched") << "an exclusive lock hands back no key";
    EXPECT_EQ(viLock(vi, VI_SHARED_LOCK, 0, nullptr, key), VI_SUCCESS);
    const std::string generated = key;
    EXPECT_NE(generated, "untouched");
    EXPECT_EQ(viLock(vi, VI_SHARED_LOCK, 0, "", key), VI_SUCCESS_NESTED_SHARED);
    EXPECT_EQ(key, generated);
    EXPECT_EQ(viUnlock(vi), VI_SUCCESS_NESTED_SHARED) << "the exclusive lock goes first";
    EXPECT_EQ(Exchange(vi), VI_SUCCESS);
}

}  // namespace
