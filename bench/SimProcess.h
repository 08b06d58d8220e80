#pragma once
// The qx-sim program as a child process, on a free port, with the benchmarks' lists and room
// for every session the benchmarks open.
#include <string>

#include "bench/ChildProcess.h"

class CSimProcess {
public:
    CSimProcess();

    // The resource name it printed; empty when it did not start.
    const std::string& ResourceName() const { return m_Process.FirstLine(); }

private:
    CChildProcess m_Process;
};
