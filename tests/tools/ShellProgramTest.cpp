// The qrg-shell program as a user runs it, on Linux and on Windows: on its own simulated
// generator, non-interactive through -c, -f and standard input; and how a failed open is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "sim/Faults.h"
#include "sim/SimServer.h"
#include "tests/support/ChildProcess.h"

namespace {

std::string Shell()
{
    return ProgramFolder() + "/" QRG_SHELL_PROGRAM;
}

// What the shell printed, with Windows' text-mode line ends written as the shell wrote them.
ProgramResult RunShell(const ProgramSpec& spec)
{
    ProgramResult result = RunProgram(spec);
#if defined(_WIN32)
    for (std::string* text : {&result.out, &result.err}) {
        text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
    }
#endif
    return result;
}

ProgramResult RunShell(std::vector<std::string> argv)
{
    ProgramSpec spec;
    spec.argv = std::move(argv);
    return RunShell(spec);
}

TEST(ShellProgram, RunsCommandsFromTheCommandLineOnItsOwnSimulator)
{
    const ProgramResult ok = RunShell({Shell(), "-c", "*IDN?", "-c", "*CLS\nSYST:ERR:COUN?"});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(std::count(ok.out.begin(), ok.out.end(), '\n'), 2) << ok.out;
    EXPECT_EQ(ok.out.substr(ok.out.rfind('\n', ok.out.size() - 2) + 1), "0\n");

    const ProgramResult bad = RunShell({Shell(), "-c", "BOGUS:HEADER;*CLS", "-c", "SYST:ERR:COUN?", "-c", ":quit",
                                          "-c", "SYST:ERR?"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "line 1: BOGUS:HEADER;*CLS: -113,\"Undefined header\"\n");
    EXPECT_EQ(bad.out, "0\n") << "the run goes on after an error, and stops at :quit";

    const ProgramResult fast = RunShell({Shell(), "--fast", "-c", "*IDN?"});
    EXPECT_EQ(fast.exitCode, 0) << fast.err;
    EXPECT_EQ(fast.out, "Quendrix,QS40,000001\n");

    // Both settings stay through a :reopen.
    const ProgramResult standard =
        RunShell({Shell(), "--fast", "--standard", "-c", "OUTP?;*STB?", "-c", ":reopen", "-c", "OUTP?;*TST?"});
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
    const ProgramResult run = RunShell({Shell(), "--timeout", "300", "-f", path});
    std::remove(path.c_str());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "late answer to line 4: +1\n0\n");
    EXPECT_NE(run.err.find("line 4: *OPC?: no answer within 300 ms"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 6: LIST:FREQ 1GHZ,,2GHZ: no answer within 300 ms"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 6: LIST:FREQ 1GHZ,,2GHZ: -"), std::string::npos) << run.err;

    ProgramSpec piped;
    piped.argv = {Shell(), "--no-errors"};
    piped.input = "BOGUS\nSYST:ERR?\n";
    const ProgramResult in = RunShell(piped);
    EXPECT_EQ(in.exitCode, 1) << "an error was queued, even if it was not shown";
    EXPECT_EQ(in.out, "-113,\"Undefined header\"\n");
    EXPECT_EQ(in.err, "");
}

TEST(ShellProgram, BadUseGetsOneLineAndAnUnreadableFileSaysWhy)
{
    const ProgramResult help = RunShell({Shell(), "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: qrg-shell"), std::string::npos);
    EXPECT_NE(help.out.find("Opening (and :reopen) resets the generator"), std::string::npos) << help.out;

    const ProgramResult bogus = RunShell({Shell(), "--bogus"});
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_EQ(bogus.err, "qrg-shell: unknown option --bogus; see qrg-shell --help\n");

    const struct {
        std::string path;
        const char* why;
    } unreadable[] = {{"/nonexistent/script", "No such file or directory"}, {"/", "it is a directory"}};
    for (const auto& file : unreadable) {
        const ProgramResult result = RunShell({Shell(), "-f", file.path});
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
        const ProgramResult result = RunShell({Shell(), "-c", "*IDN?", c.resource});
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
    const ProgramResult result = RunShell({Shell(), "-c", "*IDN?", resource});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("qrg-shell: cannot open " + resource + ": VI_ERROR_TMO: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("qrg-shell: the open did not end within the 10 s the shell gives it: is the host"),
              std::string::npos)
        << result.err;
}

}  // namespace
