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

// Stores a setting and reapplies the pulse when it is on, as one change.
template <class Store>
int StoreAndReapply(CGenericDevice& device, ErrorInfo& info, Store&& store)
{
    CGenerator& gen = AsDevice(device).Generator();
    return ReportChange(device, info, [&] {
        store(gen.Settings());
        return gen.Settings().pulseState ? gen.ApplyPulse(true) : 0;
    });
}

// Switches a pulse that is on off before a setting changes, a step of its own: when that fails,
// the instrument still runs the old pulse, the change stops there and the failure is returned.
int SwitchOffIfOn(CGenericDevice& device, ErrorInfo& info, bool on)
{
    CGenerator& gen = AsDevice(device).Generator();
    return on ? ReportChange(device, info, [&] { return gen.ApplyPulse(false); }) : 0;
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
    if (const int result = SwitchOffIfOn(device, info, on); result != 0)
        return result;
    return ReportChange(device, info, [&] {
        const std::int32_t result = (gen.*time.set)(value);
        return result != 0 || !on ? result : gen.ApplyPulse(true);
    });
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
    if (const int result = SwitchOffIfOn(device, info, on); result != 0)
        return result;
    return ReportChange(device, info, [&] {
        const std::int32_t result = gen.SetPulseTrainList(which, NumbersOf(params));
        return result != 0 || !on ? result : gen.ApplyPulse(true);
    });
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
    return ReportChange(device, info, [&] { return gen.ApplyPulse(IsOn(choice)); });
}

int HandlePulmSource(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    const GeneratorSettings& s = AsDevice(device).Generator().Settings();
    if (isQuery)
        return WriteNodeChoice(device, HandlePulmSource, s.pulseSource);
    std::int32_t choice = 0;
    int result = 0;
    if (!TakeChoice(params, choice, result))
        return result;
    return StoreAndReapply(device, info, [choice](GeneratorSettings& stored) { stored.pulseSource = choice; });
}

int HandlePulmPolarity(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    const GeneratorSettings& s = AsDevice(device).Generator().Settings();
    if (isQuery)
        return WriteNodeChoice(device, HandlePulmPolarity, s.pulsePolarity);
    std::int32_t choice = 0;
    int result = 0;
    if (!TakeChoice(params, choice, result))
        return result;
    return StoreAndReapply(device, info, [choice](GeneratorSettings& stored) {
        stored.pulsePolarity = choice == 1 ? 1 : 0;  // INVerted, else NORMal
    });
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
    if (const int off = SwitchOffIfOn(device, info, on); off != 0)
        return off;
    return ReportChange(device, info, [&] {
        s.internalPulseSource = choice;
        return on ? gen.ApplyPulse(true) : 0;
    });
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
