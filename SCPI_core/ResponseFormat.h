#pragma once
// Helpers with which query handlers write their answers.
#include <cstdint>

#include "SCPI_core/CommandTree.h"
#include "SCPI_core/NumberText.h"

class IResponseStream;

// Writes choice choiceIndex of parameter specIndex of syntax (a choice or number parameter) with its
// short form in upper case and the rest in lower case ("immediate", short length 3:
// IMMediate); a keyword without a short form is written all in upper case. Returns 0, or
// -310 without writing when the indices do not name a choice.
std::int32_t WriteChoice(IResponseStream& stream, const CommandSyntax& syntax, std::int32_t choiceIndex,
                         std::int32_t specIndex);

// Writes value as FormatNumber does: the shortest text in the style of "%g" that stands for the
// value held (key: how it is held; none: as a double).
void WriteNumber(IResponseStream& stream, double value, NumberKey key = nullptr);

// Writes value in decimal digits, without sign or leading zeros (register contents).
void WriteUnsigned(IResponseStream& stream, std::uint32_t value);
