// The run thread on the simulated generator: rounds, *OPC?, the lock and RF-button findings
// that *ESR? uses while rounds run, *RST around rounds, and closing a session mid-round.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Tick.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/SimulatedSession.h"
#include "tests/support/Patience.h"

namespace {

using Clock = std::chrono::steady_clock;

std::size_t AnsweredRounds(const qxsim::CSimServer& sim)
{
    std::size_t n = 0;
    for (const auto& e : SimulatedSessionRequests(sim, QX_RUN))
        n += e.answered ? 1 : 0;
    return n;
}

qxsim::FaultRule RoundFault(qxsim::FaultKind kind, std::uint32_t delayMs = 0)
{
    qxsim::FaultRule rule;
    rule.type = QX_RUN;
    rule.kind = kind;
    rule.delayMs = delayMs;
    return rule;
}

// The platform tick, moved ahead on demand so that the RF-button poll falls due at once.
std::atomic<std::uint32_t> g_tickAhead{0};
std::uint32_t AheadTick()
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms) + g_tickAhead.load();
}

class RunThreadOnSimulator : public SimSessionTest {
protected:
    CGenerator& Gen() { return DeviceOf(vi).Generator(); }
    CRunThread& Run() { return *Gen().RunThread(); }
};

}  // namespace

TEST_F(RunThreadOnSimulator, OpcAnswersOnceTheRoundsStartedHaveRun)
{
    EXPECT_EQ(Query("*OPC?\n"), "+1\n");  // nothing runs
    EXPECT_EQ(AnsweredRounds(*sim), 0u);

    sim->InjectFault(RoundFault(qxsim::FaultKind::kDelay, 200));
    for (std::size_t round = 1; round <= 2; ++round) {
        // The second time the round-done event is still set from the first run: *OPC? must
        // wait for the new one all the same.
        Gen().StartRounds(1);
        EXPECT_EQ(Query("*OPC?\n"), "+1\n");
        EXPECT_EQ(AnsweredRounds(*sim), round);
    }
    ASSERT_TRUE(Eventually([&] { return !Run().IsRunning(); }));
    EXPECT_EQ(SimulatedSessionRequests(*sim, QX_RUN).size(), 2u);  // one round each
}

TEST_F(RunThreadOnSimulator, EsrTakesLockAndRfButtonFromTheRoundsWhileTheyRun)
{
    EXPECT_TRUE(Run().IsLocked());
    EXPECT_FALSE(Run().IsRfButtonOn());
    sim->SetLocked(false);
    Gen().StartRounds(1);
    EXPECT_EQ(Query("*OPC?\n"), "+1\n");
    EXPECT_FALSE(Run().IsLocked());
    sim->SetLocked(true);
    Gen().StartRounds(1);
    EXPECT_EQ(Query("*OPC?\n"), "+1\n");
    EXPECT_TRUE(Run().IsLocked());

    const qrg::TickSource previous = qrg::SetTickSource(&AheadTick);
    sim->SetRfButton(true);
    sim->SetLocked(false);
    Gen().StartRounds(0);
    ASSERT_TRUE(Eventually([&] {
        g_tickAhead += CRunThread::kRfButtonPollMs;  // the poll is always due
        return Run().IsRfButtonOn() && !Run().IsLocked();
    }));
    sim->ClearRecord();
    // The output is off, yet the button counts: the rounds report what the panel shows.
    EXPECT_EQ(Query("*ESR?\n"), "136\n");
    EXPECT_TRUE(SimulatedSessionRequests(*sim, QX_GET, P_FREQUENCY).empty());  // no probe of its own
    Gen().HaltRunThread();
    qrg::SetTickSource(previous);
    EXPECT_FALSE(Run().IsRunning());
}

TEST_F(RunThreadOnSimulator, ResetHaltsTheRoundsAndResumesOnlyAContinuousSweep)
{
    Gen().StartRounds(0);
    ASSERT_TRUE(Eventually([&] { return AnsweredRounds(*sim) > 0; }));
    Send("*RST\n");
    EXPECT_EQ(Query("*OPC?\n"), "+1\n");
    EXPECT_FALSE(Run().IsRunning());
    EXPECT_FALSE(SimulatedSessionRequests(*sim, QX_RESET).empty());

    GeneratorSettings& settings = Gen().Settings();
    settings.continuousInitiation = true;
    settings.frequencyMode = SettingMode::kSweep;
    Gen().StartRounds(0);
    sim->ClearRecord();
    Send("*RST\n");
    EXPECT_EQ(Query("*STB?\n"), "00000000\n");
    EXPECT_TRUE(Run().IsRunning());
    ASSERT_TRUE(Eventually([&] { return AnsweredRounds(*sim) > 0; }));  // rounds after the reset
    EXPECT_FALSE(SimulatedSessionRequests(*sim, QX_RESET).empty());
}

TEST_F(RunThreadOnSimulator, ClosingDuringARoundThatNeverEndsReturnsPromptly)
{
    EXPECT_EQ(Run().RoundTimeout(), 0);  // trigger source BUS: rounds wait without limit
    sim->InjectFault(RoundFault(qxsim::FaultKind::kNoAnswer));
    Gen().StartRounds(0);
    ASSERT_TRUE(sim->WaitForRecord([](const auto& r) { return !SimulatedSessionRequestsIn(r, QX_RUN).empty(); }, kSessionPatienceMs));
    const auto start = Clock::now();
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
    vi = 0;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

TEST_F(RunThreadOnSimulator, ClosingWhileOpcWaitsReturns)
{
    sim->InjectFault(RoundFault(qxsim::FaultKind::kNoAnswer));
    // Opened with a long open timeout, which also bounds the close handshake: a close that had
    // to wait for the worker would show.
    ViSession waiting = 0;
    ASSERT_EQ(Open(waiting), VI_SUCCESS);
    DeviceOf(waiting).Generator().StartRounds(0);
    SendTo(waiting, "*OPC?\n");  // waits for a round that never ends
    const auto start = Clock::now();
    EXPECT_EQ(viClose(waiting), VI_SUCCESS);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
}
