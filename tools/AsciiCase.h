#pragma once
// Upper case for the tools' texts: SCPI headers, keywords, suffixes and resource names are
// ASCII, and the user's locale must not change them.
#include <string>

#include "SCPI_core/Keyword.h"

inline std::string UpperAscii(std::string text)
{
    for (char& c : text) {
        c = ToUpperAscii(c);
    }
    return text;
}
