#pragma once
// A program from beside this one run as a child process, so that what the benchmarks measure of
// this process (memory, wake-ups, context switches) holds nothing of the child's work. The child
// tells what the parent needs on the first line it writes (a resource name, a port, figures).
#include <string>
#include <vector>

#include <sys/types.h>

class CChildProcess {
public:
    // Starts the program called name in this program's folder with args; reads its first line.
    CChildProcess(const std::string& name, const std::vector<std::string>& args);
    ~CChildProcess();  // SIGTERM, then waits for it
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // The first line it wrote, without its end; empty when it did not start or wrote nothing.
    const std::string& FirstLine() const { return m_strFirstLine; }

private:
    pid_t m_pid = -1;
    std::string m_strFirstLine;
};
