#pragma once
// qrg-shell on a pseudo-terminal, as a user at a keyboard meets it: type keys, wait for text to
// appear on the screen, end the session. Every wait is bounded.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

class CShellTerminal {
public:
    static constexpr int kWaitMs = 20000;  // generous: only a broken shell waits this long

    // Starts program with args and HOME set to home.
    CShellTerminal(const std::string& program, const std::vector<std::string>& args, const std::string& home)
    {
        m_pid = forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            setenv("HOME", home.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }
    ~CShellTerminal() { Finish(); }
    CShellTerminal(const CShellTerminal&) = delete;
    CShellTerminal& operator=(const CShellTerminal&) = delete;

    // Waits until text appears on the screen after what earlier waits found; false when it
    // does not within kWaitMs or the shell ends first.
    bool WaitFor(const std::string& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        for (;;) {
            const std::size_t found = m_screen.find(text, m_nSeen);
            if (found != std::string::npos) {
                m_nSeen = found + text.size();
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) {
                return false;
            }
        }
    }

    // Waits until the line editor has the terminal in raw mode, as it has while it reads a
    // line. It prints the prompt just before it takes the terminal, and a key typed in between
    // is handled by the terminal itself (a Ctrl-D would end no line). False after kWaitMs.
    bool WaitForLineEditor()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        for (;;) {
            termios mode{};
            if (tcgetattr(m_master, &mode) == 0 && (mode.c_lflag & ICANON) == 0) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline || !ReadSome(5)) {
                return false;
            }
        }
    }

    void Type(const std::string& keys)
    {
        if (m_master >= 0 && write(m_master, keys.data(), keys.size()) < 0) {
            m_screen += "[typing failed]";
        }
    }

    // Waits for the shell to end (it is hung up on after kWaitMs); its exit code, -1 when it
    // did not exit by itself.
    int Finish()
    {
        if (m_pid <= 0) {
            return m_nExitCode;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < deadline && ReadSome(100)) {
        }
        close(m_master);
        m_master = -1;
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_nExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_nExitCode;
    }

    const std::string& Screen() const { return m_screen; }

private:
    // Reads what arrives within waitMs; false once the shell has ended.
    bool ReadSome(int waitMs)
    {
        pollfd fd{m_master, POLLIN, 0};
        if (poll(&fd, 1, waitMs) <= 0) {
            return true;
        }
        char buffer[4096];
        const ssize_t n = read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        m_screen.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int m_master = -1;
    pid_t m_pid = -1;
    int m_nExitCode = -1;
    std::string m_screen;
    std::size_t m_nSeen = 0;
};
