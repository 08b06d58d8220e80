#include "bench/SimulatedSession.h"

#include "bench/BenchPersonality.h"

namespace {

qxsim::SimOptions BenchSimOptions()
{
    qxsim::SimOptions options;
    options.personality = BenchPersonality();
    options.recordLimit = 1000;  // enough for one list upload; keeps the record from growing
    options.maxConnections = 128;
    return options;
}

}  // namespace

CSimulatedSession::CSimulatedSession(ViUInt16 pacing) : m_sim(BenchSimOptions())
{
    m_strFailure = m_sim.Start();
    if (m_strFailure.empty())
        m_strFailure = Open(Resource(), pacing);
}

CSimulatedSession::~CSimulatedSession()
{
    Close();
    m_sim.Stop();
}
