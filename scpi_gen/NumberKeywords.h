#pragma once
// What MINimum, MAXimum and DEFault stand for in a command with a number parameter. The engine
// hands a keyword over as its index (0, 1, 2), which must never be taken for that number.
#include <cstdint>
#include <limits>
#include <vector>

#include "SCPI_core/ParamValue.h"

class IResponseStream;

struct NumberKeywords {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // no meaning here

    double minimum;
    double maximum;
    double defaultValue;
};

// The first parameter's number, or the value its keyword stands for. 0 with value set; -224
// ("Illegal parameter value") for a keyword without a meaning; -109 when there is no parameter.
std::int32_t TakeNumber(const std::vector<ParamValue>& params, const NumberKeywords& keywords, double& value);

// A numeric query: current, or the value of a keyword given with it (-224 when it has none).
std::int32_t AnswerNumber(IResponseStream& stream, const std::vector<ParamValue>& params,
                          const NumberKeywords& keywords, double current);
