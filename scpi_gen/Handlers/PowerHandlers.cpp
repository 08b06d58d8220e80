// [SOURce]:POWer[:LEVel][:IMMediate][:AMPLitude], :STARt, :STOP, :CENTer, :SPAN, :MODE,
// :ATTenuation:MODE, and the fixed states :ALC[:STATe], :ATTenuation and :ATTenuation:AUTO.
// Powers are taken in dBm whatever the power unit; answers are given in it.
#include <cstring>

#include "scpi_gen/Handlers/BooleanAnswer.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Device.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumericCommand.h"

namespace {

constexpr int kMissingParameter = -109;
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
    const CommandLimits& limits = gen.Limits();
    const bool span = quantity == PowerQuantity::kSpan;
    const NumericCommand command{
        span ? 0 : limits.minPower,
        span ? limits.maxPower - limits.minPower : limits.maxPower,
        [&gen, quantity](std::int32_t keyword) { return gen.QueryPower(quantity, keyword); },
        [&gen, quantity](double value) { return gen.SetPowerParameter(value, quantity); },
        // A span is converted like a power, so in W it answers the power its dB value names.
        [&gen](double value) { return gen.ConvertPower(value); },
        gen.PowerAnswerKey(),
    };
    return RunNumericCommand(command, params, isQuery, device, info);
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
    const std::int32_t choice = KeywordParameter(params);
    if (choice < kCwChoice)
        return kMissingParameter;
    if (choice == kCwChoice)
        return kParameterNotAllowed;
    // FIXed, SWEep and LIST are the mode numbers. The mode stays stored when sending fails
    // (a power list that does not fit the frequency sweep or list gives -226, nothing sent).
    gen.Settings().powerMode = choice;
    return ReportResult(gen.CommitPower(), device, info);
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
    const std::int32_t choice = KeywordParameter(params);
    if (choice < 0)
        return kMissingParameter;
    s.outputMode = choice + kFirstOutputMode;
    gen.HaltRunThread();
    const std::int32_t result = gen.CommitPower();
    if (!IsFailedResult(result))
        gen.ResumeRunThread();
    return ReportResult(result, device, info);
}

int HandlePowerAlc(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo&)
{
    // The level control is always on: only ON (or 1, or nothing) is accepted.
    if (isQuery)
        return WriteBoolean(device, true, KeywordCase::kLower);
    const std::int32_t choice = KeywordParameter(params);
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
