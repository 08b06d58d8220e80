#include "scpi_gen/Device.h"

#include "scpi_gen/CommandTree.h"
#include "scpi_gen/Driver/Transport.h"
#include "scpi_gen/InstrumentResult.h"
#include "scpi_gen/Model/SettingsChange.h"

CDevice::CDevice(CIOBuffer& session, const InstrumentVisa& visa)
    : CGenericDevice(session),
      m_workerStop([this] { return IsStopRequested() || IsClosing() || IsOpenTimeUp(); }, [this] { return MsUntilGivingUp(); }),
      m_link(visa, m_workerStop, [this] { return InitializeInstrument(); }),
      m_gen(m_link)
{
    RegisterGeneratorCommandTree();
}

CDevice::~CDevice()
{
    // No handler may run on this object once its members start to go away.
    StopWorker();
}

int CDevice::ReportError(std::int32_t code, const char* message)
{
    m_errors.Push(code, message);
    m_status.OnErrorReported(code);
    return 0;
}

ViStatus CDevice::OpenDevice(const char* resource, std::uint32_t openTimeout)
{
    return m_link.OpenLink(resource, openTimeout);
}

void CDevice::CloseDevice()
{
    // Closing waits for the link's current transaction, and a round may wait for a trigger
    // without limit: the rounds end first.
    m_gen.HaltRunThread();
    m_link.CloseLink();
}

std::int32_t CDevice::ResetInstrument(bool outputOff)
{
    m_gen.HaltRunThread();
    const std::int32_t reset = ToTransportCode(m_link.SendReset(m_link.IsConnected(), m_workerStop));
    if (outputOff) {
        CSettingsChange change(m_gen);
        const std::int32_t off = change.Finish(m_gen.SetOutputState(false));  // resumes the rounds itself
        return reset != 0 ? reset : off;
    }
    m_gen.ResumeRunThread();
    return reset;
}

void CDevice::WaitForRounds()
{
    CRunThread* run = m_gen.RunThread();
    if (run == nullptr)
        return;
    qrg::CEvent* const waits[] = {&run->RoundDone(), &m_hStopEvent, &m_hCleared};
    // A close ends the rounds anyway: the messages queued behind this one get the close's time.
    // A device clear puts *OPC? back to idle, as IEEE 488.2 has it: its answer goes nowhere.
    while (run->IsRunning() && !IsStopRequested() && !IsCloseRequested() && !IsMessageCleared()) {
        if (qrg::WaitForAny(waits, 3, kOpcWaitMs) == 0)
            break;
    }
    ReportRoundFailure();
}

void CDevice::ReportRoundFailure()
{
    CRunThread* run = m_gen.RunThread();
    std::int32_t code = run != nullptr ? run->TakeFailure() : 0;
    if (code == 0)
        return;
    // Every recorded failure translates to an error: the rounds end only on a failed status or
    // a failed transaction.
    ReportInstrumentResult(code);
}

void CDevice::ReportInstrumentResult(std::int32_t result)
{
    ErrorInfo info;
    if (TranslateInstrumentResult(result, *this, info))
        ReportError(info.code, ReportedText(info).c_str());
}

void CDevice::ExecuteProgramMessage(const char* message, std::size_t length)
{
    ReportRoundFailure();
    CGenericDevice::ExecuteProgramMessage(message, length);
}

void CDevice::ExecuteTrigger()
{
    // The message a program would send: its errors (-211 while the rounds follow one another
    // without a trigger) reach the error queue as they would.
    static const char kTrigger[] = "TRIG\n";
    ExecuteProgramMessage(kTrigger, sizeof kTrigger - 1);
}

void CDevice::ArmOperationComplete()
{
    if (m_opc.Arm(m_gen.RunThread()))
        m_status.SetEventBit(StatusRegisters::kOperationComplete);
}

void CDevice::SettleOperationComplete()
{
    if (m_opc.Poll(m_gen.RunThread()))
        m_status.SetEventBit(StatusRegisters::kOperationComplete);
}
