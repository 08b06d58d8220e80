// [SOURce]:FREQuency[:CW|:FIXed], :STARt, :STOP, :CENTer, :SPAN and :MODE.
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumberParameter.h"

namespace {

constexpr std::int32_t kCwChoice = 0;  // CW, FIXed, SWEep, LIST

int FrequencyCommand(std::int32_t quantity, std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device,
                     ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    const auto hertz = [&gen, quantity](std::int32_t keyword) { return gen.QueryFrequency(quantity, keyword); };
    // Answered as held: whole hertz once sent, and always an exact double.
    if (isQuery)
        return AnswerNumber(device, params, KeywordsOf(hertz), hertz(QueryKeyword::kCurrent));
    const CommandLimits& limits = gen.Limits();
    const NumberParameter parameter = QuantityParameter(quantity, hertz, limits.minFrequency, limits.maxFrequency);
    double value = 0;
    if (const std::int32_t taken = TakeNumber(params, parameter, value); taken != 0)
        return taken;
    return ReportChange(device, info, [&] { return gen.SetFrequencyParameter(value, quantity); });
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
    const std::int32_t choice = ChoiceOf(params);
    if (choice < kCwChoice)
        return kMissingParameter;
    // The choice indexes of FIXed, SWEep and LIST are the mode numbers; CW is FIXed. When sending
    // fails the mode goes back with the rest: the instrument still works in the old one.
    return ReportChange(device, info, [&] {
        gen.Settings().frequencyMode = choice == kCwChoice ? SettingMode::kFixed : choice;
        return gen.CommitFrequency();
    });
}
