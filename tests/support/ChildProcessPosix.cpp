// Programs as POSIX processes: fork and exec with three pipes, output collected by poll on the
// calling thread.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "tests/support/ChildProcess.h"

struct CChildProcess::Streams {
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    int error = -1;
};

namespace {

void CloseFd(int& fd)
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

CChildProcess::CChildProcess(const ProgramSpec& spec) : m_streams(std::make_unique<Streams>())
{
    int inPipe[2], outPipe[2], errPipe[2];
    if (spec.argv.empty() || pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        return;
    }
    // A program that ends without reading its input must not take the test down with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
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
    m_streams->pid = pid;
    m_streams->input = inPipe[1];
    m_streams->output = outPipe[0];
    m_streams->error = errPipe[0];
    m_openPipes = 2;
}

CChildProcess::~CChildProcess()
{
    if (m_streams->pid > 0) {
        Kill();
        Reap();
    }
    CloseFd(m_streams->input);
    CloseFd(m_streams->output);
    CloseFd(m_streams->error);
}

bool CChildProcess::IsStarted() const
{
    return m_streams->pid > 0;
}

bool CChildProcess::WriteInput(const std::string& text)
{
    std::size_t written = 0;
    while (m_streams->input >= 0 && written < text.size()) {
        const ssize_t n = write(m_streams->input, text.data() + written, text.size() - written);
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return written == text.size();
}

void CChildProcess::CloseInput()
{
    CloseFd(m_streams->input);
}

bool CChildProcess::Pump(Clock::time_point deadline, const std::function<bool()>& done)
{
    pollfd fds[2] = {{m_streams->output, POLLIN, 0}, {m_streams->error, POLLIN, 0}};
    std::string* sinks[2] = {&m_out, &m_err};
    while (!done() && m_openPipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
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
                    CloseFd(i == 0 ? m_streams->output : m_streams->error);
                    fds[i].fd = -1;
                    --m_openPipes;
                }
            }
        }
    }
    return done();
}

void CChildProcess::Kill()
{
    kill(m_streams->pid, SIGKILL);
}

int CChildProcess::Reap()
{
    int status = 0;
    const pid_t pid = std::exchange(m_streams->pid, -1);
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ProgramFolder()
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string text(path, n > 0 ? static_cast<std::size_t>(n) : 0);
    return text.substr(0, text.find_last_of('/'));
}
