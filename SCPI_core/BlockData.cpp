#include "SCPI_core/BlockData.h"

#include <cstring>

std::size_t BlockLengthAt(const char* text, std::size_t pos, std::size_t end)
{
    if (end - pos < 2 || text[pos] != '#' || text[pos + 1] < '1' || text[pos + 1] > '9') {
        return 0;
    }
    const std::size_t digits = static_cast<std::size_t>(text[pos + 1] - '0');
    if (end - pos - 2 < digits) {
        return 0;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[pos + 2 + i];
        if (c < '0' || c > '9') {
            return 0;
        }
        count = count * 10 + static_cast<std::size_t>(c - '0');
    }
    return 2 + digits + count;
}

bool IsPlainText(const char* text, std::size_t length)
{
    return std::memchr(text, '"', length) == nullptr && std::memchr(text, '\'', length) == nullptr &&
           std::memchr(text, '#', length) == nullptr;
}
