#include "bench/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

extern char** environ;

namespace {

std::string ProgramDirectory()
{
    std::vector<char> path(4096);
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0)
        return ".";
    std::string text(path.data(), static_cast<std::size_t>(n));
    return text.substr(0, text.rfind('/'));
}

}  // namespace

CChildProcess::CChildProcess(const std::string& name, const std::vector<std::string>& args)
{
    int out[2];
    if (::pipe(out) != 0)
        return;
    const std::string program = ProgramDirectory() + "/" + name;
    std::vector<std::string> line = {program};
    line.insert(line.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : line)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        m_pid = -1;
        ::close(out[0]);
        return;
    }
    // The pipe is closed after the first line: the children write nothing more.
    FILE* text = ::fdopen(out[0], "r");
    char first[256] = {};
    if (text != nullptr && std::fgets(first, sizeof first, text) != nullptr) {
        m_strFirstLine = first;
        while (!m_strFirstLine.empty() && (m_strFirstLine.back() == '\n' || m_strFirstLine.back() == '\r'))
            m_strFirstLine.pop_back();
    }
    if (text != nullptr)
        std::fclose(text);
    else
        ::close(out[0]);
}

CChildProcess::~CChildProcess()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}
