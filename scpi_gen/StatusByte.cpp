// The status byte of the standard answer form, as *STB? reads it and as a serial poll of the full
// VISA flavour reads it, and the service request that follows its bit 6.
#include "scpi_gen/Device.h"
#include "scpi_gen/Driver/StatusCodes.h"

namespace {

void SetEventBit(StatusRegisters& status, int bit, bool set)
{
    if (set)
        status.SetEventBit(bit);
    else
        status.ClearEventBit(bit);
}

}  // namespace

std::uint8_t CDevice::SummaryStatusByte(bool messageAvailable)
{
    return m_status.SummaryStatusByte(m_errors.Count() != 0, messageAvailable);
}

std::int32_t CDevice::UpdateEventBits()
{
    SettleOperationComplete();
    CRunThread* run = m_gen.RunThread();
    if (run != nullptr && run->IsRunning()) {
        SetEventBit(m_status, StatusRegisters::kDeviceError, !run->IsLocked());
        SetEventBit(m_status, StatusRegisters::kRfButton, run->IsRfButtonOn());
        return 0;
    }
    const std::int32_t button = ProbeRfButton();
    if (IsFailedResult(button))
        return button;
    bool locked = false;
    const std::int32_t lock = ProbeLock(locked);
    SetEventBit(m_status, StatusRegisters::kDeviceError, !locked);
    return IsFailedResult(lock) ? lock : 0;
}

std::uint8_t CDevice::PollStatusByte()
{
    ReportInstrumentResult(UpdateEventBits());
    return SummaryStatusByte(IsMessageAvailable());
}

bool CDevice::RequestsService()
{
    return (SummaryStatusByte(IsMessageAvailable()) & (1u << StatusRegisters::kMasterSummaryBit)) != 0;
}
