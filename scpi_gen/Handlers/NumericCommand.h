#pragma once
// The pattern every numeric setting command of the generator follows (frequencies, powers,
// pulse times). The set form takes a number within the command's range, or MINimum, MAXimum
// or DEFault standing for exactly what the query with that keyword answers; the query form
// answers the current value, or the keyword's value, as the shortest "%g"-style text that stands
// for the value held.
#include <cstdint>
#include <functional>
#include <vector>

#include "SCPI_core/CommandTree.h"
#include "SCPI_core/NumberText.h"

struct NumericCommand {
    double lower;  // a number outside lower..upper is refused with -222 and changes nothing
    double upper;
    // The value for a QueryKeyword (ModelQuantities.h), in the model's unit.
    std::function<double(std::int32_t keyword)> query;
    // Stores and applies a value in the model's unit; returns the operation's result.
    std::function<std::int32_t(double value)> set;
    // The model's unit into the answer's; none: answered as held.
    std::function<double(double value)> answer;
    // How the answer's value is held (NumberText.h); none: as a double.
    NumberKey key;
};

int RunNumericCommand(const NumericCommand& command, std::vector<ParamValue>& params, bool isQuery,
                      CGenericDevice& device, ErrorInfo& info);

// The index of a keyword given as the first parameter; QueryKeyword::kCurrent when there is
// none.
std::int32_t KeywordParameter(const std::vector<ParamValue>& params);

// Defines the handler name as command(quantity, ...): one handler per quantity of a model, as the
// command tree wants one function per node.
#define QRG_QUANTITY_HANDLER(name, command, quantity)                                                \
    int name(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info) \
    {                                                                                                 \
        return command(quantity, params, isQuery, device, info);                                      \
    }
