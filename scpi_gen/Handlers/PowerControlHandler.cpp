// [SOURce]:POWer:CONTrol: the power control source. Under external power control the instrument
// levels on a bus trigger, so the trigger input follows: BUS for EXTernal, IMMediate for
// INTernal; the trigger output carries the power-control flag as well.
#include "scpi_gen/Device.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"

namespace {

constexpr std::int32_t kExternal = 1;

}  // namespace

int HandlePowerControl(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    GeneratorSettings& s = gen.Settings();
    if (isQuery)
        return WriteNodeChoice(device, HandlePowerControl, s.powerControl);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    s.powerControl = choice;
    TriggerSettings input = s.trigger;
    input.source = choice == kExternal ? TriggerSource::kBus : TriggerSource::kImmediate;
    gen.HaltRunThread();
    std::int32_t result = gen.ApplyTriggerInput(input, s.pointTrigger);
    if (result != 0) {
        gen.ResumeRunThread();
        return ReportResult(result, device, info);
    }
    result = gen.ApplyTriggerOutput();
    if (!IsFailedResult(result))
        gen.ResumeRunThread();
    return ReportResult(result, device, info);
}
