#include "scpi_gen/Handlers/NumericCommand.h"

#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/ResponseFormat.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Model/ModelQuantities.h"

namespace {

constexpr int kMissingParameter = -109;
constexpr int kDataOutOfRange = -222;

}  // namespace

std::int32_t KeywordParameter(const std::vector<ParamValue>& params)
{
    return !params.empty() && params.front().kind == VAL_CHOICE ? static_cast<std::int32_t>(params.front().value)
                                                                 : QueryKeyword::kCurrent;
}

int RunNumericCommand(const NumericCommand& command, std::vector<ParamValue>& params, bool isQuery,
                      CGenericDevice& device, ErrorInfo& info)
{
    if (isQuery) {
        const double value = command.query(KeywordParameter(params));
        WriteNumber(device, command.answer ? command.answer(value) : value, command.key);
        return 0;
    }
    if (params.empty())
        return kMissingParameter;
    double value = 0;
    if (params.front().kind == VAL_CHOICE) {
        value = command.query(KeywordParameter(params));
    } else {
        value = params.front().value;
        // Written so that NaN fails as well.
        if (!(value >= command.lower && value <= command.upper))
            return kDataOutOfRange;
    }
    return ReportResult(command.set(value), device, info);
}
