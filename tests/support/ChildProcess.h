#pragma once
// Runs a program of the build (or any other) to its end and collects what it printed, for
// tests of whole programs. Bounded: a program still running after the time limit is killed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

struct ProgramResult {
    int exitCode = -1;  // -1: killed by a signal or by the time limit
    std::string out;
    std::string err;
};

struct ProgramSpec {
    std::vector<std::string> argv;
    std::string input;                                     // written to its standard input
    std::vector<std::pair<std::string, std::string>> env;  // set for the program only
    int limitSeconds = 120;
};

inline ProgramResult RunProgram(const ProgramSpec& spec)
{
    ProgramResult result;
    int inPipe[2], outPipe[2], errPipe[2];
    if (spec.argv.empty() || pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(inPipe[0], STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        for (const auto& [name, value] : spec.env) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> args;
        for (const std::string& arg : spec.argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    // The input is small: it fits the pipe, so writing it all first cannot block for long.
    // A program that ends without reading it must not take the test down with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    std::size_t written = 0;
    while (written < spec.input.size()) {
        const ssize_t n = write(inPipe[1], spec.input.data() + written, spec.input.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    close(inPipe[1]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(spec.limitSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    bool timedOut = false;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        if (poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), INT_MAX))) < 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<std::size_t>(n));
                } else {
                    close(fds[i].fd);
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
    }
    if (timedOut) {
        kill(pid, SIGKILL);
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) {
            close(fd.fd);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline ProgramResult RunProgram(std::vector<std::string> argv)
{
    ProgramSpec spec;
    spec.argv = std::move(argv);
    return RunProgram(spec);
}

// The folder of the running test program: the build's bin folder, where the programs are.
inline std::string ProgramFolder()
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string text(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return text.substr(0, text.find_last_of('/'));
}
