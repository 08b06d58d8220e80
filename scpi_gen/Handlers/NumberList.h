#pragma once
// Commands whose parameter is a list of numbers: the values as the engine decoded them, and the
// answer that lists them again.
#include <vector>

#include "SCPI_core/NumberText.h"
#include "SCPI_core/ParamValue.h"

class IResponseStream;

// The values of all parameters, in order (each already scaled by its unit).
std::vector<double> NumbersOf(const std::vector<ParamValue>& params);

// Writes the values as WriteNumber does (held as key says), joined by "," without spaces, in
// one Write (empty text for no values).
void WriteNumberList(IResponseStream& stream, const std::vector<double>& values, NumberKey key = nullptr);
