#include "bench/SimProcess.h"

#include "bench/BenchPersonality.h"

CSimProcess::CSimProcess()
    : m_Process("qx-sim", {"--port", "0", "--max-connections", "128", "--max-list-points",
                           std::to_string(kBenchListPoints)})
{
}
