#pragma once
// A session through the VISA functions on the simulator running in process over TCP loopback:
// the whole road an application's request takes, libqxvisa.so included.
#include <memory>
#include <string>
#include <vector>

#include "include/qrgvisa.h"
#include "sim/SimServer.h"

class CSimulatedSession {
public:
    // The session gets the pacing setting given (QRG_ATTR_PACING) once it is open.
    explicit CSimulatedSession(ViUInt16 pacing = QRG_PACING_PACED);
    ~CSimulatedSession();  // closes the session, then stops the simulator
    CSimulatedSession(const CSimulatedSession&) = delete;
    CSimulatedSession& operator=(const CSimulatedSession&) = delete;

    // Why the simulator or the session could not be started; empty when both are running.
    const std::string& Failure() const { return m_strFailure; }
    std::string Resource() const { return m_sim.ResourceName() + "::QRG"; }
    qxsim::CSimServer& Sim() { return m_sim; }
    ViSession Handle() const { return m_vi; }

    // Writes message and reads one response into Response(); false when either failed.
    bool Query(const std::string& message);
    bool Send(const std::string& message);
    std::string Response() const { return std::string(m_buffer.data(), m_nResponse); }

private:
    qxsim::CSimServer m_sim;
    ViSession m_vi = VI_NULL;
    std::string m_strFailure;
    std::vector<char> m_buffer;
    ViUInt32 m_nResponse = 0;
};
