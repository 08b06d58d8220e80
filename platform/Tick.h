#pragma once
// Millisecond tick count (32 bits, wrapping) and sleep.
#include <cstdint>

namespace qrg {

// Milliseconds since an arbitrary start, wrapping at 2^32; compare ticks by unsigned difference.
std::uint32_t TickCount();

// Tests replace the tick source to drive time-limited loops without waiting; nullptr restores
// the real clock. Returns the previous source.
using TickSource = std::uint32_t (*)();
TickSource SetTickSource(TickSource source);

// Milliseconds left of a limit of limitMs that began at the tick start; 0 once it has passed.
// The limit kInfinite (no limit) stays kInfinite.
std::uint32_t TimeLeft(std::uint32_t start, std::uint32_t limitMs);

void SleepMs(std::uint32_t milliseconds);

}  // namespace qrg
