#include "visa/format/IntegerText.h"

IntegerValue SignedValue(long long value)
{
    const bool negative = value < 0;
    const auto bits = static_cast<std::uint64_t>(value);
    return {negative, negative ? 0 - bits : bits};
}

std::string_view WriteDigits(std::uint64_t magnitude, unsigned base, bool upper, char* scratch)
{
    const char* const letters = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char* p = scratch + kIntegerScratch;
    do {
        *--p = letters[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    return {p, static_cast<std::size_t>(scratch + kIntegerScratch - p)};
}

char SignFor(bool negative, const Conversion& conversion)
{
    if (negative)
        return '-';
    return conversion.plusSign ? '+' : conversion.spaceSign ? ' ' : '\0';
}

FieldParts IntegerParts(const Conversion& conversion, int precision, IntegerValue value, char* scratch)
{
    const char code = conversion.code;
    const unsigned base = code == 'o' ? 8 : (code == 'x' || code == 'X') ? 16 : 10;
    FieldParts parts;
    if (code == 'd' || code == 'i')
        parts.sign = SignFor(value.negative, conversion);
    if (value.magnitude != 0 || precision != 0)
        parts.digits = WriteDigits(value.magnitude, base, code == 'X', scratch);
    if (precision > 0 && static_cast<std::size_t>(precision) > parts.digits.size())
        parts.zeros = static_cast<std::size_t>(precision) - parts.digits.size();
    if (conversion.alternate && base == 8 && parts.zeros == 0 && (parts.digits.empty() || parts.digits[0] != '0'))
        parts.zeros = 1;
    if (conversion.alternate && base == 16 && value.magnitude != 0)
        parts.prefix = code == 'X' ? "0X" : "0x";
    parts.zeroFill = precision < 0;  // C: a precision makes the '0' flag pad with spaces
    return parts;
}
