#pragma once
// A number parameter of a command: what MINimum, MAXimum and DEFault stand for, which numbers
// the command takes, and how its answer is held. Every numeric setting command of the generator
// goes through it. The engine hands a keyword over as its index (0, 1, 2), which must never be
// taken for that number.
#include <cstdint>
#include <limits>
#include <vector>

#include "SCPI_core/CommandTree.h"
#include "SCPI_core/NumberText.h"
#include "SCPI_core/ParamValue.h"
#include "scpi_gen/Model/ModelQuantities.h"

class IResponseStream;

struct NumberParameter {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // keyword without meaning

    // What the keywords stand for, in the model's unit; kNone: the keyword is refused.
    double minimum;
    double maximum;
    double defaultValue;
    bool (*fits)(double value) = nullptr;  // the number can be sent as it is; none: any number
    NumberKey key = nullptr;               // how the instrument holds it, for the answer; none: as a double
    // A number given as such (not a keyword) must lie within lower..upper.
    double lower = -std::numeric_limits<double>::infinity();
    double upper = std::numeric_limits<double>::infinity();
};

// A parameter whose keywords stand for what value(keyword) gives for each QueryKeyword, as the
// frequency and power models answer them.
template <typename Value>
NumberParameter KeywordsOf(const Value& value)
{
    return {value(QueryKeyword::kMinimum), value(QueryKeyword::kMaximum), value(QueryKeyword::kDefault)};
}

// The set form's parameter of a quantity the frequency and the power models share (CW, start,
// stop, center, span): keywords as KeywordsOf(value), numbers within low..high, a span within
// 0..high - low.
template <typename Value>
NumberParameter QuantityParameter(std::int32_t quantity, const Value& value, double low, double high)
{
    static_assert(FrequencyQuantity::kSpan == PowerQuantity::kSpan, "both models number the span alike");
    NumberParameter parameter = KeywordsOf(value);
    const bool span = quantity == FrequencyQuantity::kSpan;
    parameter.lower = span ? 0 : low;
    parameter.upper = span ? high - low : high;
    return parameter;
}

// The first parameter's number, or the value its keyword stands for. 0 with value set; -109
// without a parameter; -224 ("Illegal parameter value") for a keyword without a meaning; -222
// ("Data out of range") for a number outside lower..upper or one that does not fit.
std::int32_t TakeNumber(const std::vector<ParamValue>& params, const NumberParameter& parameter, double& value);

// A numeric query: current, or the value of a keyword given with it (-224 when it has none),
// written as the shortest text that stands for the value held.
std::int32_t AnswerNumber(IResponseStream& stream, const std::vector<ParamValue>& params,
                          const NumberParameter& parameter, double current);

// Defines the handler name as command(quantity, ...): one handler per quantity of a model, as the
// command tree wants one function per node.
#define QRG_QUANTITY_HANDLER(name, command, quantity)                                                \
    int name(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info) \
    {                                                                                                 \
        return command(quantity, params, isQuery, device, info);                                      \
    }
