// *ESE, *ESE?, *SRE, *SRE?, *WAI, *TST? and *TRG: the IEEE 488.2 common commands that the
// instrument lacks. They exist only in the standard answer form (the command tree marks them so).
#include <cmath>

#include "SCPI_core/ResponseFormat.h"
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumberParameter.h"

namespace {

constexpr int kParameterNotAllowed = -108;
constexpr double kLargestMask = 255;

// A mask is a whole number of 0 to 255 once rounded; MINimum, MAXimum and DEFault mean nothing.
bool FitsMask(double value)
{
    const double mask = std::round(value);
    return mask >= 0 && mask <= kLargestMask;
}

const NumberParameter kMask = {NumberParameter::kNone, NumberParameter::kNone, NumberParameter::kNone, FitsMask};

using MaskGetter = std::uint8_t (StatusRegisters::*)() const;
using MaskSetter = void (StatusRegisters::*)(std::uint8_t);

// An enable mask: the query answers it in decimal; the set form takes 0 to 255, a fraction
// rounded to the nearest whole number first.
int MaskCommand(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, MaskGetter get, MaskSetter set)
{
    StatusRegisters& status = AsDevice(device).Status();
    if (isQuery) {
        if (!params.empty())
            return kParameterNotAllowed;
        WriteUnsigned(device, (status.*get)());
        return 0;
    }
    double mask = 0;
    if (const std::int32_t taken = TakeNumber(params, kMask, mask); taken != 0)
        return taken;
    (status.*set)(static_cast<std::uint8_t>(std::round(mask)));
    return 0;
}

}  // namespace

int HandleEse(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo&)
{
    return MaskCommand(params, isQuery, device, &StatusRegisters::EventEnable, &StatusRegisters::SetEventEnable);
}

int HandleSre(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo&)
{
    return MaskCommand(params, isQuery, device, &StatusRegisters::ServiceEnable, &StatusRegisters::SetServiceEnable);
}

int HandleWai(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    AsDevice(device).WaitForRounds();
    return 0;
}

int HandleTst(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    // There is no self-test to run: 0 says that none failed.
    device.Write("0", 1);
    return 0;
}

int HandleTrg(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    // The bus trigger of the common commands is the one TRIGger gives.
    return HandleTrigger(params, isQuery, device, info);
}
