// The session worker's pacing and its close: what pause follows each kind of pass, and what a
// real session's worker does, told by counting its passes and pauses rather than by timing them.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SCPI_core/IOBuffer.h"
#include "SCPI_core/WorkerPacing.h"
#include "platform/Tick.h"
#include "tests/support/EchoDevice.h"
#include "tests/support/Patience.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr ViUInt16 kSettings[] = {QRG_PACING_PACED, QRG_PACING_FAST};

std::uint64_t ElapsedMs(Clock::time_point since)
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// An open session on the echo device.
class EchoSession {
public:
    EchoSession() { EXPECT_EQ(session.OpenSession("TEST::QRG", 2000), VI_SUCCESS); }

    void Send(const std::string& text)
    {
        ViUInt32 accepted = 0;
        ASSERT_EQ(session.Write(reinterpret_cast<const ViByte*>(text.data()), static_cast<ViUInt32>(text.size()), &accepted),
                  VI_SUCCESS);
        ASSERT_EQ(accepted, text.size());
    }
    std::string Receive()
    {
        std::vector<ViByte> buffer(256);
        ViUInt32 got = 0;
        const ViStatus status = session.Read(buffer.data(), static_cast<ViUInt32>(buffer.size()), &got);
        return status == VI_SUCCESS_TERM_CHAR ? std::string(reinterpret_cast<const char*>(buffer.data()), got) : "<no answer>";
    }
    CGenericDevice& Device() { return session.Device(); }
    void Set(ViAttr attribute, ViAttrState value) { ASSERT_EQ(Device().SetAttribute(attribute, value), VI_SUCCESS); }
    // Executes a message that gets no answer and waits until the worker has taken it: from
    // here on it waits as the attributes now say.
    void Nudge()
    {
        const std::uint64_t passes = Device().Counts().passes;
        Send("quiet\n");
        ASSERT_TRUE(Eventually([&] { return Device().Counts().passes > passes; }));
    }

    std::shared_ptr<CEchoDevice::Script> script = std::make_shared<CEchoDevice::Script>();
    CIOBuffer session{CEchoDevice::Factory(script)};
};

WorkerCounts Since(const WorkerCounts& before, const WorkerCounts& after)
{
    return {after.passes - before.passes, after.sleeps - before.sleeps, after.waits - before.waits};
}

}  // namespace

TEST(WorkerPacing, PauseAfterEachKindOfPass)
{
    const ViUInt16 paced = QRG_PACING_PACED;
    const ViUInt16 fast = QRG_PACING_FAST;
    const struct {
        ViUInt16 pacing;
        WorkerPass pass;
        bool closing;
        std::uint32_t timeout;
        WorkerPause pause;
    } cases[] = {
        // Paced: the pause after every pass, whatever it did.
        {paced, WorkerPass::kExecuted, false, 1000, WorkerPause::kSleep},
        {paced, WorkerPass::kServed, false, 1000, WorkerPause::kSleep},
        {paced, WorkerPass::kIdle, false, 1000, WorkerPause::kSleep},
        {paced, WorkerPass::kBlocked, false, 1000, WorkerPause::kSleep},
        {paced, WorkerPass::kIdle, false, 0, WorkerPause::kSleep},
        // Fast: a message is followed by a watch for the next one, other work by no pause, an
        // idle pass by a short wait on the events...
        {fast, WorkerPass::kExecuted, false, 1000, WorkerPause::kWatch},
        {fast, WorkerPass::kServed, false, 1000, WorkerPause::kNone},
        {fast, WorkerPass::kIdle, false, 1000, WorkerPause::kWaitOnEvents},
        // ...except where that wait would return at once: then it sleeps.
        {fast, WorkerPass::kIdle, false, 0, WorkerPause::kSleep},
        {fast, WorkerPass::kBlocked, false, 1000, WorkerPause::kSleep},
        {fast, WorkerPass::kBlocked, false, 0, WorkerPause::kSleep},
        // Messages queued before a close run without the pause in either setting.
        {paced, WorkerPass::kExecuted, true, 1000, WorkerPause::kNone},
        {paced, WorkerPass::kExecuted, true, 0, WorkerPause::kNone},
        {fast, WorkerPass::kExecuted, true, 0, WorkerPause::kNone},
        {paced, WorkerPass::kServed, true, 1000, WorkerPause::kSleep},
        {paced, WorkerPass::kIdle, true, 1000, WorkerPause::kSleep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pacing " << c.pacing << ", pass " << static_cast<int>(c.pass) << ", closing "
                                          << c.closing << ", time-out " << c.timeout);
        EXPECT_EQ(PauseAfter(c.pacing, c.pass, c.closing, c.timeout), c.pause);
    }
}

