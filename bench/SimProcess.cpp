#include "bench/SimProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "bench/BenchPersonality.h"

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

CSimProcess::CSimProcess()
{
    int out[2];
    if (::pipe(out) != 0)
        return;
    const std::string program = ProgramDirectory() + "/qx-sim";
    const std::string points = std::to_string(kBenchListPoints);
    std::vector<std::string> args = {program, "--port", "0", "--max-connections", "128", "--max-list-points", points};
    std::vector<char*> argv;
    for (std::string& arg : args)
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
    // The first line is the resource name; the pipe is closed afterwards (the simulator writes
    // nothing more without --trace).
    FILE* text = ::fdopen(out[0], "r");
    char line[256] = {};
    if (text != nullptr && std::fgets(line, sizeof line, text) != nullptr) {
        m_strResource = line;
        while (!m_strResource.empty() && (m_strResource.back() == '\n' || m_strResource.back() == '\r'))
            m_strResource.pop_back();
    }
    if (text != nullptr)
        std::fclose(text);
    else
        ::close(out[0]);
}

CSimProcess::~CSimProcess()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}
