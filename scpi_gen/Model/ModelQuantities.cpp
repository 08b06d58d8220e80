#include "scpi_gen/Model/ModelQuantities.h"

namespace {

double KeywordValue(std::int32_t keyword, double current, double minimum, double maximum, double byDefault)
{
    switch (keyword) {
    case QueryKeyword::kMinimum:
        return minimum;
    case QueryKeyword::kMaximum:
        return maximum;
    case QueryKeyword::kDefault:
        return byDefault;
    default:
        return current;
    }
}

}  // namespace

// Frequency and power number these quantities alike.
static_assert(FrequencyQuantity::kSpan == PowerQuantity::kSpan && FrequencyQuantity::kCw == PowerQuantity::kCw,
              "shared quantity numbers");

double SharedQuantityValue(std::int32_t quantity, std::int32_t keyword, double cw, double start, double stop,
                           double low, double high)
{
    switch (quantity) {
    case FrequencyQuantity::kCw:
        return KeywordValue(keyword, cw, low, high, low);
    case FrequencyQuantity::kStart:
        return KeywordValue(keyword, start, low, high, low);
    case FrequencyQuantity::kStop:
        return KeywordValue(keyword, stop, low, high, high);
    case FrequencyQuantity::kCenter:
        return KeywordValue(keyword, start + (stop - start) / 2, low, high, low + (high - low) / 2);
    case FrequencyQuantity::kSpan:
        return KeywordValue(keyword, stop - start, 0, high - low, high - low);
    default:
        return 0;
    }
}