TEST(WorkerPacing, PacedPausesAfterEveryMessageAndFastNotAtAll)
{
    constexpr int kMessages = 50;
    EchoSession s;
    s.Set(VI_ATTR_TMO_VALUE, 60000);  // no idle pass while the test runs
    for (ViUInt16 pacing : kSettings) {
        SCOPED_TRACE(pacing);
        s.Set(QRG_ATTR_PACING, pacing);
        s.Send("settle\n");
        ASSERT_EQ(s.Receive(), "settle\n");
        const WorkerCounts before = s.Device().Counts();
        std::string batch;
        for (int i = 0; i < kMessages; ++i)
            batch += "m" + std::to_string(i) + "\n";
        s.Send(batch);
        for (int i = 0; i < kMessages; ++i)
            ASSERT_EQ(s.Receive(), "m" + std::to_string(i) + "\n");
        const WorkerCounts done = Since(before, s.Device().Counts());
        EXPECT_EQ(done.passes, static_cast<std::uint64_t>(kMessages));
        if (pacing == QRG_PACING_PACED) {
            // The last pause may still be under way.
            EXPECT_GE(done.sleeps, static_cast<std::uint64_t>(kMessages - 1));
        } else {
            EXPECT_EQ(done.sleeps, 0u);
        }
        EXPECT_EQ(done.waits, 0u);
    }
}

// An idle worker wakes once per time-out and pauses once after it, in either setting; with a
// time-out of 0 it polls and sleeps, so it can never pass more than once a millisecond.
TEST(WorkerPacing, AnIdleFastSessionWakesAsAnIdlePacedOneDoes)
{
    for (ViUInt32 timeout : {25u, 0u}) {
        for (ViUInt16 pacing : kSettings) {
            SCOPED_TRACE(::testing::Message() << "time-out " << timeout << ", pacing " << pacing);
            EchoSession s;
            s.Set(VI_ATTR_TMO_VALUE, timeout);
            s.Set(QRG_ATTR_PACING, pacing);
            s.Nudge();
            const WorkerCounts before = s.Device().Counts();
            const auto start = Clock::now();
            qrg::SleepMs(200);
            const WorkerCounts idle = Since(before, s.Device().Counts());
            const std::uint64_t elapsed = ElapsedMs(start);
            // Every idle pass takes the time-out and the 1 ms pause at least; the factor 2 is
            // for clocks that round a wait down.
            EXPECT_LE(idle.passes, 2 * elapsed / (timeout + kWorkerPauseMs) + 2) << elapsed << " ms";
            const bool waitsOnEvents = pacing == QRG_PACING_FAST && timeout != 0;
            EXPECT_EQ(waitsOnEvents ? idle.sleeps : idle.waits, 0u);
            EXPECT_LE(idle.sleeps + idle.waits, idle.passes + 1);
        }
    }
}

TEST(WorkerPacing, DataOnASessionNotOpenIsSleptOnInEitherSetting)
{
    for (ViUInt16 pacing : kSettings) {
        SCOPED_TRACE(pacing);
        auto script = std::make_shared<CEchoDevice::Script>();
        CIOBuffer session(CEchoDevice::Factory(script));
        ASSERT_EQ(session.Device().SetAttribute(QRG_ATTR_PACING, pacing), VI_SUCCESS);
        ViUInt32 accepted = 0;
        ASSERT_EQ(session.Write(reinterpret_cast<const ViByte*>("early\n"), 6, &accepted), VI_SUCCESS);
        const WorkerCounts before = session.Device().Counts();
        const auto start = Clock::now();
        qrg::SleepMs(100);
        const WorkerCounts blocked = Since(before, session.Device().Counts());
        const std::uint64_t elapsed = ElapsedMs(start);
        EXPECT_LE(blocked.passes, 2 * elapsed + 2) << elapsed << " ms";
        EXPECT_EQ(blocked.waits, 0u);
        EXPECT_TRUE(script->Executed().empty());
    }
}

