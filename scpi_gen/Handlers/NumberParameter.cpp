#include "scpi_gen/Handlers/NumberParameter.h"

#include <cmath>

#include "SCPI_core/ResponseFormat.h"

namespace {

constexpr std::int32_t kMissingParameter = -109;
constexpr std::int32_t kOutOfRange = -222;
constexpr std::int32_t kIllegalValue = -224;

// The value keyword index stands for; false when it has none.
bool KeywordValue(const NumberParameter& parameter, double index, double& value)
{
    const double meanings[] = {parameter.minimum, parameter.maximum, parameter.defaultValue};
    if (!(index >= 0 && index < 3) || std::isnan(meanings[static_cast<int>(index)]))
        return false;
    value = meanings[static_cast<int>(index)];
    return true;
}

}  // namespace

std::int32_t TakeNumber(const std::vector<ParamValue>& params, const NumberParameter& parameter, double& value)
{
    if (params.empty())
        return kMissingParameter;
    const ParamValue& p = params.front();
    double taken = p.value;
    if (p.kind == VAL_CHOICE) {
        if (!KeywordValue(parameter, p.value, taken))
            return kIllegalValue;
    } else if (!(taken >= parameter.lower && taken <= parameter.upper)) {  // written so that NaN fails as well
        return kOutOfRange;
    }
    if (parameter.fits != nullptr && !parameter.fits(taken))
        return kOutOfRange;
    value = taken;
    return 0;
}

std::int32_t AnswerNumber(IResponseStream& stream, const std::vector<ParamValue>& params,
                          const NumberParameter& parameter, double current)
{
    double value = current;
    if (!params.empty() && params.front().kind == VAL_CHOICE && !KeywordValue(parameter, params.front().value, value))
        return kIllegalValue;
    WriteNumber(stream, value, parameter.key);
    return 0;
}
