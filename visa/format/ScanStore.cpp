#include "visa/format/ScanStore.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

unsigned Bits(LengthModifier length)
{
    return length == LengthModifier::kShort ? 16 : length == LengthModifier::kLongLong ? 64 : 32;
}

template <typename T>
void Put(void* destination, std::size_t index, T value)
{
    std::memcpy(static_cast<char*>(destination) + index * sizeof value, &value, sizeof value);
}

void PutInteger(void* destination, std::size_t index, unsigned bits, std::uint64_t pattern)
{
    if (bits == 16)
        Put(destination, index, static_cast<std::uint16_t>(pattern));
    else if (bits == 32)
        Put(destination, index, static_cast<std::uint32_t>(pattern));
    else
        Put(destination, index, pattern);
}

// The two's complement pattern of the nearest value of a bits-bit integer to number.
std::uint64_t SignedPattern(const ScannedNumber& number, unsigned bits)
{
    const std::uint64_t limit = std::uint64_t{1} << (bits - 1);  // -minimum, and maximum + 1
    if (number.form == ScannedNumber::Form::kDecimal) {
        const double rounded = std::round(number.value);
        const double top = static_cast<double>(limit);
        if (rounded >= top)
            return limit - 1;
        if (rounded < -top)
            return 0 - limit;
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded));
    }
    if (number.form == ScannedNumber::Form::kNonDecimal) {
        const std::uint64_t all = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
        return number.magnitude < all ? number.magnitude : all;
    }
    if (!number.negative)
        return number.magnitude < limit ? number.magnitude : limit - 1;
    return 0 - (number.magnitude < limit ? number.magnitude : limit);
}

std::uint64_t UnsignedPattern(const ScannedNumber& number, unsigned bits)
{
    const std::uint64_t all = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    if (number.form == ScannedNumber::Form::kDecimal) {
        const double rounded = std::round(number.value);
        if (rounded <= 0.0)
            return 0;
        return rounded >= static_cast<double>(all) ? all : static_cast<std::uint64_t>(rounded);
    }
    if (number.negative && number.form == ScannedNumber::Form::kInteger)
        return 0;
    return number.magnitude < all ? number.magnitude : all;
}

// The float nearest to value, or infinity beyond the largest float and the half step after it.
float ToFloat(double value)
{
    constexpr double kOverflow = 3.4028235677973366e38;  // FLT_MAX and half its last step
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        const float limit = std::fabs(value) >= kOverflow ? HUGE_VALF : FLT_MAX;
        return value < 0 ? -limit : limit;
    }
    return static_cast<float>(value);
}

}  // namespace

void StoreInteger(void* destination, std::size_t index, const ScannedNumber& number, LengthModifier length,
                  bool isSigned)
{
    const unsigned bits = Bits(length);
    PutInteger(destination, index, bits, isSigned ? SignedPattern(number, bits) : UnsignedPattern(number, bits));
}

void StoreReal(void* destination, std::size_t index, const ScannedNumber& number, LengthModifier length)
{
    if (length == LengthModifier::kLong)
        Put(destination, index, number.value);
    else if (length == LengthModifier::kLongDouble)
        Put(destination, index, static_cast<long double>(number.value));
    else
        Put(destination, index, ToFloat(number.value));
}
