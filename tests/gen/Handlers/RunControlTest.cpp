// INITiate, INITiate:CONTinuous and ABORt on the simulated generator: one round, rounds back to
// back, halting and resuming them, and closing while they wait for a trigger.
#include <chrono>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/GeneratorCommands.h"
#include "tests/support/Patience.h"

namespace {

using Clock = std::chrono::steady_clock;

class RunControl : public GeneratorCommands {
protected:
    std::size_t AnsweredRounds() const
    {
        std::size_t n = 0;
        for (const auto& e : SimulatedSessionRequests(*sim, QX_RUN))
            n += e.answered ? 1 : 0;
        return n;
    }
    bool Running() { return Gen().RunThread()->IsRunning(); }
};

}  // namespace

TEST_F(RunControl, InitiateRunsExactlyOneRoundAndOpcAnswersWhenItEnds)
{
    EXPECT_EQ(Do("TRIG:SOUR EXT"), kNoError);  // the round waits for the trigger (FIXed mode)
    sim->ClearRecord();
    Send("INIT;*OPC?\n");
    ASSERT_TRUE(sim->WaitUntilArmed(kSessionPatienceMs));
    sim->FireTrigger();
    EXPECT_EQ(Query(""), "+1\n");
    EXPECT_EQ(AnsweredRounds(), 1u);  // answered before *OPC? did
    ASSERT_TRUE(Eventually([&] { return !Running(); }));
    EXPECT_EQ(SimulatedSessionRequests(*sim, QX_RUN).size(), 1u);
    EXPECT_EQ(Query("SYST:ERR?\n"), kNoError);
}

TEST_F(RunControl, ASweepRoundLastsPointsTimesDwellWhateverIsSentAfterTheSweep)
{
    // The CW power exchange that follows the sweep must not shorten the instrument's round.
    EXPECT_EQ(Do("FREQ:MODE SWE;:SWE:POIN 11;DWEL 0.02;:POW -5"), kNoError);
    const auto start = Clock::now();
    EXPECT_EQ(Query("INIT;*OPC?\n"), "+1\n");
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 11 * 0.02);
}

TEST_F(RunControl, ContinuousInitiationAnswersInLowerCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"INIT:CONT ON", "on\n"}, {"INIT:CONT 0", "off\n"}, {"INIT:CONT:ALL 1", "on\n"}, {"INIT:CONT OFF", "off\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(Do(c.first), kNoError);
        EXPECT_EQ(Query("INIT:CONT?\n"), c.second);
    }
    EXPECT_TRUE(Requests().empty());  // FIXed modes: nothing is sent and no round runs
}

TEST_F(RunControl, ContinuousRoundsRunUntilAbortedAndResumeWithTheNextSetting)
{
    EXPECT_EQ(Do("FREQ:MODE SWE"), kNoError);
    sim->ClearRecord();
    EXPECT_EQ(Do("INIT:CONT ON"), kNoError);
    ASSERT_EQ(Sent(P_SYNC_IN).size(), 1u);  // the trigger input set up again
    ASSERT_TRUE(Eventually([&] { return AnsweredRounds() >= 3; }));  // back to back

    EXPECT_EQ(Do("ABOR"), kNoError);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Query("INIT:CONT?\n"), "on\n");  // abort leaves continuous initiation set

    sim->ClearRecord();
    EXPECT_EQ(Do("POW -10"), kNoError);  // any setting resumes a continuous sweep
    EXPECT_TRUE(Running());
    ASSERT_TRUE(Eventually([&] { return AnsweredRounds() >= 1; }));

    // Switching the output on halts the rounds for the power settings and resumes them.
    sim->ClearRecord();
    EXPECT_EQ(Do("OUTP ON"), kNoError);
    EXPECT_EQ(LastSet(P_RF_OUT2).at(0), 1);
    EXPECT_TRUE(Running());
    ASSERT_TRUE(Eventually([&] { return AnsweredRounds() >= 1; }));

    // A change of the trigger source halts the rounds and leaves them halted.
    EXPECT_EQ(Do("TRIG:SOUR IMM"), kNoError);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Do("INIT:CONT OFF"), kNoError);
    EXPECT_EQ(Do("PHAS 20"), kNoError);
    EXPECT_FALSE(Running());
}

TEST_F(RunControl, ContinuousRoundsEachTakeATriggerAndClosingWhileOneWaitsReturnsPromptly)
{
    EXPECT_EQ(Do("FREQ:MODE SWE"), kNoError);
    EXPECT_EQ(Do("TRIG:SOUR EXT"), kNoError);
    EXPECT_EQ(Do("INIT:CONT ON"), kNoError);
    for (std::size_t round = 1; round <= 2; ++round) {
        ASSERT_TRUE(sim->WaitUntilArmed(kSessionPatienceMs));
        sim->FireTrigger();
        ASSERT_TRUE(Eventually([&] { return AnsweredRounds() >= round; }));
    }
    ASSERT_TRUE(sim->WaitUntilArmed(kSessionPatienceMs));  // a third round waits without limit
    const auto start = Clock::now();
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
    vi = 0;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}
