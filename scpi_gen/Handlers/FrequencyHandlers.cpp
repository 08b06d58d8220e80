// [SOURce]:FREQuency[:CW|:FIXed], :STARt, :STOP, :CENTer, :SPAN and :MODE.
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumericCommand.h"

namespace {

constexpr int kMissingParameter = -109;
constexpr std::int32_t kCwChoice = 0;  // CW, FIXed, SWEep, LIST

int FrequencyCommand(std::int32_t quantity, std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device,
                     ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    const CommandLimits& limits = gen.Limits();
    const bool span = quantity == FrequencyQuantity::kSpan;
    const NumericCommand command{
        span ? 0 : limits.minFrequency,
        span ? limits.maxFrequency - limits.minFrequency : limits.maxFrequency,
        [&gen, quantity](std::int32_t keyword) { return gen.QueryFrequency(quantity, keyword); },
        [&gen, quantity](double value) { return gen.SetFrequencyParameter(value, quantity); },
        nullptr,
        nullptr,  // whole hertz once sent, and always an exact double
    };
    return RunNumericCommand(command, params, isQuery, device, info);
}

}  // namespace

QRG_QUANTITY_HANDLER(HandleFrequencyCw, FrequencyCommand, FrequencyQuantity::kCw)
QRG_QUANTITY_HANDLER(HandleFrequencyStart, FrequencyCommand, FrequencyQuantity::kStart)
QRG_QUANTITY_HANDLER(HandleFrequencyStop, FrequencyCommand, FrequencyQuantity::kStop)
QRG_QUANTITY_HANDLER(HandleFrequencyCenter, FrequencyCommand, FrequencyQuantity::kCenter)
QRG_QUANTITY_HANDLER(HandleFrequencySpan, FrequencyCommand, FrequencyQuantity::kSpan)

int HandleFrequencyMode(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return WriteNodeChoice(device, HandleFrequencyMode, gen.Settings().frequencyMode);
    const std::int32_t choice = KeywordParameter(params);
    if (choice < kCwChoice)
        return kMissingParameter;
    // The choice indexes of FIXed, SWEep and LIST are the mode numbers; CW is FIXed. The mode
    // stays stored when sending fails.
    gen.Settings().frequencyMode = choice == kCwChoice ? SettingMode::kFixed : choice;
    return ReportResult(gen.CommitFrequency(), device, info);
}
