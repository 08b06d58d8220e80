// *ESR? and *STB?: the status registers, with a pending *OPC, the instrument's RF button and
// synthesizer lock looked at first (CDevice::UpdateEventBits).
#include "SCPI_core/ResponseFormat.h"
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"

namespace {

constexpr int kUnknownSoftwareError = 223;

}  // namespace

int HandleEsr(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo& info)
{
    CDevice& dev = AsDevice(device);
    const std::int32_t result = dev.UpdateEventBits();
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
    const std::int32_t result = dev.UpdateEventBits();
    if (result != 0)
        return ReportResult(result, device, info);
    StatusRegisters& status = dev.Status();
    if (device.AnswersStandard()) {
        // Decimal, as *ESR? answers, and reading clears nothing.
        WriteUnsigned(device, dev.SummaryStatusByte(false));
        return 0;
    }
    if (status.Events() != 0)
        status.SetStatusBit(StatusRegisters::kEventSummaryBit);
    const std::string bits = status.ReadStatusByte();
    return device.Write(bits.data(), bits.size()) < bits.size() ? kUnknownSoftwareError : 0;
}
