#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Event.h"
#include "platform/Thread.h"

using namespace qrg;

TEST(Event, ManualResetStaysSignalledUntilReset)
{
    CEvent event(true, false);
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, AutoResetIsConsumedByOneWait)
{
    CEvent event(false, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, WaitForAnyReturnsLowestSignalledIndex)
{
    CEvent a(true, false), b(false, true), c(true, true);
    CEvent* set[] = {&a, &b, &c};
    EXPECT_EQ(WaitForAny(set, 3, 0), 1u);  // b auto-resets...
    EXPECT_EQ(WaitForAny(set, 3, 0), 2u);  // ...so c comes next
    a.Set();
    EXPECT_EQ(WaitForAny(set, 3, 0), 0u);
}

TEST(Event, WaitForAnyTimesOutAndRejectsEmptySets)
{
    CEvent a(true, false);
    CEvent* set[] = {&a};
    EXPECT_EQ(WaitForAny(set, 1, 0), kWaitTimeout);
    EXPECT_EQ(WaitForAny(set, 1, 20), kWaitTimeout);
    EXPECT_EQ(WaitForAny(nullptr, 1, 0), kWaitFailed);
    EXPECT_EQ(WaitForAny(set, 0, 0), kWaitFailed);
}

TEST(Event, UnlimitedWaitWakesOnSetFromAnotherThread)
{
    CEvent a(false, false), b(false, false);
    CEvent* set[] = {&a, &b};
    std::thread setter([&] { b.Set(); });
    EXPECT_EQ(WaitForAny(set, 2, kInfinite), 1u);
    setter.join();
}

TEST(Event, AutoResetReleasesExactlyOneOfSeveralWaiters)
{
    CEvent event(false, false);
    CEvent release(true, false);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            CEvent* set[] = {&event, &release};
            if (WaitForAny(set, 2, kInfinite) == 0) {
                ++woken;
            }
        });
    }
    event.Set();
    // Once one waiter has consumed the event, the others stay blocked until released.
    while (woken.load() == 0) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(event.Wait(0));
    release.Set();
    for (auto& t : waiters) {
        t.join();
    }
    EXPECT_EQ(woken.load(), 1);
}

TEST(Thread, EndIsObservedAndJoined)
{
    CEvent go(true, false);
    CThread thread([&] { go.Wait(kInfinite); });
    EXPECT_FALSE(thread.HasEnded());
    EXPECT_FALSE(thread.WaitEnded(10));
    go.Set();
    EXPECT_TRUE(thread.WaitEnded(kInfinite));
    EXPECT_TRUE(thread.HasEnded());
}
