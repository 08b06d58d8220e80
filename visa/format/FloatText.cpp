#include "visa/format/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "visa/format/IntegerText.h"

namespace {

// Beyond these a double has no more nonzero digits: a longer precision only adds zeros, which
// go to the sink as trailing zeros instead of through the scratch.
constexpr int kExactFixedDigits = 1100;       // after the point (2^-1074 has 1,074)
constexpr int kExactSignificantDigits = 800;  // significant (no double has more than 767)

std::size_t WriteChars(char* scratch, double magnitude, std::chars_format format, int precision)
{
    const std::to_chars_result result = std::to_chars(scratch, scratch + kFloatScratch, magnitude, format, precision);
    return static_cast<std::size_t>(result.ptr - scratch);
}

void Fixed(FieldParts& parts, double magnitude, int precision, bool alternate, char* scratch)
{
    const int exact = std::min(precision, kExactFixedDigits);
    std::size_t length = WriteChars(scratch, magnitude, std::chars_format::fixed, exact);
    if (alternate && precision == 0)
        scratch[length++] = '.';
    parts.digits = {scratch, length};
    parts.trailingZeros = static_cast<std::size_t>(precision - exact);
}

// Returns the exponent written.
int Scientific(FieldParts& parts, double magnitude, int precision, bool upper, bool alternate, char* scratch)
{
    const int exact = std::min(precision, kExactSignificantDigits);
    std::size_t length = WriteChars(scratch, magnitude, std::chars_format::scientific, exact);
    std::size_t e = static_cast<std::size_t>(std::find(scratch, scratch + length, 'e') - scratch);
    if (alternate && precision == 0) {  // "1.e+05"
        std::memmove(scratch + e + 1, scratch + e, length - e);
        scratch[e++] = '.';
        ++length;
    }
    if (upper)
        scratch[e] = 'E';
    parts.digits = {scratch, e};
    parts.suffix = {scratch + e, length - e};
    parts.trailingZeros = static_cast<std::size_t>(precision - exact);
    const bool negative = scratch[e + 1] == '-';
    int exponent = 0;
    for (std::size_t i = e + 2; i < length; ++i)
        exponent = exponent * 10 + (scratch[i] - '0');
    return negative ? -exponent : exponent;
}

// %g without '#': no zeros at the end of the fraction, and no point without a fraction.
void DropTrailingZeros(FieldParts& parts)
{
    std::string_view digits = parts.digits;
    parts.trailingZeros = 0;
    if (digits.find('.') == std::string_view::npos)
        return;
    while (digits.back() == '0')
        digits.remove_suffix(1);
    if (digits.back() == '.')
        digits.remove_suffix(1);
    parts.digits = digits;
}

void General(FieldParts& parts, double magnitude, int precision, bool upper, bool alternate, char* scratch)
{
    const int significant = precision == 0 ? 1 : precision;
    // The exponent the value has once rounded to its significant digits decides the form.
    const int exponent = magnitude == 0.0 ? 0 : Scientific(parts, magnitude, significant - 1, upper, false, scratch);
    if (exponent < significant && exponent >= -4) {
        parts.suffix = {};
        Fixed(parts, magnitude, significant - 1 - exponent, alternate, scratch);
    } else {
        Scientific(parts, magnitude, significant - 1, upper, alternate, scratch);
    }
    if (!alternate)
        DropTrailingZeros(parts);
}

}  // namespace

FieldParts FloatParts(const Conversion& conversion, char code, double value, int precision, char* scratch)
{
    FieldParts parts;
    parts.sign = SignFor(std::signbit(value), conversion);
    const bool upper = code == 'E' || code == 'G';
    if (!std::isfinite(value)) {
        parts.digits = std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        parts.zeroFill = false;
        return parts;
    }
    const double magnitude = std::fabs(value);
    const int digits = precision < 0 ? 6 : precision;
    if (code == 'f')
        Fixed(parts, magnitude, digits, conversion.alternate, scratch);
    else if (code == 'e' || code == 'E')
        Scientific(parts, magnitude, digits, upper, conversion.alternate, scratch);
    else
        General(parts, magnitude, digits, upper, conversion.alternate, scratch);
    return parts;
}
