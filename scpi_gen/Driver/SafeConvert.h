#pragma once
// Double to integer conversions that are defined for every double: values from an application
// or from an instrument answer may be NaN, infinite or far outside the target type.
#include <cmath>
#include <cstdint>
#include <limits>

// x truncated toward zero and clamped to Int's range; NaN gives 0.
template <typename Int>
Int TruncateToInt(double x)
{
    static_assert(std::numeric_limits<Int>::is_integer, "an integer type");
    if (std::isnan(x))
        return 0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::lowest());
    constexpr double highest = static_cast<double>(std::numeric_limits<Int>::max());
    if (x <= lowest)
        return std::numeric_limits<Int>::lowest();
    // highest may round up to 2^N for wide types; anything at or above it saturates.
    if (x >= highest)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(std::trunc(x));
}
