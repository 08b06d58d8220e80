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
    // Two steps: the trigger input with the new control, then the trigger output. When the
    // output fails, the control and the input the instrument took stay.
    gen.HaltRunThread();
    std::int32_t input = 0;
    const int inputError = ReportChange(device, info, [&] {
        s.powerControl = choice;
        TriggerSettings asked = s.trigger;
        asked.source = choice == kExternal ? TriggerSource::kBus : TriggerSource::kImmediate;
        input = gen.ApplyTriggerInput(asked, s.pointTrigger);
        return input;
    });
    if (input != 0) {
        gen.ResumeRunThread();
        return inputError;
    }
    return ReportChange(device, info, [&] {
        const std::int32_t result = gen.ApplyTriggerOutput();
        if (!IsFailedResult(result))
            gen.ResumeRunThread();
        return result;
    });
}
