// A program that closes a session while another of its threads is inside viRead on it. viClose
// does the close itself: the OUTP OFF written just before it reaches the instrument even when the
// program returns from main at once, and the other thread's read gives up with VI_ERROR_ABORT
// instead of waiting out its time-out. The program runs as a child process on a simulated
// generator of this process.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/qrgvisa.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "sim/SimServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Patience.h"
#include "tests/support/SimulatedRequests.h"

namespace {

// The output state the instrument's RF output was last set to: 1 on, 0 off, -1 never set.
double LastOutputState(const std::vector<qxsim::ExchangeEntry>& record)
{
    const auto sets = SimulatedSessionRequestsIn(record, QX_SET, P_RF_OUT2);
    return sets.empty() || sets.back().RequestValues().empty() ? -1 : sets.back().RequestValues().front();
}

}  // namespace

TEST(CloseWhileReading, TheCloseIsDoneWithinViCloseAndTheReadGivesUp)
{
    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    const std::string program = ProgramFolder() + "/" QRG_CLOSE_CHILD;
    const std::string resource = sim.ResourceName() + "::QRG";

    const ProgramResult returned = RunProgram({program, resource, "return"});
    EXPECT_EQ(returned.exitCode, 3) << returned.err;
    EXPECT_EQ(SimulatedSettingsIn(sim.Record(), P_RF_OUT2, 1), 1u);
    EXPECT_TRUE(sim.WaitForRecord([](const auto& record) { return LastOutputState(record) == 0; }, kSessionPatienceMs))
        << "the output was left on";

    const ProgramResult waited = RunProgram({program, resource, "wait"});
    EXPECT_EQ(waited.exitCode, 4) << waited.err;
    unsigned long status = 0;
    unsigned long ms = 0;
    ASSERT_EQ(std::sscanf(waited.out.c_str(), "read: 0x%lX after %lu ms", &status, &ms), 2) << waited.out;
    EXPECT_EQ(static_cast<ViStatus>(status), VI_ERROR_ABORT);
    EXPECT_LT(ms, 20000ul);  // the read's own time-out
#if !defined(_WIN32)
    EXPECT_EQ(returned.err + waited.err, "");  // no sanitizer report either
#endif
    sim.Stop();
}
