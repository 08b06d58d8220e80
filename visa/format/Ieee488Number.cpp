#include "visa/format/Ieee488Number.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "visa/format/FloatText.h"
#include "visa/format/IntegerText.h"

namespace {

bool IsNonDecimal(NumberForm form)
{
    return form == NumberForm::kHex || form == NumberForm::kOctal || form == NumberForm::kBinary;
}

FieldParts NonDecimalParts(NumberForm form, int precision, std::uint64_t pattern, char* scratch)
{
    FieldParts parts;
    const unsigned base = form == NumberForm::kHex ? 16 : form == NumberForm::kOctal ? 8 : 2;
    parts.prefix = form == NumberForm::kHex ? "#H" : form == NumberForm::kOctal ? "#Q" : "#B";
    parts.digits = WriteDigits(pattern, base, true, scratch);
    if (precision > 0 && static_cast<std::size_t>(precision) > parts.digits.size())
        parts.zeros = static_cast<std::size_t>(precision) - parts.digits.size();
    return parts;
}

// The nearest integer, halves to even as %.0f rounds them, held to the 64-bit range.
long long RoundToInteger(double value)
{
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (whole >= kLimit)
        return std::numeric_limits<long long>::max();
    if (whole < -kLimit)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(whole);
}

}  // namespace

FieldParts Ieee488IntegerParts(const Conversion& conversion, int precision, long long value, unsigned bits,
                               char* scratch)
{
    const NumberForm form = conversion.form;
    if (IsNonDecimal(form)) {
        const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
        return NonDecimalParts(form, precision, static_cast<std::uint64_t>(value) & mask, scratch);
    }
    if (form == NumberForm::kNr3)
        return FloatParts(conversion, 'E', static_cast<double>(value), precision, scratch);
    const IntegerValue integer = SignedValue(value);
    if (form == NumberForm::kNr1)
        return IntegerParts(conversion, precision, integer, scratch);
    FieldParts parts;  // NR2: the digits, a point, and the precision's zeros
    parts.sign = SignFor(integer.negative, conversion);
    const std::string_view digits = WriteDigits(integer.magnitude, 10, false, scratch + kIntegerScratch);
    std::memcpy(scratch, digits.data(), digits.size());
    scratch[digits.size()] = '.';
    parts.digits = {scratch, digits.size() + 1};
    parts.trailingZeros = precision < 0 ? 6 : precision == 0 ? 1 : static_cast<std::size_t>(precision);
    return parts;
}

FieldParts Ieee488FloatParts(const Conversion& conversion, int precision, double value, char* scratch)
{
    const NumberForm form = conversion.form;
    if (!std::isfinite(value)) {
        FieldParts parts;
        parts.sign = SignFor(value < 0, conversion);
        parts.digits = std::isnan(value) ? "9.91E+37" : "9.9E+37";
        parts.zeroFill = false;
        return parts;
    }
    if (IsNonDecimal(form))
        return NonDecimalParts(form, precision, static_cast<std::uint64_t>(RoundToInteger(value)), scratch);
    if (form == NumberForm::kNr3)
        return FloatParts(conversion, 'E', value, precision, scratch);
    Conversion plain = conversion;
    plain.alternate = false;  // NR1 has no point
    if (form == NumberForm::kNr1)
        return FloatParts(plain, 'f', value, 0, scratch);
    return FloatParts(conversion, 'f', value, precision < 0 ? 6 : precision == 0 ? 1 : precision, scratch);
}
