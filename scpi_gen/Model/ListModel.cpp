// The frequency and power lists as the list commands store them, and their point counts.
#include <utility>

#include "scpi_gen/Driver/SafeConvert.h"
#include "scpi_gen/Model/Generator.h"

namespace {

constexpr std::int32_t kDataOutOfRange = -222;
constexpr std::int32_t kDefaultListPoints = 101;

}  // namespace

std::int32_t CGenerator::StoreFrequencyList(std::vector<double> values)
{
    for (double hz : values)
        if (!(hz >= m_range.minFrequency && hz <= m_range.maxFrequency))
            return kDataOutOfRange;  // the previous list stays
    m_lists.frequency = std::move(values);
    const std::int32_t result = SendList(kFrequencyList);
    UpdateRunTimeout();
    return result;
}

std::int32_t CGenerator::StorePowerList(std::vector<double> values)
{
    m_lists.power = std::move(values);
    const std::int32_t result = SendList(kPowerList);
    UpdateRunTimeout();
    return result;
}

std::int32_t CGenerator::ListPointCount(int which, std::int32_t keyword) const
{
    switch (keyword) {
    case 0:
        return 0;
    case 1:
        return m_limits.maxListPoints;
    case 2:
        return kDefaultListPoints;
    default:
        break;
    }
    const std::vector<double>& list = which == kFrequencyList ? m_lists.frequency : m_lists.power;
    return TruncateToInt<std::int32_t>(static_cast<double>(list.size()));
}
