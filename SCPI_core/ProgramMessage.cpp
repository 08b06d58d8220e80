#include "SCPI_core/ProgramMessage.h"

#include "SCPI_core/BlockData.h"

std::size_t CountUnits(const char* message, std::size_t length)
{
    std::size_t semicolons = 0;
    bool quoted = false;
    WalkBytes(message, 0, length, [&](std::size_t pos) {
        const char c = message[pos];
        if (c == '\n' || c == '\0') {
            return false;
        }
        if (IsQuoteChar(c)) {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            ++semicolons;
        }
        return true;
    });
    return semicolons + 1;
}

std::size_t FindUnitEnd(const char* message, std::size_t start, std::size_t length)
{
    std::size_t end = length;
    bool quoted = false;
    WalkBytes(message, start, length, [&](std::size_t pos) {
        const char c = message[pos];
        if (IsQuoteChar(c)) {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            end = pos;
            return false;
        }
        return true;
    });
    return end;
}
