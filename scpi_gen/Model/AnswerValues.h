#pragma once
// Whether an answer to a parameter request can be read back value by value.
#include <cstddef>

#include "scpi_gen/Driver/PacketHeader.h"
#include "scpi_gen/Driver/PacketTypes/DevCommand.h"
#include "scpi_gen/Driver/ValueCodec.h"

// The answer carries the whole value area in the layout we sent (values of size bytes); only
// then are its values read, so a short or reformatted answer never reads as zeros.
inline bool AnswerHoldsValues(const CDevCommand& answer, const PacketHeader& sent, std::size_t values, unsigned size)
{
    return answer.GetHeader().format == sent.format && answer.GetDataSize() >= kFirstValueOffset + values * size;
}
