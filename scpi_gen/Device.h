#pragma once
// The generator device of one session: the session machinery of CGenericDevice, the link to the
// instrument, the generator's settings model with its run thread, the error queue, the status
// registers and the identity that the command handlers use.
//
// Lifetime: built by the session (the worker starts afterwards), opened by the worker
// (OpenDevice: link, then InitializeInstrument), closed by the worker (CloseDevice), destroyed
// with the session. Members are destroyed in reverse order, so the run thread (inside the
// model) is stopped before the link it runs on closes.
#include <cstdint>
#include <string>

#include "SCPI_core/ErrorQueue.h"
#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/StatusRegisters.h"
#include "scpi_gen/Driver/InstrumentLink.h"
#include "scpi_gen/Driver/StopFlag.h"
#include "scpi_gen/Model/Generator.h"
#include "scpi_gen/OperationComplete.h"

class CDevice : public CGenericDevice {
public:
    static constexpr std::uint32_t kOpcWaitMs = 500;  // *OPC? looks at its end conditions this often

    // visa is the instrument VISA library the link uses (the loaded library in the product).
    CDevice(CIOBuffer& session, const InstrumentVisa& visa);
    ~CDevice() override;

    // Opens the link to the instrument (the name carries the "::QRG" tag), then starts it up.
    ViStatus OpenDevice(const char* resource, std::uint32_t openTimeout) override;
    // Halts the run thread, then closes the link.
    void CloseDevice() override;

    // Queues the error for SYSTem:ERRor? and sets the status bits of its range.
    int ReportError(std::int32_t code, const char* message) override;
    ErrorQueue* GetErrorQueue() override { return &m_errors; }

    StatusRegisters& Status() { return m_status; }
    const std::string& Identity() const { return m_strIdentity; }
    CInstrumentLink& Link() { return m_link; }
    CGenerator& Generator() { return m_gen; }
    // The worker's stop request, for link operations that take one. A close of the session
    // raises it too once the messages queued before it have had their time, so that a close
    // never waits out an exchange with a silent instrument; so does an open whose time is up.
    const StopFlag& WorkerStop() const { return m_workerStop; }

    // --- Status byte, trigger and service request ---------------------------------------
    // The status byte of the standard answer form, from the registers and the error queue as
    // they stand, with MAV (bit 4) as given. *STB? answers without MAV, which the answers of the
    // queries before it in its own message would set; a serial poll and the service request
    // have it.
    std::uint8_t SummaryStatusByte(bool messageAvailable);
    // Brings event bits 0 (operation complete), 3 (unlocked) and 7 (RF button) up to date, as
    // *ESR? and *STB? do first. While rounds run, their last findings are taken instead of asking
    // the instrument, because the rounds own the instrument session. Returns 0, or the link
    // code of the probe that failed; a failed lock probe counts as unlocked.
    std::int32_t UpdateEventBits();
    // A serial poll: *STB? of the standard answer form, whatever the session's answer form, with
    // MAV. A probe that failed is reported as *STB? reports it, and the status byte still
    // answered.
    std::uint8_t PollStatusByte() override;
    // What *TRG and TRIG do: the bus trigger.
    void ExecuteTrigger() override;
    bool RequestsService() override;

    // --- Instrument state probes of *ESR? and *STB? ----------------------------------------
    // RF button: with the output off, clears event bit 7 and returns 0. Otherwise asks the
    // instrument: bit 7 follows the answer; a failed transaction clears it and returns its link
    // code.
    std::int32_t ProbeRfButton();
    // Synthesizer lock: 0 with locked set from the answer (unlocked when it reports
    // QX_LO1_NO_PLL), or the link code of a failed transaction with locked false.
    std::int32_t ProbeLock(bool& locked);

    // *RST: halts the rounds, sends the instrument a QX_RESET, with outputOff switches the RF
    // output off, and resumes the rounds when a sweep is active. Other settings, errors and
    // status are left alone. Returns 0, the link code of a reset transaction that failed (the
    // answer's status is not looked at), or the result of switching the output off when that
    // failed (the rounds then stay halted).
    std::int32_t ResetInstrument(bool outputOff);
    // *OPC?: returns at the end of the run thread's current pass, once the run thread is not
    // running, when the worker is asked to stop or the session to close, or when a device clear
    // discards the message; at once when no rounds run. A round that failed meanwhile is reported (ReportRoundFailure).
    void WaitForRounds();
    // Queues what made the last round fail, when one did since the last call: the run thread
    // only records it, so the error queue and the status registers stay the worker's alone.
    // A failure without an error-table row is reported as -300 ("Device-specific error") with
    // the status named after the message (TranslateInstrumentResult).
    void ReportRoundFailure();
    // Queues the error of an instrument result (a status or a link code), as a handler's failed
    // result is reported; nothing for a result that is no failure.
    void ReportInstrumentResult(std::int32_t result);
    // *OPC: sets the operation-complete event bit when *OPC? would answer: now, or once the run
    // thread's current pass has ended. Worker thread only, as every register write.
    void ArmOperationComplete();
    // Sets the bit of a pending *OPC that has completed; called before the event register is read.
    void SettleOperationComplete();
    // *CLS, *RST: a pending *OPC is forgotten.
    void CancelOperationComplete() { m_opc.Cancel(); }

protected:
    // A round that failed since the last message is reported before the next one runs.
    void ExecuteProgramMessage(const char* message, std::size_t length) override;

    // Runs right after the reset handshake has proved the instrument; 0 or the failing status.
    std::int32_t InitializeInstrument();

    std::string m_strIdentity;

private:
    const StopFlag m_workerStop;
    CInstrumentLink m_link;
    ErrorQueue m_errors;
    StatusRegisters m_status;
    COperationComplete m_opc;
    CGenerator m_gen;  // after the link: destroyed (its run thread stopped) before the link
};

// Handlers receive the session's device as a CGenericDevice; in this tree it is always a CDevice.
inline CDevice& AsDevice(CGenericDevice& device)
{
    return static_cast<CDevice&>(device);
}
