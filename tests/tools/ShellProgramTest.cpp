// The qrg-shell program as a user runs it: on its own simulated generator, non-interactive
// through -c, -f and standard input, and interactive on a terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/support/ChildProcess.h"

namespace {

std::string Shell()
{
    return ProgramFolder() + "/qrg-shell";
}

TEST(ShellProgram, RunsCommandsFromTheCommandLineOnItsOwnSimulator)
{
    const ProgramResult ok = RunProgram({Shell(), "-c", "*IDN?", "-c", "*CLS\nSYST:ERR:COUN?"});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(std::count(ok.out.begin(), ok.out.end(), '\n'), 2) << ok.out;
    EXPECT_EQ(ok.out.substr(ok.out.rfind('\n', ok.out.size() - 2) + 1), "0\n");

    const ProgramResult bad = RunProgram({Shell(), "-c", "BOGUS:HEADER;*CLS", "-c", "SYST:ERR:COUN?"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "error: -113,\"Undefined header\"\n");
    EXPECT_EQ(bad.out, "0\n") << "the run goes on after an error";
}

TEST(ShellProgram, ReadsAScriptFileOrStandardInput)
{
    const std::string path = ::testing::TempDir() + "qrg_shell_script.txt";
    std::ofstream(path) << "# sets nothing, asks twice\r\nSYST:ERR:COUN?\r\n\r\nSYST:ERR:COUN?\r\n";
    const ProgramResult file = RunProgram({Shell(), "-f", path});
    EXPECT_EQ(file.exitCode, 0) << file.err;
    EXPECT_EQ(file.out, "0\n0\n");
    std::remove(path.c_str());

    ProgramSpec piped;
    piped.argv = {Shell(), "--no-errors"};
    piped.input = "BOGUS\nSYST:ERR?\n";
    const ProgramResult in = RunProgram(piped);
    EXPECT_EQ(in.exitCode, 1) << "an error was queued, even if it was not shown";
    EXPECT_EQ(in.out, "-113,\"Undefined header\"\n");
    EXPECT_EQ(in.err, "");
}

TEST(ShellProgram, ReportsBadUseAndUnreachableInstruments)
{
    const ProgramResult help = RunProgram({Shell(), "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: qrg-shell"), std::string::npos);

    EXPECT_EQ(RunProgram({Shell(), "--bogus"}).exitCode, 2);
    EXPECT_EQ(RunProgram({Shell(), "-f", "/nonexistent/script"}).exitCode, 2);

    // Port 1 on the loopback refuses at once.
    const ProgramResult refused = RunProgram({Shell(), "-c", "*IDN?", "TCPIP0::127.0.0.1::1::SOCKET::QRG"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("cannot open TCPIP0::127.0.0.1::1::SOCKET::QRG"), std::string::npos) << refused.err;
}

// Runs the shell on a terminal with HOME set, types the keys and collects the screen until
// the shell ends. Each line is typed once its prompt is shown, and lines end the shell with
// ":quit" rather than Ctrl-D: keys that arrive before the line editor has taken the terminal
// are still read, but a Ctrl-D would be taken by the terminal itself.
std::string TypeIntoShell(const std::string& home, const std::string& keys, int& exitCode)
{
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        execl(Shell().c_str(), "qrg-shell", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string screen;
    std::size_t typed = 0;
    for (int rounds = 0; rounds < 600; ++rounds) {  // at most a minute
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) {
                break;  // the shell has ended
            }
            screen.append(buffer, static_cast<std::size_t>(n));
        }
        // One line at a time, each once the prompt for it is on the screen.
        std::size_t prompts = 0;
        for (std::size_t at = screen.find("qrg> "); at != std::string::npos; at = screen.find("qrg> ", at + 1)) {
            ++prompts;
        }
        if (typed < keys.size() && prompts > static_cast<std::size_t>(std::count(keys.begin(), keys.begin() + static_cast<long>(typed), '\r'))) {
            const std::size_t end = keys.find('\r', typed);
            const std::size_t next = end == std::string::npos ? keys.size() : end + 1;
            if (write(master, keys.data() + typed, next - typed) < 0) {
                break;
            }
            typed = next;
        }
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return screen;
}

TEST(ShellProgram, InteractiveLinesCompleteAndAreKeptInTheHistory)
{
    const std::string home = ::testing::TempDir() + "qrg_shell_home";
    mkdir(home.c_str(), 0700);
    const std::string history = home + "/.qrg_shell_history";
    std::remove(history.c_str());

    int exitCode = -1;
    const std::string screen = TypeIntoShell(home, "syst:err:cou\t?\r:quit\r", exitCode);
    EXPECT_EQ(exitCode, 0) << screen;
    EXPECT_NE(screen.find("simulated generator"), std::string::npos) << screen;
    std::ifstream kept(history);
    const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("syst:err:coun?"), std::string::npos) << "Tab completed the header: " << text;

    // Up arrow brings the lines back in the next run: ":quit", then the query.
    const std::string again = TypeIntoShell(home, "\x1b[A\x1b[A\r:quit\r", exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(again.find("\n0\r\n"), std::string::npos) << again;
    std::remove(history.c_str());
    rmdir(home.c_str());
}

TEST(ShellProgram, AHomeWithoutRoomForHistoryDoesNotStopTheShell)
{
    int exitCode = -1;
    const std::string screen = TypeIntoShell("/nonexistent/home", "*CLS\r:quit\r", exitCode);
    EXPECT_EQ(exitCode, 0) << screen;
}

}  // namespace
