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
    // A bus trigger makes the instrument take the frequency and then the power settings again.
    // A frequency the instrument took with a warning (corrected, say) goes on to the power;
    // anything else but a plain success leaves the power unsent.
    const std::int32_t frequency = gen.CommitFrequency();
    if (IsFailedResult(frequency))
        return ReportResult(frequency, device, info);
    return ReportResult(gen.CommitPower(), device, info);
}

int HandleTriggerSource(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return WriteNodeChoice(device, HandleTriggerSource, gen.Settings().trigger.source);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    return ReportResult(gen.SetTriggerSource(choice), device, info);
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
    s.trigger.slope = choice;
    return ReportResult(gen.ApplyTriggerInput(s.trigger, s.pointTrigger), device, info);
}
