#include <atomic>

#include <gtest/gtest.h>

#include "SCPI_core/Thread/ThreadObject.h"
#include "platform/Event.h"

namespace {

// Runs until stopped, or returns at once when told to.
class CWaiter : public CThreadObject {
public:
    ~CWaiter() override { StopThread(); }
    std::atomic<bool> returnAtOnce{false};
    std::atomic<bool> throwAtOnce{false};
    std::atomic<int> runs{0};

protected:
    void Run() override
    {
        ++runs;
        if (throwAtOnce) {
            throw 42;
        }
        if (!returnAtOnce) {
            m_hStopEvent.Wait(qrg::kInfinite);
        }
    }
};

}  // namespace

TEST(ThreadObject, StartRefusesWhileRunningAndStopWakesTheBody)
{
    CWaiter waiter;
    EXPECT_FALSE(waiter.IsRunning());
    EXPECT_EQ(waiter.Stop(10), 0);  // no thread yet
    ASSERT_EQ(waiter.Start(), 0);
    EXPECT_TRUE(waiter.IsRunning());
    EXPECT_EQ(waiter.Start(), -1);
    EXPECT_EQ(waiter.Stop(5000), 0);
    EXPECT_FALSE(waiter.IsRunning());
    EXPECT_FALSE(waiter.IsStopRequested());
    EXPECT_EQ(waiter.runs.load(), 1);
}

TEST(ThreadObject, EndedBodyIsReclaimedAndCanStartAgain)
{
    CWaiter waiter;
    waiter.returnAtOnce = true;
    ASSERT_EQ(waiter.Start(), 0);
    while (waiter.IsRunning()) {
    }
    ASSERT_EQ(waiter.Start(), 0);  // the ended thread does not block a new one
    while (waiter.IsRunning()) {
    }
    EXPECT_EQ(waiter.runs.load(), 2);
}

TEST(ThreadObject, ExceptionEndsOnlyTheThread)
{
    CWaiter waiter;
    waiter.throwAtOnce = true;
    ASSERT_EQ(waiter.Start(), 0);
    while (waiter.IsRunning()) {
    }
    EXPECT_EQ(waiter.runs.load(), 1);
}
