#pragma once
// Times that the instrument takes as whole nanoseconds in a 4-byte unsigned value (the dwell
// per point, the pulse times of the modulator).
#include <cmath>
#include <cstdint>
#include <limits>

constexpr double kNanosecondsPerSecond = 1e9;

// The time in seconds as the nearest whole number of nanoseconds.
inline double ToNanoseconds(double seconds)
{
    return std::round(seconds * kNanosecondsPerSecond);
}

// Whether the time can travel: not negative (it would wrap to seconds) and not beyond
// 2^32 - 1 ns (about 4.29 s). NaN cannot.
inline bool FitsNanoseconds32(double seconds)
{
    const double ns = ToNanoseconds(seconds);
    return ns >= 0 && ns <= static_cast<double>(std::numeric_limits<std::uint32_t>::max());
}
