// [SOURce]:POWer[:LEVel][:IMMediate][:AMPLitude], :STARt, :STOP, :CENTer, :SPAN, :MODE,
// :ATTenuation:MODE, and the fixed states :ALC[:STATe], :ATTenuation and :ATTenuation:AUTO.
// Powers are taken as PowerLevel.h says (the span in dB); answers are given in the power unit.
#include <cstring>

#include "scpi_gen/Device.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Handlers/BooleanAnswer.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumberParameter.h"
#include "scpi_gen/Handlers/PowerLevel.h"

namespace {

constexpr int kParameterNotAllowed = -108;
constexpr int kUndefinedHeader = -113;
constexpr int kIllegalParameterValue = -224;
constexpr std::int32_t kCwChoice = 0;          // CW, FIXed, SWEep, LIST
constexpr std::int32_t kFirstOutputMode = 2;   // DISTortion; VSWR, OPTimal, SAVing follow
constexpr std::int32_t kOutputModeCount = 4;

int PowerCommand(std::int32_t quantity, std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device,
                 ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    const auto dbm = [&gen, quantity](std::int32_t keyword) { return gen.QueryPower(quantity, keyword); };
    if (isQuery) {
        // In the power unit; a span is converted like a power, so in W it answers the power its
        // dB value names.
        const auto answered = [&gen, &dbm](std::int32_t keyword) { return gen.ConvertPower(dbm(keyword)); };
        NumberParameter answer = KeywordsOf(answered);
        answer.key = gen.PowerAnswerKey();
        return AnswerNumber(device, params, answer, answered(QueryKeyword::kCurrent));
    }
    if (quantity != PowerQuantity::kSpan) {
        if (const std::int32_t levels = PowerLevelsInDbm(params, device); levels != 0)
            return levels;
    }
    const CommandLimits& limits = gen.Limits();
    const NumberParameter parameter = QuantityParameter(quantity, dbm, limits.minPower, limits.maxPower);
    double value = 0;
    if (const std::int32_t taken = TakeNumber(params, parameter, value); taken != 0)
        return taken;
    return ReportChange(device, info, [&] { return gen.SetPowerParameter(value, quantity); });
}

int WriteText(CGenericDevice& device, const char* text)
{
    device.Write(text, std::strlen(text));
    return 0;
}

}  // namespace

QRG_QUANTITY_HANDLER(HandlePowerLevel, PowerCommand, PowerQuantity::kCw)
QRG_QUANTITY_HANDLER(HandlePowerStart, PowerCommand, PowerQuantity::kStart)
QRG_QUANTITY_HANDLER(HandlePowerStop, PowerCommand, PowerQuantity::kStop)
QRG_QUANTITY_HANDLER(HandlePowerCenter, PowerCommand, PowerQuantity::kCenter)
QRG_QUANTITY_HANDLER(HandlePowerSpan, PowerCommand, PowerQuantity::kSpan)

int HandlePowerMode(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return WriteNodeChoice(device, HandlePowerMode, gen.Settings().powerMode);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < kCwChoice)
        return kMissingParameter;
    if (choice == kCwChoice)
        return kParameterNotAllowed;
    // FIXed, SWEep and LIST are the mode numbers. When sending fails (also a power list that does
    // not fit the frequency sweep or list: -226, nothing sent) the mode goes back with the rest.
    return ReportChange(device, info, [&] {
        gen.Settings().powerMode = choice;
        return gen.CommitPower();
    });
}

int HandlePowerAttenuationMode(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    GeneratorSettings& s = gen.Settings();
    if (isQuery) {
        // Output mode 0 (after start-up) and unknown modes are answered as DISTortion.
        const std::int32_t index = s.outputMode - kFirstOutputMode;
        return WriteNodeChoice(device, HandlePowerAttenuationMode, index >= 0 && index < kOutputModeCount ? index : 0);
    }
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    return ReportChange(device, info, [&] {
        s.outputMode = choice + kFirstOutputMode;
        gen.HaltRunThread();
        const std::int32_t result = gen.CommitPower();
        if (!IsFailedResult(result))
            gen.ResumeRunThread();
        return result;
    });
}

int HandlePowerAlc(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo&)
{
    // The level control is always on: only ON (or 1, or nothing) is accepted.
    if (isQuery)
        return WriteBoolean(device, true, KeywordCase::kLower);
    const std::int32_t choice = ChoiceOf(params);
    constexpr std::int32_t kOff = 0;
    constexpr std::int32_t kZero = 2;
    return choice == kOff || choice == kZero ? kIllegalParameterValue : 0;
}

int HandlePowerAttenuation(std::vector<ParamValue>&, bool isQuery, CGenericDevice& device, ErrorInfo&)
{
    return isQuery ? WriteText(device, "0") : kUndefinedHeader;
}

int HandlePowerAttenuationAuto(std::vector<ParamValue>&, bool isQuery, CGenericDevice& device, ErrorInfo&)
{
    return isQuery ? WriteBoolean(device, false, KeywordCase::kLower) : kUndefinedHeader;
}
