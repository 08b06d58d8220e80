#include "SCPI_core/ProgramMessage.h"

#include "SCPI_core/BlockData.h"

std::size_t FindUnitEnd(const char* message, std::size_t start, std::size_t length, bool& lastUnit)
{
    std::size_t end = length;
    bool quoted = false;
    lastUnit = false;
    WalkBytes(message, start, length, [&](std::size_t pos) {
        switch (message[pos]) {
        case '\n':
        case '\0':
            lastUnit = true;
            break;
        case '"':
        case '\'':
            quoted = !quoted;
            break;
        case ';':
            if (!quoted) {
                end = pos;
                return false;
            }
            break;
        default:
            break;
        }
        return true;
    });
    return end;
}