namespace {

// A clock for the close's time limit that moves only when told to.
std::atomic<std::uint32_t> g_fakeNow{100000};
std::uint32_t FakeNow() { return g_fakeNow.load(); }

// The echo device, except that "late" moves the fake clock past the close's time for queued
// messages.
class CLateDevice : public CEchoDevice {
public:
    using CEchoDevice::CEchoDevice;
    ~CLateDevice() override { StopWorker(); }

protected:
    void ExecuteProgramMessage(const char* message, std::size_t length) override
    {
        CEchoDevice::ExecuteProgramMessage(message, length);
        if (std::string(message, length) == "late\n")
            g_fakeNow += kCloseDrainMs;
    }
};

class CloseDrain : public ::testing::TestWithParam<ViUInt16> {
protected:
    void SetUp() override
    {
        previous = qrg::SetTickSource(&FakeNow);
        ASSERT_EQ(session.OpenSession("TEST::QRG", 2000), VI_SUCCESS);
        ASSERT_EQ(session.Device().SetAttribute(QRG_ATTR_PACING, GetParam()), VI_SUCCESS);
    }
    void TearDown() override { qrg::SetTickSource(previous); }

    void Queue(const std::string& text)
    {
        ViUInt32 accepted = 0;
        ASSERT_EQ(session.Write(reinterpret_cast<const ViByte*>(text.data()), static_cast<ViUInt32>(text.size()), &accepted),
                  VI_SUCCESS);
        ASSERT_EQ(accepted, text.size());
    }

    // Closes while the worker holds the first message, then lets it go on; returns the counts
    // from the close request to the end of the close.
    WorkerCounts CloseWhileHeld()
    {
        std::thread closer([&] { session.CloseSession(); });
        EXPECT_TRUE(Eventually([&] { return session.Device().IsCloseRequested(); }));
        const WorkerCounts before = session.Device().Counts();
        script->release.Set();
        closer.join();
        return Since(before, session.Device().Counts());
    }

    qrg::TickSource previous = nullptr;
    std::shared_ptr<CEchoDevice::Script> script = std::make_shared<CEchoDevice::Script>();
    CIOBuffer session{[this](CIOBuffer& owner) { return std::make_unique<CLateDevice>(owner, script); }};
};

}  // namespace

TEST_P(CloseDrain, MessagesQueuedBeforeTheCloseRunInOrderWithoutThePause)
{
    constexpr int kQueued = 100;
    std::vector<std::string> expected = {"hold\n"};
    Queue("hold\n");
    ASSERT_TRUE(Eventually([&] { return script->Executed().size() == 1; }));  // the worker holds it
    for (int i = 0; i < kQueued; ++i) {
        expected.push_back("m" + std::to_string(i) + "\n");
        Queue(expected.back());
    }
    const WorkerCounts closing = CloseWhileHeld();
    EXPECT_EQ(script->Executed(), expected);
    EXPECT_EQ(script->closeCount.load(), 1);
    EXPECT_LE(closing.sleeps + closing.waits, 1u);  // at most the one after the close itself
}

TEST_P(CloseDrain, WhatIsStillQueuedWhenTheCloseRunsOutOfTimeIsDropped)
{
    Queue("hold\n");
    ASSERT_TRUE(Eventually([&] { return script->Executed().size() == 1; }));
    Queue("a\nlate\nb\nc\n");
    CloseWhileHeld();
    EXPECT_EQ(script->Executed(), (std::vector<std::string>{"hold\n", "a\n", "late\n"}));
    EXPECT_EQ(script->closeCount.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothSettings, CloseDrain, ::testing::ValuesIn(kSettings));
