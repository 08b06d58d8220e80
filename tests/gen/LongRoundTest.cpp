// Rounds that run at once (trigger source IMMediate) and last seconds: the reply limit of a round
// grows with the sweep or list, on the simulated generator, which takes each round's points times
// its dwell. These rounds take real time, so the cases are few.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "tests/gen/GeneratorCommands.h"

namespace {

using Clock = std::chrono::steady_clock;

class LongRounds : public GeneratorCommands {
protected:
    // Runs one round and answers what INIT;*OPC? and the error queue then say; elapsedMs is
    // how long the round took.
    std::string RunOneRound(double& elapsedMs)
    {
        const auto start = Clock::now();
        std::string answer = Query("INIT;*OPC?\n");
        elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return answer + Query("SYST:ERR?\n");
    }
};

}  // namespace

TEST_F(LongRounds, SweepsAndListsOfSecondsComplete)
{
    const struct {
        const char* setup;
        double roundMs;  // points x dwell, what the simulated instrument takes
    } cases[] = {
        {"FREQ:STAR 1GHZ;STOP 2GHZ;MODE SWE;:SWE:POIN 101;DWEL 10MS", 1010},
        {"SWE:POIN 11;DWEL 300MS", 3300},
        {"FREQ:MODE LIST;:LIST:FREQ 1GHZ,2GHZ,3GHZ,4GHZ,5GHZ;DWEL 200MS", 1000},
        {"FREQ:MODE CW;:POW:MODE LIST;:LIST:POW -10,-9,-8,-7,-6,-5,-4,-3,-2,-1;DWEL 300MS", 3000},
    };
    EXPECT_EQ(Do("TRIG:SOUR IMM"), kNoError);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup);
        EXPECT_EQ(Do(c.setup), kNoError);
        double elapsedMs = 0;
        EXPECT_EQ(RunOneRound(elapsedMs), std::string("+1\n") + kNoError);
        EXPECT_GE(elapsedMs, c.roundMs);  // *OPC? waited for the whole round
    }
}

TEST_F(LongRounds, ARoundAnsweredAfterItsLimitIsAReadTimeout)
{
    // A 1.01 s sweep has 1615 ms to answer; the instrument holds its answer back 1 s longer.
    EXPECT_EQ(Do("TRIG:SOUR IMM;:FREQ:MODE SWE;:SWE:POIN 101;DWEL 10MS"), kNoError);
    sim->InjectFault(Fault("QX_RUN:delay=1000:times=1"));
    double elapsedMs = 0;
    EXPECT_EQ(RunOneRound(elapsedMs), "+1\n206,\"Read timeout\"\n");
    // The next round answers in time again.
    EXPECT_EQ(RunOneRound(elapsedMs), std::string("+1\n") + kNoError);
}
