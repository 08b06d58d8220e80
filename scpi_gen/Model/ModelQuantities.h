#pragma once
// The numbers by which handlers name a quantity of the frequency or the power model, and the
// keyword a query asks for.
#include <cstdint>

namespace FrequencyQuantity {
constexpr std::int32_t kCw = 0;
constexpr std::int32_t kStart = 1;
constexpr std::int32_t kStop = 2;
constexpr std::int32_t kCenter = 3;  // start + (stop - start) / 2
constexpr std::int32_t kSpan = 4;    // stop - start
constexpr std::int32_t kPoints = 5;
constexpr std::int32_t kStep = 6;
}  // namespace FrequencyQuantity

namespace PowerQuantity {
constexpr std::int32_t kCw = 0;
constexpr std::int32_t kStart = 1;
constexpr std::int32_t kStop = 2;
constexpr std::int32_t kCenter = 3;
constexpr std::int32_t kSpan = 4;
constexpr std::int32_t kPoints = 5;  // the points changed: only the power step is recomputed
}  // namespace PowerQuantity

// What QueryFrequency and QueryPower answer: the index of MINimum, MAXimum, DEFault in the
// command tree's keyword lists, or the current value for anything else.
namespace QueryKeyword {
constexpr std::int32_t kMinimum = 0;
constexpr std::int32_t kMaximum = 1;
constexpr std::int32_t kDefault = 2;
constexpr std::int32_t kCurrent = -1;
}  // namespace QueryKeyword

// The value of one of the quantities the frequency and the power model share (CW, start, stop,
// center, span) for a query with keyword, in a model whose settings are cw, start and stop and
// whose limits are low..high: the current value, or what MINimum, MAXimum and DEFault stand for
// (the limits; DEFault is the low end, the high end for the stop, the middle for the center and
// the full span for the span). 0 for another quantity.
double SharedQuantityValue(std::int32_t quantity, std::int32_t keyword, double cw, double start, double stop,
                           double low, double high);
