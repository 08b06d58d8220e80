#include "scpi_gen/Device.h"

#include "scpi_gen/CommandTree.h"

CDevice::CDevice(CIOBuffer& session, const InstrumentVisa& visa)
    : CGenericDevice(session),
      m_workerStop([this] { return IsStopRequested() || IsClosing(); }),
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
    m_link.SendReset(m_link.IsConnected(), m_workerStop);
    if (outputOff)
        return m_gen.SetOutputState(false);  // resumes the rounds itself
    m_gen.ResumeRunThread();
    return 0;
}

void CDevice::WaitForRounds()
{
    CRunThread* run = m_gen.RunThread();
    if (run == nullptr)
        return;
    qrg::CEvent* const waits[] = {&run->RoundDone(), &m_hStopEvent};
    // A close ends the rounds anyway: the messages queued behind this one get the close's time.
    while (run->IsRunning() && !m_workerStop.IsSet() && !IsCloseRequested()) {
        if (qrg::WaitForAny(waits, 2, kOpcWaitMs) == 0)
            return;
    }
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
