#include "SCPI_core/ProgramMessage.h"

#include "SCPI_core/BlockData.h"

std::size_t CountUnits(const char* message, std::size_t length)
{
    std::size_t semicolons = 0;
    bool quoted = false;
    for (std::size_t pos = 0; pos < length; ++pos) {
        pos = SkipBlock(message, pos, length);
        if (pos >= length) {
            break;
        }
        const char c = message[pos];
        if (c == '\n' || c == '\0') {
            break;
        }
        if (IsQuoteChar(c)) {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            ++semicolons;
        }
    }
    return semicolons + 1;
}

std::size_t FindUnitEnd(const char* message, std::size_t start, std::size_t length)
{
    bool quoted = false;
    for (std::size_t pos = start; pos < length; ++pos) {
        pos = SkipBlock(message, pos, length);
        if (pos >= length) {
            break;
        }
        const char c = message[pos];
        if (IsQuoteChar(c)) {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            return pos;
        }
    }
    return length;
}
