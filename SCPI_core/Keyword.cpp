#include "SCPI_core/Keyword.h"

bool MatchesKeyword(const char* text, std::size_t length, const char* keyword, std::int32_t shortLength)
{
    if (keyword == nullptr) {
        return false;
    }
    std::size_t equal = 0;
    while (equal < length && keyword[equal] != '\0' && ToLowerAscii(text[equal]) == keyword[equal]) {
        ++equal;
    }
    if (equal != length) {
        return false;
    }
    return (shortLength >= 0 && equal == static_cast<std::size_t>(shortLength)) || keyword[equal] == '\0';
}
