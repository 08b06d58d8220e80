#pragma once
// A converted value as its parts, so that padding and long runs of zeros go to the sink without
// the whole text being built first: [sign][prefix][zeros][digits][trailing zeros][suffix].
#include <cstddef>
#include <string_view>

#include "visa/format/PrintSink.h"

struct FieldParts {
    char sign = '\0';            // '-', '+', ' ' or none
    std::string_view prefix;     // "0x", "0X", "#H", "#Q", "#B"
    std::size_t zeros = 0;       // zeros a precision asks for ahead of the digits
    std::string_view digits;     // the digits, or the text of a character, string or special value
    std::size_t trailingZeros = 0;  // zeros a long precision asks for beyond the exact digits
    std::string_view suffix;     // an exponent
    bool zeroFill = true;        // the '0' flag fills with zeros after the prefix (numbers only)
};

struct FieldLayout {
    std::size_t width = 0;
    bool leftAlign = false;
    bool zeroPad = false;
};

// Puts the parts padded to the layout's width: spaces ahead, spaces behind (leftAlign), or
// zeros after the sign and prefix (zeroPad, for parts that take it).
FormatStatus PutField(IPrintSink& sink, const FieldParts& parts, const FieldLayout& layout);

// Puts count copies of c.
FormatStatus PutRepeated(IPrintSink& sink, char c, std::size_t count);
