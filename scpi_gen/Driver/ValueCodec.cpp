#include "scpi_gen/Driver/ValueCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kTwoPow63 = 9223372036854775808.0;

// 2 to the power 8 * k for the bytes of a 64-bit field, from a table rather than ldexp: a list
// transfer weighs every byte of every value it sends and reads back. Exact, as ldexp is.
constexpr double kByteWeights[8] = {1.0, 256.0, 65536.0, 16777216.0, 4294967296.0, 1099511627776.0,
                                    281474976710656.0, 72057594037927936.0};

double ByteWeight(unsigned k) { return k < 8 ? kByteWeights[k] : std::ldexp(1.0, static_cast<int>(8 * k)); }

double ScaleFactor(unsigned scale) { return kByteWeights[scale % 4]; }

// Rounds halves away from zero, as std::round should. MinGW-w64's C runtime computes std::round
// with an added 0.5 and so rounds 0.49999999999999994 up; the fraction x - trunc(x) is exact.
double RoundHalfAway(double x)
{
    const double whole = std::trunc(x);
    return std::fabs(x - whole) >= 0.5 ? whole + std::copysign(1.0, x) : whole;
}

// Range of raw integers a field can carry so that it decodes to the same number.
void FieldRange(unsigned size, unsigned scale, std::int64_t& low, std::int64_t& high)
{
    if (size >= 8) {
        low = std::numeric_limits<std::int64_t>::min();
        high = std::numeric_limits<std::int64_t>::max();
        return;
    }
    const int bits = static_cast<int>(8 * size);
    low = -(std::int64_t{1} << (bits - 1));
    high = scale == 0 ? (std::int64_t{1} << bits) - 1 : (std::int64_t{1} << (bits - 1)) - 1;
}

}  // namespace

double FixedPointSteps(double x, unsigned scale)
{
    return RoundHalfAway(x * ScaleFactor(scale));
}

bool EncodeValue(double x, unsigned size, unsigned scale, std::uint8_t* out)
{
    if (size == 0)
        return true;
    bool exact = true;
    std::int64_t n = 0;
    if (std::isnan(x)) {
        exact = false;
    } else {
        const double y = FixedPointSteps(x, scale);
        if (y >= kTwoPow63) {
            n = std::numeric_limits<std::int64_t>::max();
            exact = false;
        } else if (y < -kTwoPow63) {
            n = std::numeric_limits<std::int64_t>::min();
            exact = false;
        } else {
            n = static_cast<std::int64_t>(y);
        }
    }
    std::int64_t low = 0;
    std::int64_t high = 0;
    FieldRange(size, scale, low, high);
    if (n < low || n > high) {
        n = n < low ? low : high;
        exact = false;
    }
    const auto bits = static_cast<std::uint64_t>(n);
    for (unsigned k = 0; k < size; ++k) {
        const std::uint64_t byte = k < 8 ? bits >> (8 * k) : (n < 0 ? 0xFFu : 0u);
        out[k] = static_cast<std::uint8_t>(byte);
    }
    return exact;
}

double DecodeValue(const std::uint8_t* value, unsigned size, unsigned scale, bool isSigned)
{
    if (size == 0)
        return 0.0;
    double sum = 0.0;
    for (unsigned k = 0; k + 1 < size; ++k)
        sum += value[k] * ByteWeight(k);
    const int last = value[size - 1];
    const int top = (isSigned || scale != 0) && last >= 0x80 ? last - 0x100 : last;
    sum += top * ByteWeight(size - 1);
    return sum / ScaleFactor(scale);
}
