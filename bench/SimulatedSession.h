#pragma once
// A session through the VISA functions on the simulator running in process over TCP loopback,
// for the benchmarks that look into the simulator's record or share its instrument.
#include <string>

#include "bench/VisaSession.h"
#include "sim/SimServer.h"

class CSimulatedSession : public CVisaSession {
public:
    // The session gets the pacing setting given once it is open.
    explicit CSimulatedSession(ViUInt16 pacing = QRG_PACING_PACED);
    ~CSimulatedSession();  // closes the session, then stops the simulator
    CSimulatedSession(const CSimulatedSession&) = delete;
    CSimulatedSession& operator=(const CSimulatedSession&) = delete;

    // Why the simulator or the session could not be started; empty when both are running.
    const std::string& Failure() const { return m_strFailure; }
    std::string Resource() const { return m_sim.ResourceName() + "::QRG"; }
    qxsim::CSimServer& Sim() { return m_sim; }

private:
    qxsim::CSimServer m_sim;
    std::string m_strFailure;
};
