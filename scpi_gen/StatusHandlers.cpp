// *ESR? and *STB?: the status registers, with the instrument's RF button and synthesizer lock
// looked at first. While rounds run, the run thread's last findings are used instead, because
// the rounds own the instrument session.
#include <cstdio>

#include "scpi_gen/Device.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/HandlerResult.h"
#include "scpi_gen/Handlers.h"

namespace {

constexpr int kUnknownSoftwareError = 223;

void SetEventBit(StatusRegisters& status, int bit, bool set)
{
    if (set)
        status.SetEventBit(bit);
    else
        status.ClearEventBit(bit);
}

// Brings event bits 3 (unlocked) and 7 (RF button) up to date. Returns 0, or the link code of
// the probe that failed; a failed lock probe counts as unlocked.
std::int32_t UpdateInstrumentBits(CDevice& device)
{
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
    const std::int32_t result = UpdateInstrumentBits(dev);
    unsigned value = 0;
    if (result == 0) {
        value = dev.Status().Events();
        dev.Status().ClearEvents();
    }
    char text[8];
    const int length = std::snprintf(text, sizeof text, "%u", value);
    device.Write(text, static_cast<std::size_t>(length));
    return ReportResult(result, device, info);
}

int HandleStb(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo& info)
{
    CDevice& dev = AsDevice(device);
    const std::int32_t result = UpdateInstrumentBits(dev);
    if (result != 0)
        return ReportResult(result, device, info);
    StatusRegisters& status = dev.Status();
    if (status.Events() != 0)
        status.SetStatusBit(StatusRegisters::kEventSummaryBit);
    const std::string bits = status.ReadStatusByte();
    return device.Write(bits.data(), bits.size()) < bits.size() ? kUnknownSoftwareError : 0;
}
