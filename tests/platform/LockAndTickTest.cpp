#include <thread>

#include <gtest/gtest.h>

#include "platform/CriticalSection.h"
#include "platform/Tick.h"

using namespace qrg;

TEST(CriticalSection, TryEnterFailsWhileAnotherThreadHoldsIt)
{
    CCriticalSection cs;
    cs.Enter();
    EXPECT_TRUE(cs.TryEnter());  // recursive for its owner
    cs.Leave();
    bool acquired = true;
    std::thread other([&] { acquired = cs.TryEnter(); });
    other.join();
    EXPECT_FALSE(acquired);
    cs.Leave();
    std::thread again([&] {
        acquired = cs.TryEnter();
        if (acquired) {
            cs.Leave();
        }
    });
    again.join();
    EXPECT_TRUE(acquired);
}

namespace {
std::uint32_t g_fakeTick = 0;
std::uint32_t FakeTick() { return g_fakeTick; }
}  // namespace

TEST(Tick, ReplaceableSourceAndWrappingDifferences)
{
    const TickSource previous = SetTickSource(&FakeTick);
    g_fakeTick = 0xFFFFFFF0u;
    const std::uint32_t start = TickCount();
    g_fakeTick = 0x10u;  // wrapped
    EXPECT_EQ(TickCount() - start, 0x20u);
    SetTickSource(previous);

    // The real tick follows a sleep; a kernel tick count may move in steps of up to 16 ms.
    const std::uint32_t before = TickCount();
    SleepMs(25);
    EXPECT_GE(TickCount() - before, 5u);
}
