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

CSimulatedSession::CSimulatedSession(ViUInt16 pacing) : m_sim(BenchSimOptions()), m_buffer(200000)
{
    m_strFailure = m_sim.Start();
    if (!m_strFailure.empty())
        return;
    if (viOpen(VI_NULL, Resource().c_str(), VI_NO_LOCK, 5000, &m_vi) != VI_SUCCESS) {
        m_vi = VI_NULL;
        m_strFailure = "viOpen on the simulator failed";
    } else if (viSetAttribute(m_vi, QRG_ATTR_PACING, pacing) != VI_SUCCESS) {
        m_strFailure = "the pacing setting was refused";
    }
}

CSimulatedSession::~CSimulatedSession()
{
    if (m_vi != VI_NULL)
        viClose(m_vi);
    m_sim.Stop();
}

bool CSimulatedSession::Send(const std::string& message)
{
    ViUInt32 written = 0;
    return viWrite(m_vi, reinterpret_cast<ViConstBuf>(message.data()), static_cast<ViUInt32>(message.size()),
                   &written) == VI_SUCCESS &&
           written == message.size();
}

bool CSimulatedSession::Query(const std::string& message)
{
    m_nResponse = 0;
    if (!Send(message))
        return false;
    const ViStatus status = viRead(m_vi, reinterpret_cast<ViPBuf>(m_buffer.data()),
                                   static_cast<ViUInt32>(m_buffer.size()), &m_nResponse);
    return status == VI_SUCCESS_TERM_CHAR;
}
