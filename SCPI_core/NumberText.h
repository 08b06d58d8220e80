#pragma once
// Conversions between numbers and text that always follow the C locale, whatever locale the
// host application has set: SCPI numbers use '.' as the decimal point on every machine.
#include <cstddef>
#include <cstdint>

// Converts a decimal number at the start of [begin, end): leading white space, an optional
// sign, digits with an optional decimal point, an optional exponent. Returns the end of the
// converted part, or begin when nothing could be converted. Never reads at or beyond end.
// Infinity, NaN and hexadecimal forms are not numbers here, so they never reach a handler.
// A magnitude beyond the double range gives infinity, one below it zero.
const char* ParseNumber(const char* begin, const char* end, double& value);

// Reads a decimal integer at the start of [begin, end) as atoi does (leading white space, a
// sign, digits up to the first other character; 0 when there are none), saturating at the
// limits of the 32-bit range instead of overflowing.
std::int32_t ParseInteger(const char* begin, const char* end);

// Which held value a number stands for: two numbers stand for the same value when their keys
// are equal. A value held in a fixed-point encoding has the encoded number as its key (so that
// -12.34 and -12.339996337890625 are one power at 1/65536 dB); a value held as a double needs
// no key, as it stands only for itself.
using NumberKey = double (*)(double value);

// Formats value as an answer, in the style of the C format "%g" in the C locale: the decimal
// with the fewest significant digits (at most 17) that stands for the same held value, written
// with "%g"'s precision of six digits or, for a longer decimal, with all of its digits
// (trailing zeros dropped, exponent form for exponents below -4 or from the precision up).
// Without key the text reads back as the very same double. A value that "%g" writes exactly
// keeps the text of "%g" ("2e+09", "-12.34", "1e-06"), as do infinities and NaN. buffer holds
// kNumberTextSize bytes; returns the length written (no terminating NUL).
constexpr std::size_t kNumberTextSize = 32;
std::size_t FormatNumber(double value, char* buffer, NumberKey key = nullptr);
