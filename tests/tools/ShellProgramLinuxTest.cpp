// The qrg-shell program where it needs Linux: interactive on a pseudo-terminal (libedit's line
// editing, history kept in the home folder, Ctrl-C as SIGINT) and the loader's library path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "sim/SimServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/tools/ShellTerminal.h"

namespace {

std::string Shell()
{
    return ProgramFolder() + "/qrg-shell";
}

std::string TempHome(const char* name)
{
    const std::string home = ::testing::TempDir() + name;
    mkdir(home.c_str(), 0700);
    std::remove((home + "/.qrg_shell_history").c_str());
    return home;
}

TEST(ShellProgram, AMissingInstrumentLayerIsNamed)
{
    // The product library alone in a folder of its own, without libqxvisa.so beside it.
    const std::string folder = ::testing::TempDir() + "qrg_shell_no_layer";
    mkdir(folder.c_str(), 0700);
    {
        std::ifstream from(ProgramFolder() + "/../lib/libqrgscpi.so", std::ios::binary);
        std::ofstream to(folder + "/" QRG_LIBRARY_SONAME, std::ios::binary);
        to << from.rdbuf();
    }
    ProgramSpec spec;
    spec.argv = {Shell(), "-c", "*IDN?"};
    spec.env = {{"LD_LIBRARY_PATH", folder}};
    const ProgramResult result = RunProgram(spec);
    std::remove((folder + "/" QRG_LIBRARY_SONAME).c_str());
    rmdir(folder.c_str());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(": VI_ERROR_SYSTEM_ERROR: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("qrg-shell: the instrument layer " QRG_QXVISA_SONAME " is missing: it must lie in " + folder +
                              ", beside the library"),
              std::string::npos)
        << result.err;
}

TEST(ShellProgram, InteractiveLinesCompleteAndAreKeptInTheHistory)
{
    const std::string home = TempHome("qrg_shell_home");
    {
        CShellTerminal terminal(Shell(), {}, home);
        ASSERT_TRUE(terminal.WaitFor("simulated generator")) << terminal.Screen();
        ASSERT_TRUE(terminal.WaitFor("qrg> "));
        terminal.Type("syst:err:cou\t?\r");
        ASSERT_TRUE(terminal.WaitFor("qrg> ")) << terminal.Screen();
        terminal.Type(":quit\r");
        EXPECT_EQ(terminal.Finish(), 0) << terminal.Screen();
    }
    std::ifstream kept(home + "/.qrg_shell_history");
    const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("syst:err:coun?"), std::string::npos) << "Tab completed the header: " << text;

    // Up arrow brings the lines back in the next run: ":quit", then the query.
    CShellTerminal again(Shell(), {}, home);
    ASSERT_TRUE(again.WaitFor("qrg> "));
    again.Type("\x1b[A\x1b[A\r");
    EXPECT_TRUE(again.WaitFor("\n0\r\n")) << again.Screen();
    ASSERT_TRUE(again.WaitFor("qrg> "));
    ASSERT_TRUE(again.WaitForLineEditor());
    again.Type("\x04");  // Ctrl-D leaves
    EXPECT_EQ(again.Finish(), 0) << again.Screen();
}

// On a simulator of the test's own, so that the test knows when the shell is waiting: the
// round waits for its trigger only once the shell has sent the line.
TEST(ShellProgram, CtrlCGivesUpTheTypedLineOrTheWaitAndNeverEndsTheShell)
{
    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    CShellTerminal terminal(Shell(), {"--timeout", "60000", sim.ResourceName() + "::QRG"}, TempHome("qrg_shell_ctrl_c"));
    ASSERT_TRUE(terminal.WaitFor("qrg> "));
    ASSERT_TRUE(terminal.WaitForLineEditor());
    terminal.Type("FREQ 5GHZ\x03");  // given up: not sent, and not counted as a line
    ASSERT_TRUE(terminal.WaitFor("qrg> ")) << terminal.Screen();
    terminal.Type("FREQ?\r");
    ASSERT_TRUE(terminal.WaitFor("FREQ?\r\n")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("qrg> ")) << terminal.Screen();
    EXPECT_EQ(terminal.Screen().find("5e+09"), std::string::npos) << "the line given up was not sent";

    // A wait without limit: the round waits for a trigger, and *OPC? for the round.
    terminal.Type("TRIG:SOUR EXT;:INIT;*OPC?\r");
    ASSERT_TRUE(sim.WaitUntilArmed(CShellTerminal::kWaitMs)) << terminal.Screen();
    terminal.Type("\x03");
    ASSERT_TRUE(terminal.WaitFor("line 2: TRIG:SOUR EXT;:INIT;*OPC?: interrupted")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("without limit")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("qrg [line 2 waits]> ")) << terminal.Screen();
    terminal.Type(":trigger\r");
    ASSERT_TRUE(terminal.WaitFor(":trigger needs the simulated generator")) << terminal.Screen();
    sim.FireTrigger();  // the answer shows before the next prompt, or before the next line's own
    terminal.Type("SYST:ERR:COUN?\r");
    ASSERT_TRUE(terminal.WaitFor("late answer to line 2: +1\r\n")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitFor("0\r\nqrg> ")) << terminal.Screen();
    ASSERT_TRUE(terminal.WaitForLineEditor());
    terminal.Type("\x04");
    EXPECT_EQ(terminal.Finish(), 1) << "the interrupted wait counts as a failed call";
}

TEST(ShellProgram, LeavingWhileALineWaitsShowsItsLateAnswerOrNamesIt)
{
    const struct {
        bool trigger;  // the round ends while the shell sits at its prompt
        const char* shown;
    } cases[] = {
        {true, "late answer to line 1: +1\r\n"},
        {false, "line 1: TRIG:SOUR EXT;:INIT;*OPC?: no answer by the end of the run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        qxsim::CSimServer sim{qxsim::SimOptions{}};
        ASSERT_EQ(sim.Start(), "");
        CShellTerminal terminal(Shell(), {"--timeout", "1000", sim.ResourceName() + "::QRG"}, TempHome("qrg_shell_leave"));
        ASSERT_TRUE(terminal.WaitFor("qrg> "));
        ASSERT_TRUE(terminal.WaitForLineEditor());
        terminal.Type("TRIG:SOUR EXT;:INIT;*OPC?\r");
        ASSERT_TRUE(sim.WaitUntilArmed(CShellTerminal::kWaitMs)) << terminal.Screen();
        ASSERT_TRUE(terminal.WaitFor("qrg [line 1 waits]> ")) << terminal.Screen();
        ASSERT_TRUE(terminal.WaitForLineEditor());
        if (c.trigger) {
            sim.FireTrigger();
        }
        terminal.Type("\x04");
        EXPECT_TRUE(terminal.WaitFor("waiting up to 1000 ms for the lines still waiting")) << terminal.Screen();
        EXPECT_TRUE(terminal.WaitFor(c.shown)) << terminal.Screen();
        EXPECT_EQ(terminal.Finish(), 1) << "the line's time-out counts as a failed call";
    }
}

TEST(ShellProgram, AHomeWithoutRoomForHistoryDoesNotStopTheShell)
{
    CShellTerminal terminal(Shell(), {}, "/nonexistent/home");
    ASSERT_TRUE(terminal.WaitFor("qrg> "));
    terminal.Type("*CLS\r");
    ASSERT_TRUE(terminal.WaitFor("qrg> "));
    terminal.Type(":quit\r");
    EXPECT_EQ(terminal.Finish(), 0) << terminal.Screen();
}

}  // namespace
