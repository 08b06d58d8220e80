// The qrg-shell program as a user runs it: on its own simulated generator, non-interactive
// through -c, -f and standard input, and interactive on a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "sim/Faults.h"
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

TEST(ShellProgram, RunsCommandsFromTheCommandLineOnItsOwnSimulator)
{
    const ProgramResult ok = RunProgram({Shell(), "-c", "*IDN?", "-c", "*CLS\nSYST:ERR:COUN?"});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(std::count(ok.out.begin(), ok.out.end(), '\n'), 2) << ok.out;
    EXPECT_EQ(ok.out.substr(ok.out.rfind('\n', ok.out.size() - 2) + 1), "0\n");

    const ProgramResult bad = RunProgram({Shell(), "-c", "BOGUS:HEADER;*CLS", "-c", "SYST:ERR:COUN?", "-c", ":quit",
                                          "-c", "SYST:ERR?"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "line 1: BOGUS:HEADER;*CLS: -113,\"Undefined header\"\n");
    EXPECT_EQ(bad.out, "0\n") << "the run goes on after an error, and stops at :quit";

    const ProgramResult fast = RunProgram({Shell(), "--fast", "-c", "*IDN?"});
    EXPECT_EQ(fast.exitCode, 0) << fast.err;
    EXPECT_EQ(fast.out, "Quendrix,QS40,000001\n");

    // Both settings stay through a :reopen.
    const ProgramResult standard =
        RunProgram({Shell(), "--fast", "--standard", "-c", "OUTP?;*STB?", "-c", ":reopen", "-c", "OUTP?;*TST?"});
    EXPECT_EQ(standard.exitCode, 0) << standard.err;
    EXPECT_EQ(standard.out, "0;0\n0;0\n");
}

TEST(ShellProgram, ScriptErrorsNameTheirLineAndLateAnswersAreShownAsLate)
{
    const std::string path = ::testing::TempDir() + "qrg_shell_script.txt";
    std::ofstream(path) << "# a sweep that waits for its trigger\r\n"
                           "TRIG:SOUR EXT\r\n"
                           "INIT\r\n"
                           "*OPC?\r\n"
                           "\r\n"
                           "LIST:FREQ 1GHZ,,2GHZ\r\n"
                           ":trigger\r\n"
                           "SYST:ERR:COUN?\r\n";
    const ProgramResult run = RunProgram({Shell(), "--timeout", "300", "-f", path});
    std::remove(path.c_str());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "late answer to line 4: +1\n0\n");
    EXPECT_NE(run.err.find("line 4: *OPC?: no answer within 300 ms"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 6: LIST:FREQ 1GHZ,,2GHZ: no answer within 300 ms"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 6: LIST:FREQ 1GHZ,,2GHZ: -"), std::string::npos) << run.err;

    ProgramSpec piped;
    piped.argv = {Shell(), "--no-errors"};
    piped.input = "BOGUS\nSYST:ERR?\n";
    const ProgramResult in = RunProgram(piped);
    EXPECT_EQ(in.exitCode, 1) << "an error was queued, even if it was not shown";
    EXPECT_EQ(in.out, "-113,\"Undefined header\"\n");
    EXPECT_EQ(in.err, "");
}

TEST(ShellProgram, BadUseGetsOneLineAndAnUnreadableFileSaysWhy)
{
    const ProgramResult help = RunProgram({Shell(), "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: qrg-shell"), std::string::npos);
    EXPECT_NE(help.out.find("Opening (and :reopen) resets the generator"), std::string::npos) << help.out;

    const ProgramResult bogus = RunProgram({Shell(), "--bogus"});
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_EQ(bogus.err, "qrg-shell: unknown option --bogus; see qrg-shell --help\n");

    const struct {
        std::string path;
        const char* why;
    } unreadable[] = {{"/nonexistent/script", "No such file or directory"}, {"/", "it is a directory"}};
    for (const auto& file : unreadable) {
        const ProgramResult result = RunProgram({Shell(), "-f", file.path});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, "qrg-shell: cannot read " + file.path + ": " + file.why + "\n");
    }
}

TEST(ShellProgram, AnOpenThatFailsSaysWhatToDo)
{
    const struct {
        std::string resource;
        const char* hint;
    } cases[] = {
        // As pasted from qx-sim's banner; port 1 on the loopback refuses at once.
        {"TCPIP0::127.0.0.1::1::SOCKET",
         "VI_ERROR_INV_OBJECT: not a session or other object of this library, or a resource name it does not serve\n"
         "qrg-shell: the name needs the tag ::QRG at its end, which selects this library (qx-sim prints the name "
         "without it): TCPIP0::127.0.0.1::1::SOCKET::QRG\n"},
        {"TCPIP0::127.0.0.1::1::SOCKET::qrg", "qrg-shell: the tag is upper case: TCPIP0::127.0.0.1::1::SOCKET::QRG\n"},
        {"TCPIP0::127.0.0.1::5025::INSTR", "qrg-shell: the generator is a SOCKET resource, not an INSTR one: "
                                           "TCPIP0::127.0.0.1::5025::SOCKET::QRG\n"},
        {"TCPIP0::10.0.0.5::INSTR::QRG", "VI_ERROR_INV_RSRC_NAME: the resource name is not valid\n"
                                         "qrg-shell: the generator is a SOCKET resource, not an INSTR one: "
                                         "TCPIP0::10.0.0.5::PORT::SOCKET::QRG, PORT being the generator's port\n"},
        {"TCPIP0::127.0.0.1::1::SOCKET::QRG", "VI_ERROR_RSRC_NFOUND: the resource was not found: nothing answered at that address, or no name matched\n"
                                              "qrg-shell: no instrument answered at that address, or it refused the start-up: is the generator"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = RunProgram({Shell(), "-c", "*IDN?", c.resource});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err.rfind("qrg-shell: cannot open " + c.resource + ": ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.hint), std::string::npos) << result.err;
    }
}

// A generator that answers every request, but each after 1.5 s: its start-up of a dozen and more
// exchanges outlasts the shell's open by far (not by a margin that load could eat up).
TEST(ShellProgram, AnOpenThatRunsOutOfTimeSaysWhatToCheck)
{
    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    qxsim::FaultRule slow;
    ASSERT_EQ(qxsim::ParseFaultRule("*:delay=1500", slow), "");
    sim.InjectFault(slow);
    const std::string resource = sim.ResourceName() + "::QRG";
    const ProgramResult result = RunProgram({Shell(), "-c", "*IDN?", resource});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("qrg-shell: cannot open " + resource + ": VI_ERROR_TMO: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("qrg-shell: the open did not end within the 10 s the shell gives it: is the host"),
              std::string::npos)
        << result.err;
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
