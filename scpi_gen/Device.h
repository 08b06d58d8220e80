#pragma once
// The generator device of one session: the session machinery of CGenericDevice plus the
// error queue, the status registers and the identity that the command handlers use.
#include <string>

#include "SCPI_core/ErrorQueue.h"
#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/StatusRegisters.h"

class CDevice : public CGenericDevice {
public:
    explicit CDevice(CIOBuffer& session);
    ~CDevice() override;

    // Queues the error for SYSTem:ERRor? and sets the status bits of its range.
    int ReportError(std::int32_t code, const char* message) override;
    ErrorQueue* GetErrorQueue() override { return &m_errors; }

    StatusRegisters& Status() { return m_status; }
    const std::string& Identity() const { return m_strIdentity; }

protected:
    std::string m_strIdentity;

private:
    ErrorQueue m_errors;
    StatusRegisters m_status;
};

// Handlers receive the session's device as a CGenericDevice; in this tree it is always a CDevice.
inline CDevice& AsDevice(CGenericDevice& device)
{
    return static_cast<CDevice&>(device);
}
