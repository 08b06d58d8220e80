// *ESR? and *STB?: the status registers, with a pending *OPC, the instrument's RF button and
// synthesizer lock looked at first. While rounds run, the run thread's last findings are used
// instead of asking the instrument, because the rounds own the instrument session.
#include "SCPI_core/ResponseFormat.h"
#include "scpi_gen/Device.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"

namespace {

constexpr int kUnknownSoftwareError = 223;

void SetEventBit(StatusRegisters& status, int bit, bool set)
{
    if (set)
        status.SetEventBit(bit);
    else
        status.ClearEventBit(bit);
}

// Brings event bits 0 (operation complete), 3 (unlocked) and 7 (RF button) up to date.
// Returns 0, or the link code of the probe that failed; a failed lock probe counts as unlocked.
std::int32_t UpdateEventBits(CDevice& device)
{
    device.SettleOperationComplete();
    StatusRegisters& status = device.Status();
    CRunThread* run = device.Generator().RunThread();
    if (run != nullptr && run->IsRunning()) {
        SetEventBit(status, StatusRegisters::kDeviceError, !run->IsLocked());
        SetEventBit(status, StatusRegisters::kRfButton, run->IsRfButtonOn());
        return 0;
    }
    const std::int32_t button = device.ProbeRfButton();
    if (IsFailedResult(button))
        return button;
    bool locked = false;
    const std::int32_t lock = device.ProbeLock(locked);
    SetEventBit(status, StatusRegisters::kDeviceError, !locked);
    return IsFailedResult(lock) ? lock : 0;
}

}  // namespace

int HandleEsr(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo& info)
{
    CDevice& dev = AsDevice(device);
    const std::int32_t result = UpdateEventBits(dev);
    unsigned value = 0;
    if (result == 0) {
        value = dev.Status().Events();
        dev.Status().ClearEvents();
    }
    WriteUnsigned(device, value);
    return ReportResult(result, device, info);
}

int HandleStb(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo& info)
{
    CDevice& dev = AsDevice(device);
    const std::int32_t result = UpdateEventBits(dev);
    if (result != 0)
        return ReportResult(result, device, info);
    StatusRegisters& status = dev.Status();
    if (device.AnswersStandard()) {
        // Decimal, as *ESR? answers, and reading clears nothing.
        const bool errorQueued = dev.GetErrorQueue()->Count() != 0;
        WriteUnsigned(device, status.SummaryStatusByte(errorQueued));
        return 0;
    }
    if (status.Events() != 0)
        status.SetStatusBit(StatusRegisters::kEventSummaryBit);
    const std::string bits = status.ReadStatusByte();
    return device.Write(bits.data(), bits.size()) < bits.size() ? kUnknownSoftwareError : 0;
}
