#pragma once
// The qx-sim program run as a child process, so that what the benchmarks measure of this
// process (memory, wake-ups) holds nothing of the simulator's.
#include <string>
#include <sys/types.h>

class CSimProcess {
public:
    // Starts bin/qx-sim beside this program on a free port.
    CSimProcess();
    ~CSimProcess();  // SIGTERM, then waits for it
    CSimProcess(const CSimProcess&) = delete;
    CSimProcess& operator=(const CSimProcess&) = delete;

    // The resource name it printed; empty when it did not start.
    const std::string& ResourceName() const { return m_strResource; }

private:
    pid_t m_pid = -1;
    std::string m_strResource;
};
