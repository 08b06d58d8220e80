// The frequency side of the generator model: the CW frequency and the sweep quantities kept
// consistent, what each frequency mode sends, the logarithmic sweep points and the queries.
#include <algorithm>
#include <cmath>

#include "scpi_gen/Driver/SafeConvert.h"
#include "scpi_gen/Model/Generator.h"

namespace {

constexpr std::int32_t kDataOutOfRange = -222;
constexpr double kFirstListFrequency = 1e7;  // Hz; what an empty list becomes in list mode

// The step of a linear sweep. With fewer than two points there is no step to take.
double LinearStep(double start, double stop, std::uint32_t points)
{
    return points > 1 ? (stop - start) / (points - 1) : 0;
}

// The sweep shrunk symmetrically around its center until it fits low..high: the span becomes
// min(span, 2 (center - low), 2 (high - center)).
void FitAroundCenter(double& start, double& stop, double low, double high)
{
    double span = stop - start;
    if (start < low) {
        span -= 2 * (low - start);
        start = low;
        stop = low + span;
    }
    if (stop > high) {
        span -= 2 * (stop - high);
        stop = high;
        start = high - span;
    }
}

}  // namespace

std::int32_t CGenerator::SetFrequencyParameter(double value, std::int32_t quantity)
{
    GeneratorSettings& s = m_settings;
    switch (quantity) {
    case FrequencyQuantity::kCw:
        s.cwFrequency = value;
        break;
    case FrequencyQuantity::kStart:
        s.startFrequency = value;
        break;
    case FrequencyQuantity::kStop:
        s.stopFrequency = value;
        break;
    case FrequencyQuantity::kCenter: {
        const double shift = value - (s.startFrequency + (s.stopFrequency - s.startFrequency) / 2);
        s.startFrequency += shift;
        s.stopFrequency += shift;
        FitAroundCenter(s.startFrequency, s.stopFrequency, m_range.minFrequency, m_range.maxFrequency);
        break;
    }
    case FrequencyQuantity::kSpan: {
        const double widen = (value - (s.stopFrequency - s.startFrequency)) / 2;
        s.startFrequency -= widen;
        s.stopFrequency += widen;
        FitAroundCenter(s.startFrequency, s.stopFrequency, m_range.minFrequency, m_range.maxFrequency);
        break;
    }
    case FrequencyQuantity::kPoints:
        s.points = TruncateToInt<std::uint32_t>(value);
        break;
    case FrequencyQuantity::kStep: {
        // The points follow from the step (rounded); a step that gives no valid point count
        // (0, not finite, too fine, or pointing away from the stop) is refused untouched.
        const double points = std::trunc((s.stopFrequency - s.startFrequency) / value + 0.5 + 1);
        if (!std::isfinite(value) || value == 0 || !(points >= m_limits.minPoints && points <= m_limits.maxPoints))
            return kDataOutOfRange;
        s.frequencyStep = value;
        s.points = static_cast<std::uint32_t>(points);
        break;
    }
    default:
        break;
    }
    if (quantity != FrequencyQuantity::kStep)
        s.frequencyStep = LinearStep(s.startFrequency, s.stopFrequency, s.points);

    std::int32_t result = 0;
    if (quantity == FrequencyQuantity::kCw) {
        result = ApplyCwFrequency();
    } else if (s.frequencyMode == SettingMode::kSweep && quantity >= FrequencyQuantity::kStart &&
               quantity <= FrequencyQuantity::kStep) {
        if (s.spacing == Spacing::kLinear) {
            result = UpdateFrequencySweep();
        } else if (s.spacing == Spacing::kLogarithmic) {
            BuildLogSweepList();
            result = SendList(kFrequencyList);
        }
    }
    UpdateRunTimeout();
    return result;
}

std::int32_t CGenerator::CommitFrequency()
{
    const GeneratorSettings& s = m_settings;
    if (s.frequencyMode == SettingMode::kSweep) {
        if (s.spacing != Spacing::kLogarithmic)
            return SendFrequencySweep();
        BuildLogSweepList();
        return SendList(kFrequencyList);
    }
    if (s.frequencyMode == SettingMode::kList) {
        if (s.powerMode == SettingMode::kSweep || s.powerMode == SettingMode::kList) {
            const std::int32_t r = CheckListLengths(SettingMode::kList, s.powerMode);
            if (r != 0)
                return r;
        }
        if (m_lists.frequency.empty())
            m_lists.frequency.push_back(kFirstListFrequency);
        return SendList(kFrequencyList);
    }
    return ApplyCwFrequency();
}

void CGenerator::BuildLogSweepList()
{
    const GeneratorSettings& s = m_settings;
    const std::uint32_t n = std::max<std::uint32_t>(1, s.points);
    std::vector<double>& list = m_lists.frequency;
    list.clear();
    list.reserve(n);
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const double fraction = static_cast<double>(i) / (n - 1);
        list.push_back(s.startFrequency > 0 ? s.startFrequency * std::pow(s.stopFrequency / s.startFrequency, fraction)
                                            : s.startFrequency);
    }
    if (n > 1)
        list.push_back(s.stopFrequency);
}

double CGenerator::QueryFrequency(std::int32_t quantity, std::int32_t keyword) const
{
    const GeneratorSettings& s = m_settings;
    // Points and step only have a current value.
    if (quantity == FrequencyQuantity::kPoints)
        return s.points;
    if (quantity == FrequencyQuantity::kStep)
        return s.frequencyStep;
    return SharedQuantityValue(quantity, keyword, s.cwFrequency, s.startFrequency, s.stopFrequency,
                               m_limits.minFrequency, m_limits.maxFrequency);
}
