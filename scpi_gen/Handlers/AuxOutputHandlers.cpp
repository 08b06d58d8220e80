// TRIGger:AUXiliary...: the auxiliary trigger output (enable, event, polarity, pulse length) and
// its pulse generator (period, width).
//
// Limits of the number parameters, which also give MINimum and MAXimum their meaning (DEFault is
// the start-up value):
//   DURation: 0 to 255 us, the one byte of microseconds the instrument takes (a value is sent
//             rounded down, with 0.05 us to spare).
//   PULSe:PERiod, PULSe:WIDTh: 0 to 4.294967295 s, whole nanoseconds in four bytes.
// A number outside its limits is rejected with -222 and nothing is sent.
#include <cmath>

#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/BooleanAnswer.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumberParameter.h"
#include "scpi_gen/Model/NanosecondTime.h"

namespace {

constexpr double kMicroseconds = 1e6;
constexpr double kDurationRounding = 0.05;  // us, as the trigger output sends the length
constexpr double kLongestDurationUs = 255;
constexpr double kLongestPulseNs = 4294967295.0;

// The event codes of the output, by choice: POINt, SWEep, AUXiliary, PULSe, STEP, INPut.
constexpr std::int32_t kIntervalCodes[] = {3, 1, 7, 5, 2, 4};
constexpr std::int32_t kIntervalChoices = sizeof kIntervalCodes / sizeof kIntervalCodes[0];

// The choice that answers for an event code; POINt for codes without a choice of their own.
std::int32_t IntervalChoice(std::int32_t code)
{
    for (std::int32_t choice = 0; choice < kIntervalChoices; ++choice)
        if (kIntervalCodes[choice] == code)
            return choice;
    return 0;
}

// The whole microseconds a length travels as.
double DurationKey(double seconds)
{
    return std::trunc(seconds * kMicroseconds + kDurationRounding);
}

bool FitsDuration(double seconds)
{
    return seconds >= 0 && DurationKey(seconds) <= kLongestDurationUs;
}

// Pulse times: not below 0 s (a time that only rounds to 0 ns is still refused), and sent as
// whole nanoseconds in four bytes.
const NumberParameter kPeriod = {0, kLongestPulseNs / kNanosecondsPerSecond, 1e-7, FitsNanoseconds32, ToNanoseconds, 0};
const NumberParameter kWidth = {0, kLongestPulseNs / kNanosecondsPerSecond, 5e-8, FitsNanoseconds32, ToNanoseconds, 0};
const NumberParameter kDuration = {0, kLongestDurationUs / kMicroseconds, 1e-6, FitsDuration, DurationKey};

// PULSe:PERiod or :WIDTh, whose value is field.
int HandlePulseTime(std::vector<ParamValue>& params, bool isQuery, const NumberParameter& parameter,
                    double TriggerSettings::*field, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return AnswerNumber(device, params, parameter, gen.Settings().trigger.*field);
    double seconds = 0;
    const std::int32_t taken = TakeNumber(params, parameter, seconds);
    if (taken != 0)
        return taken;
    return ReportChange(device, info, [&] {
        gen.Settings().trigger.*field = seconds;
        return gen.ApplyAuxPulse();
    });
}

}  // namespace

int HandleAuxEnable(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    TriggerSettings& t = gen.Settings().trigger;
    if (isQuery)
        return WriteBoolean(device, t.outputEnable, KeywordCase::kUpper);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    return ReportChange(device, info, [&] {
        t.outputEnable = IsOn(choice);
        return gen.ApplyTriggerOutput();
    });
}

int HandleAuxInterval(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    TriggerSettings& t = gen.Settings().trigger;
    if (isQuery)
        return WriteNodeChoice(device, HandleAuxInterval, IntervalChoice(t.outputInterval));
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0 || choice >= kIntervalChoices)
        return kMissingParameter;
    return ReportChange(device, info, [&] {
        t.outputInterval = kIntervalCodes[choice];
        return gen.ApplyTriggerOutput();
    });
}

int HandleAuxPolarity(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    TriggerSettings& t = gen.Settings().trigger;
    if (isQuery)
        return WriteNodeChoice(device, HandleAuxPolarity, t.outputPolarity);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    return ReportChange(device, info, [&] {
        t.outputPolarity = choice;
        return gen.ApplyTriggerOutput();
    });
}

int HandleAuxDuration(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    TriggerSettings& t = gen.Settings().trigger;
    if (isQuery)
        return AnswerNumber(device, params, kDuration, t.outputDuration / kMicroseconds);
    double seconds = 0;
    const std::int32_t taken = TakeNumber(params, kDuration, seconds);
    if (taken != 0)
        return taken;
    return ReportChange(device, info, [&] {
        t.outputDuration = seconds * kMicroseconds;
        return gen.ApplyTriggerOutput();
    });
}

int HandleAuxPulsePeriod(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    return HandlePulseTime(params, isQuery, kPeriod, &TriggerSettings::pulsePeriod, device, info);
}

int HandleAuxPulseWidth(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    return HandlePulseTime(params, isQuery, kWidth, &TriggerSettings::pulseWidth, device, info);
}
