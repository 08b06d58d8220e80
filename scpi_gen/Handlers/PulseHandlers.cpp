// The pulse modulation commands: state, source, polarity, internal source, period, width and
// the pulse-train lists. A change while modulation is on switches it off, stores the setting and
// switches it on again, so the instrument never runs a half-changed pulse.
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/BooleanAnswer.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumberList.h"
#include "scpi_gen/Handlers/NumberParameter.h"
#include "scpi_gen/Model/NanosecondTime.h"

namespace {

// The handler's keyword index, -109 in result when there is none.
bool TakeChoice(const std::vector<ParamValue>& params, std::int32_t& choice, int& result)
{
    choice = ChoiceOf(params);
    result = choice < 0 ? kMissingParameter : 0;
    return choice >= 0;
}

// Reapplies the pulse when it is on, after a setting changed.
int ReapplyIfOn(CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    return gen.Settings().pulseState ? ReportResult(gen.ApplyPulse(true), device, info) : 0;
}

// Period and width: a time within its limits, or MINimum/MAXimum (the limits) or DEFault (the
// value held). The pulse is switched off around the change.
struct PulseTime {
    double minimum;
    double maximum;
    double held;
    std::int32_t (CGenerator::*set)(double);
};

int RunPulseTime(const PulseTime& time, std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device,
                 ErrorInfo& info)
{
    const NumberParameter parameter{time.minimum, time.maximum, time.held, FitsNanoseconds32, ToNanoseconds,
                                    time.minimum, time.maximum};
    if (isQuery)
        return AnswerNumber(device, params, parameter, time.held);
    double value = 0;
    if (const std::int32_t taken = TakeNumber(params, parameter, value); taken != 0)
        return taken;
    CGenerator& gen = AsDevice(device).Generator();
    const bool on = gen.Settings().pulseState;
    if (on)
        gen.ApplyPulse(false);
    if (const int result = ReportResult((gen.*time.set)(value), device, info); result != 0)
        return result;
    return on ? ReportResult(gen.ApplyPulse(true), device, info) : 0;
}

int RunTrainList(int which, const std::vector<double>& held, std::vector<ParamValue>& params, bool isQuery,
                 CGenericDevice& device, ErrorInfo& info)
{
    if (isQuery) {
        // The times are held in whole nanoseconds; the repetitions are counts.
        WriteNumberList(device, held, which == CGenerator::kPulseRepetitions ? nullptr : ToNanoseconds);
        return 0;
    }
    if (params.empty())
        return kMissingParameter;
    CGenerator& gen = AsDevice(device).Generator();
    const bool on = gen.Settings().pulseState;
    if (on) {
        if (const int result = ReportResult(gen.ApplyPulse(false), device, info); result != 0)
            return result;
    }
    if (const int result = ReportResult(gen.SetPulseTrainList(which, NumbersOf(params)), device, info); result != 0)
        return result;
    return on ? ReportResult(gen.ApplyPulse(true), device, info) : 0;
}

}  // namespace

int HandlePulmState(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return WriteBoolean(device, gen.Settings().pulseState, KeywordCase::kLower);
    std::int32_t choice = 0;
    int result = 0;
    if (!TakeChoice(params, choice, result))
        return result;
    return ReportResult(gen.ApplyPulse(IsOn(choice)), device, info);
}

int HandlePulmSource(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    GeneratorSettings& s = AsDevice(device).Generator().Settings();
    if (isQuery)
        return WriteNodeChoice(device, HandlePulmSource, s.pulseSource);
    std::int32_t choice = 0;
    int result = 0;
    if (!TakeChoice(params, choice, result))
        return result;
    s.pulseSource = choice;
    return ReapplyIfOn(device, info);
}

int HandlePulmPolarity(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    GeneratorSettings& s = AsDevice(device).Generator().Settings();
    if (isQuery)
        return WriteNodeChoice(device, HandlePulmPolarity, s.pulsePolarity);
    std::int32_t choice = 0;
    int result = 0;
    if (!TakeChoice(params, choice, result))
        return result;
    s.pulsePolarity = choice == 1 ? 1 : 0;  // INVerted, else NORMal
    return ReapplyIfOn(device, info);
}

int HandlePulmSourceInternal(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    GeneratorSettings& s = gen.Settings();
    if (isQuery)
        return WriteNodeChoice(device, HandlePulmSourceInternal, s.internalPulseSource);
    std::int32_t choice = 0;
    int result = 0;
    if (!TakeChoice(params, choice, result))
        return result;
    const bool on = s.pulseState;
    if (on)
        gen.ApplyPulse(false);
    s.internalPulseSource = choice;
    return on ? ReportResult(gen.ApplyPulse(true), device, info) : 0;
}

int HandlePulmPeriod(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    const PulseTime period{gen.Limits().minPulsePeriod, gen.Limits().maxPulsePeriod, gen.Settings().pulsePeriod,
                           &CGenerator::SetPulsePeriod};
    return RunPulseTime(period, params, isQuery, device, info);
}

int HandlePulmWidth(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    const PulseTime width{gen.Limits().minPulseWidth, gen.Limits().maxPulseWidth, gen.Settings().pulseWidth,
                          &CGenerator::SetPulseWidth};
    return RunPulseTime(width, params, isQuery, device, info);
}

int HandlePulmTrainOffTime(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    return RunTrainList(CGenerator::kPulseOffTimes, gen.Lists().pulseOffTimes, params, isQuery, device, info);
}

int HandlePulmTrainOnTime(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    return RunTrainList(CGenerator::kPulseOnTimes, gen.Lists().pulseOnTimes, params, isQuery, device, info);
}

int HandlePulmTrainRepetition(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    return RunTrainList(CGenerator::kPulseRepetitions, gen.Lists().pulseRepetitions, params, isQuery, device, info);
}
