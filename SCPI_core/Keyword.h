#pragma once
// Case-insensitive keyword matching in the C locale: SCPI mnemonics and keywords are ASCII,
// and the tables store them in lower case.
#include <cstddef>
#include <cstdint>

inline bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char ToUpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when the text (length bytes) is exactly the keyword's short form (its first
// shortLength characters) or its whole long form, in any mix of case.
bool MatchesKeyword(const char* text, std::size_t length, const char* keyword, std::int32_t shortLength);
