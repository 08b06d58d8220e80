#pragma once
// Integers as text: digits in a base, and the C integer conversions (d i u o x X) as field parts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "visa/format/FieldText.h"
#include "visa/format/FormatDirective.h"

// An integer as sign and magnitude, so that every size, signed or not, is one type.
struct IntegerValue {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

IntegerValue SignedValue(long long value);

constexpr std::size_t kIntegerScratch = 64;  // 64 binary digits

// Writes magnitude in base (2, 8, 10 or 16, hexadecimal letters in upper case when upper) into
// scratch (kIntegerScratch bytes) and returns the digits; "0" for zero.
std::string_view WriteDigits(std::uint64_t magnitude, unsigned base, bool upper, char* scratch);

// The sign a number is written with: '-' when negative, else '+' or ' ' when the flags ask.
char SignFor(bool negative, const Conversion& conversion);

// The parts of conversion's C integer form of value, with precision (< 0 when none) as the
// least number of digits; scratch holds kIntegerScratch bytes.
FieldParts IntegerParts(const Conversion& conversion, int precision, IntegerValue value, char* scratch);
