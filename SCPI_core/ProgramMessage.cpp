#include "SCPI_core/ProgramMessage.h"

#include <cstring>

#include "SCPI_core/BlockData.h"

std::size_t FindUnitEnd(const char* message, std::size_t start, std::size_t length, bool& lastUnit)
{
    // Up to the next semicolon, a unit without quotes or blocks is cut there by the walk too.
    const void* semicolon = std::memchr(message + start, ';', length - start);
    const std::size_t next =
        semicolon == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(semicolon) - message);
    if (IsPlainText(message + start, next - start)) {
        lastUnit = std::memchr(message + start, '\n', next - start) != nullptr ||
                   std::memchr(message + start, '\0', next - start) != nullptr;
        return next;
    }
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
