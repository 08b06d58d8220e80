#pragma once
// The generator device of one session: the session machinery of CGenericDevice plus the
// error queue, the status registers and the identity that the command handlers use.
#include <string>

#include "SCPI_core/ErrorQueue.h"
#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/StatusRegisters.h"
#include "scpi_gen/Driver/InstrumentLink.h"

class CDevice : public CGenericDevice {
public:
    // visa is the instrument VISA library the link uses (the loaded library in the product).
    CDevice(CIOBuffer& session, const InstrumentVisa& visa);
    ~CDevice() override;

    // Opens the link to the instrument (the name carries the "::QRG" tag), then starts it up.
    ViStatus OpenDevice(const char* resource, std::uint32_t openTimeout) override;
    void CloseDevice() override;

    // Queues the error for SYSTem:ERRor? and sets the status bits of its range.
    int ReportError(std::int32_t code, const char* message) override;
    ErrorQueue* GetErrorQueue() override { return &m_errors; }

    StatusRegisters& Status() { return m_status; }
    const std::string& Identity() const { return m_strIdentity; }
    CInstrumentLink& Link() { return m_link; }

protected:
    // Runs right after the reset handshake has proved the instrument; 0 or the failing status.
    std::int32_t InitializeInstrument();

    std::string m_strIdentity;

private:
    CInstrumentLink m_link;
    ErrorQueue m_errors;
    StatusRegisters m_status;
};

// Handlers receive the session's device as a CGenericDevice; in this tree it is always a CDevice.
inline CDevice& AsDevice(CGenericDevice& device)
{
    return static_cast<CDevice&>(device);
}
