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

// Formats value as the C format "%g" does in the C locale. buffer holds kNumberTextSize
// bytes; returns the length written (no terminating NUL).
constexpr std::size_t kNumberTextSize = 32;
std::size_t FormatNumber(double value, char* buffer);
