// Programs that end with sessions still open (idle, a query in flight, rounds running, *OPC?
// waiting) exit at once with their own status: a C program returning from main or calling
// exit(), a Python program ending normally or with an exception; so does a program whose
// sessions were used and closed before it ended. Each runs as a child process on a simulated
// generator of this process; the test waits until the instrument shows that every session is at
// work, then lets the program end and times its end.
#include <chrono>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "sim/SimServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Patience.h"
#include "tests/support/SimulatedRequests.h"
#if !defined(_WIN32)
#include "tests/support/PythonProgram.h"
#endif

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The children open with a 60 s open timeout: an exit that waited for a session's thread would
// take that long (or, on Windows, where the threads are gone by then, never end). An exit that
// waits for nothing takes a process's own teardown.
constexpr auto kPromptExit = 10s;
// A program getting going: process start under wine or a sanitizer, on a busy machine.
constexpr auto kStepLimit = 60s;
const std::string kAllStates = "idle,query,rounds,opc";

bool Has(const std::string& states, const char* state)
{
    return ("," + states + ",").find(std::string(",") + state + ",") != std::string::npos;
}

struct Ending {
    int status;
    std::string lastWords;  // left in the output buffer by the program, or written on the way out
    std::string error;      // what standard error holds, or its start
};

class ExitWithSessionsOpen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sim.Start(), ""); }
    void TearDown() override { sim.Stop(); }

    std::string Resource() const { return sim.ResourceName() + "::QRG"; }

    // Runs the program, sets each session of states to work, lets the program end and checks
    // how it ended.
    void ExpectPromptExit(const ProgramSpec& spec, const std::string& states, const Ending& ending)
    {
        SCOPED_TRACE(spec.argv.back() + " " + states);
        sim.ClearFaults();
        CChildProcess child(spec);
        ASSERT_TRUE(child.IsStarted());
        ASSERT_TRUE(child.WaitForOutput("open", kStepLimit)) << child.Out() << child.Err();
        sim.ClearRecord();  // what the open exchanged
        if (Has(states, "query")) {
            // The instrument never answers the query's probe (it took part in the open, so it
            // goes silent only now).
            qxsim::FaultRule silent;
            silent.kind = qxsim::FaultKind::kNoAnswer;
            silent.type = QX_GET;
            silent.parameter = P_FREQUENCY;
            sim.InjectFault(silent);
        }
        child.WriteInput("\n");
        ASSERT_TRUE(child.WaitForOutput("armed", kStepLimit)) << child.Out() << child.Err();
        if (Has(states, "query")) {
            ASSERT_TRUE(sim.WaitForRecord(
                [](const auto& r) { return !SimulatedSessionRequestsIn(r, QX_GET, P_FREQUENCY).empty(); }, kSessionPatienceMs));
        }
        if (Has(states, "rounds")) {
            ASSERT_TRUE(
                sim.WaitForRecord([](const auto& r) { return !SimulatedSessionRequestsIn(r, QX_RUN).empty(); }, kSessionPatienceMs));
        }
        if (Has(states, "opc")) {
            ASSERT_TRUE(sim.WaitUntilArmed(kSessionPatienceMs));
        }

        const Clock::time_point go = Clock::now();
        child.WriteInput("\n");
        const int status = child.Wait(kStepLimit);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - go);
        std::printf("%s %s ended %lld ms after it was let go\n", spec.argv.back().c_str(), states.c_str(),
                    static_cast<long long>(took.count()));

        EXPECT_EQ(status, ending.status) << child.Err();
        EXPECT_LT(took.count(), std::chrono::milliseconds(kPromptExit).count()) << "ms";
        const std::string out = child.Out();
        EXPECT_EQ(out.substr(out.rfind('\n') + 1), ending.lastWords);
#if !defined(_WIN32)
        // Nothing else: no sanitizer report either (wine may add notes of its own).
        const std::string err = child.Err();
        EXPECT_EQ(err.substr(0, ending.error.size()), ending.error);
        if (ending.error.empty()) {
            EXPECT_EQ(err, "");
        }
#endif
    }

    ProgramSpec CProgram(const std::string& states, const std::string& ending) const
    {
        ProgramSpec spec;
        spec.argv = {ProgramFolder() + "/" QRG_EXIT_CHILD, Resource(), states, ending};
        return spec;
    }

    qxsim::CSimServer sim{qxsim::SimOptions{}};
};

}  // namespace

TEST_F(ExitWithSessionsOpen, CProgramReturningFromMain)
{
    for (const char* state : {"idle", "query", "rounds", "opc"})
        ExpectPromptExit(CProgram(state, "return"), state, {3, "ending with 1 sessions open", ""});
    // Sessions that were used and closed: their threads ended before the program did.
    ExpectPromptExit(CProgram("closed,closed,closed", "return"), "closed", {3, "ending with 0 sessions open", ""});
}

TEST_F(ExitWithSessionsOpen, CProgramCallingExit)
{
    ExpectPromptExit(CProgram("closed," + kAllStates, "exit"), kAllStates, {4, "ending with 4 sessions open", ""});
}

#if !defined(_WIN32)
TEST_F(ExitWithSessionsOpen, PythonProgramEndingNormallyOrByAnException)
{
    ExpectPromptExit(PythonProgram({QRG_EXIT_SCRIPT, QRG_LIBRARY, Resource(), kAllStates, "normal"}), kAllStates,
                     {0, "ending with 4 sessions open", ""});
    ExpectPromptExit(PythonProgram({QRG_EXIT_SCRIPT, QRG_LIBRARY, Resource(), kAllStates, "exception"}), kAllStates,
                     {1, "ending with 4 sessions open", "Traceback"});
}
#endif
