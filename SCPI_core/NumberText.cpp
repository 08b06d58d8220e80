#include "SCPI_core/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// White space as the C library's conversions skip it in the C locale.
bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// For a number the conversion found out of range: true when its magnitude is at least 1
// (so it overflowed), false when it is below 1 (so it underflowed).
bool IsLarge(const char* p, const char* end)
{
    long magnitude = 0;  // n such that the mantissa lies in [10^(n-1), 10^n)
    while (p < end && *p == '0') {
        ++p;
    }
    for (; p < end && IsDigit(*p); ++p) {
        ++magnitude;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && IsDigit(*p); ++p) {
            if (magnitude > 0 || *p != '0') {
                break;
            }
            --magnitude;
        }
        while (p < end && IsDigit(*p)) {
            ++p;
        }
    }
    long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) {
            ++p;
        }
        for (; p < end && IsDigit(*p); ++p) {
            if (exponent < 1000000000L) {  // far beyond any mantissa a message can hold
                exponent = exponent * 10 + (*p - '0');
            }
        }
        exponent = negative ? -exponent : exponent;
    }
    return magnitude + exponent > 0;
}

// Steps over leading white space and a sign, as the C library's conversions do.
const char* SkipSpaceAndSign(const char* p, const char* end, bool& negative)
{
    while (p < end && IsCSpace(*p)) {
        ++p;
    }
    negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) {
        ++p;
    }
    return p;
}

// Clinger's fast path, for the plain decimals that long lists are made of: without an
// exponent and with at most 15 digits, the digits are an exact double and so is the power of
// ten, and one correctly rounded division gives the very double the full conversion gives.
// Returns the end of the number, or nullptr when it needs the full conversion.
const char* ParseShortDecimal(const char* p, const char* end, double& magnitude)
{
    constexpr int kMaxDigits = 15;
    static constexpr double kPowersOfTen[kMaxDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (FLT_EVAL_METHOD != 0) {
        return nullptr;  // wider intermediate results would round twice
    }
    std::uint64_t digits = 0;  // wraps harmlessly for more than kMaxDigits, which are refused
    const char* const first = p;
    for (; p < end && IsDigit(*p); ++p) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    std::ptrdiff_t count = p - first;
    std::ptrdiff_t fraction = 0;
    if (p < end && *p == '.') {
        const char* const point = p++;
        for (; p < end && IsDigit(*p); ++p) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        fraction = p - point - 1;
        count += fraction;
    }
    if (count == 0 || count > kMaxDigits || (p < end && (*p == 'e' || *p == 'E'))) {
        return nullptr;
    }
    magnitude = static_cast<double>(digits) / kPowersOfTen[fraction];
    return p;
}

constexpr int kPercentGDigits = 6;    // the precision of "%g"
constexpr int kRoundTripDigits = 17;  // every double reads back exactly from this many

// value as std::to_chars writes it in format with precision into buffer (kNumberTextSize bytes).
std::size_t WriteChars(double value, char* buffer, std::chars_format format, int precision)
{
    const std::to_chars_result result = std::to_chars(buffer, buffer + kNumberTextSize, value, format, precision);
    return static_cast<std::size_t>(result.ptr - buffer);
}

double ReadBack(const char* text, std::size_t length)
{
    double value = 0.0;
    std::from_chars(text, text + length, value);
    return value;
}

// The significant digits of the shortest text that reads back as value.
int ShortestDigits(double value)
{
    char text[kNumberTextSize];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* p = text; p < result.ptr && *p != 'e'; ++p)
        digits += IsDigit(*p) ? 1 : 0;
    return digits;
}

// Rewrites a decimal that std::to_chars wrote in scientific form ("-1.2300e+09") in the style
// of "%.<precision>g": trailing zeros dropped, and the exponent form only for an exponent below
// -4 or from the precision up ("-1.23e+09"; "-1230000000" for a precision of 10).
std::size_t WriteGeneral(const char* scientific, std::size_t length, int precision, char* out)
{
    const char* p = scientific;
    const char* const end = scientific + length;
    char* o = out;
    if (*p == '-')
        *o++ = *p++;
    const char* const e = std::find(p, end, 'e');
    char digits[kRoundTripDigits];
    int count = 0;
    for (; p < e; ++p) {
        if (IsDigit(*p))
            digits[count++] = *p;
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const int exponent = ParseInteger(e + 1, end);
    if (exponent < -4 || exponent >= precision) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            o = std::copy(digits + 1, digits + count, o);
        }
        o = std::copy(e, end, o);  // "e+09": the exponent as "%g" writes it
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            *o++ = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            *o++ = '.';
            o = std::copy(digits + exponent + 1, digits + count, o);
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -exponent - 1, '0');
        o = std::copy(digits, digits + count, o);
    }
    return static_cast<std::size_t>(o - out);
}

}  // namespace

const char* ParseNumber(const char* begin, const char* end, double& value)
{
    bool negative = false;
    const char* p = SkipSpaceAndSign(begin, end, negative);
    if (p == end || !(IsDigit(*p) || *p == '.')) {
        return begin;
    }
    double magnitude = 0.0;
    if (const char* shortEnd = ParseShortDecimal(p, end, magnitude)) {
        value = negative ? -magnitude : magnitude;
        return shortEnd;
    }
    const std::from_chars_result result = std::from_chars(p, end, magnitude, std::chars_format::general);
    if (result.ptr == p) {
        return begin;
    }
    if (result.ec == std::errc::result_out_of_range) {
        magnitude = IsLarge(p, result.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    value = negative ? -magnitude : magnitude;
    return result.ptr;
}

std::int32_t ParseInteger(const char* begin, const char* end)
{
    bool negative = false;
    const char* p = SkipSpaceAndSign(begin, end, negative);
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; p < end && IsDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > kLimit + 1) {
            magnitude = kLimit + 1;
        }
    }
    if (negative) {
        return static_cast<std::int32_t>(-magnitude);
    }
    return static_cast<std::int32_t>(magnitude > kLimit ? kLimit : magnitude);
}

std::size_t FormatNumber(double value, char* buffer, NumberKey key)
{
    const std::size_t percentG = WriteChars(value, buffer, std::chars_format::general, kPercentGDigits);
    if (!std::isfinite(value) || ReadBack(buffer, percentG) == value)
        return percentG;
    const double held = key != nullptr ? key(value) : value;
    char scientific[kNumberTextSize];
    int digits = key != nullptr ? 1 : ShortestDigits(value);
    for (;; ++digits) {
        const std::size_t length = WriteChars(value, scientific, std::chars_format::scientific, digits - 1);
        const double candidate = ReadBack(scientific, length);
        if (digits >= kRoundTripDigits || (key != nullptr ? key(candidate) : candidate) == held)
            return WriteGeneral(scientific, length, std::max(digits, kPercentGDigits), buffer);
    }
}
