#pragma once
// A number parameter of a command: what MINimum, MAXimum and DEFault stand for, and which
// numbers the command can send. The engine hands a keyword over as its index (0, 1, 2), which
// must never be taken for that number.
#include <cstdint>
#include <limits>
#include <vector>

#include "SCPI_core/NumberText.h"
#include "SCPI_core/ParamValue.h"

class IResponseStream;

struct NumberParameter {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // keyword without meaning

    double minimum;
    double maximum;
    double defaultValue;
    bool (*fits)(double value);  // the number can be sent as it is
    NumberKey key;               // how the instrument holds it, for the answer; none: as a double
};

// The first parameter's number, or the value its keyword stands for. 0 with value set; -109
// without a parameter; -224 ("Illegal parameter value") for a keyword without a meaning; -222
// ("Data out of range") for a number that does not fit.
std::int32_t TakeNumber(const std::vector<ParamValue>& params, const NumberParameter& parameter, double& value);

// A numeric query: current, or the value of a keyword given with it (-224 when it has none),
// written as the shortest text that stands for the value held.
std::int32_t AnswerNumber(IResponseStream& stream, const std::vector<ParamValue>& params,
                          const NumberParameter& parameter, double current);
