// TRIGger[:SEQuence][:IMMediate], TRIGger[:SEQuence]:SOURce and :SLOPe.
#include "scpi_gen/Device.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"

namespace {

constexpr int kTriggerIgnored = -211;

}  // namespace

int HandleTrigger(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (gen.Settings().continuousInitiation)
        return kTriggerIgnored;  // the rounds follow one another without a trigger
    if (gen.Settings().trigger.source != TriggerSource::kBus)
        return 0;
    // A bus trigger makes the instrument take the frequency and then the power settings again,
    // each a step of its own. A frequency result that is reported, a failure or a warning with
    // an error number of its own (103, 106, 121, ...), leaves the power unsent; one that is only
    // a correction or an ignored value goes on to the power.
    if (const int frequency = ReportChange(device, info, [&] { return gen.CommitFrequency(); }); frequency != 0)
        return frequency;
    return ReportChange(device, info, [&] { return gen.CommitPower(); });
}

int HandleTriggerSource(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return WriteNodeChoice(device, HandleTriggerSource, gen.Settings().trigger.source);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    return ReportChange(device, info, [&] { return gen.SetTriggerSource(choice); });
}

int HandleTriggerSlope(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    GeneratorSettings& s = gen.Settings();
    if (isQuery)
        return WriteNodeChoice(device, HandleTriggerSlope, s.trigger.slope);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    return ReportChange(device, info, [&] {
        s.trigger.slope = choice;
        return gen.ApplyTriggerInput(s.trigger, s.pointTrigger);
    });
}
