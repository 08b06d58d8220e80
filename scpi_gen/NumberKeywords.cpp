#include "scpi_gen/NumberKeywords.h"

#include <cmath>

#include "SCPI_core/ResponseFormat.h"

namespace {

constexpr std::int32_t kMissingParameter = -109;
constexpr std::int32_t kIllegalValue = -224;

}  // namespace

std::int32_t TakeNumber(const std::vector<ParamValue>& params, const NumberKeywords& keywords, double& value)
{
    if (params.empty())
        return kMissingParameter;
    const ParamValue& p = params.front();
    if (p.kind != VAL_CHOICE) {
        value = p.value;
        return 0;
    }
    const double meanings[] = {keywords.minimum, keywords.maximum, keywords.defaultValue};
    const double index = p.value;
    if (!(index >= 0 && index < 3) || std::isnan(meanings[static_cast<int>(index)]))
        return kIllegalValue;
    value = meanings[static_cast<int>(index)];
    return 0;
}

std::int32_t AnswerNumber(IResponseStream& stream, const std::vector<ParamValue>& params,
                          const NumberKeywords& keywords, double current)
{
    double value = current;
    if (!params.empty() && params.front().kind == VAL_CHOICE) {
        const std::int32_t result = TakeNumber(params, keywords, value);
        if (result != 0)
            return result;
    }
    WriteNumber(stream, value);
    return 0;
}
