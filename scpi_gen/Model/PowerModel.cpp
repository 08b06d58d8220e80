// The power side of the generator model: the CW power and the power sweep, what each power mode
// sends in the instrument's RF-output format, the queries and the answer unit. Powers are held
// in dBm (the span and the step in dB) whatever unit the answers use.
#include <cmath>
#include <vector>

#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/SafeConvert.h"
#include "scpi_gen/Model/FixedPointKey.h"
#include "scpi_gen/Model/Generator.h"

namespace {

constexpr std::int32_t kDataOutOfRange = -222;
constexpr double kFirstListPower = -60.0;  // dBm; what an empty list becomes in list mode
constexpr std::int32_t kPowerUnitWatt = 1;
// The stop power is put on the instrument's 0.01 dB grid. To the nearest point: the answered
// step carries the encoding's rounding, and rounding up would move a downward sweep's stop a
// whole 0.01 dB short of where the instrument ends.
constexpr double kHundredths = 100;

// How the power sweep travels in one RF-output format.
struct SweepLayout {
    bool sent;  // format 0 and unknown formats have no power sweep
    std::uint16_t code;
    std::uint8_t size;
    bool outputFields;  // output state, mode, extra 1, extra 2; else output state alone
    bool withStop;
};

SweepLayout SweepLayoutOf(std::int32_t format)
{
    switch (format) {
    case 1:
        return {true, P_RF_OUT, 4, false, false};
    case 2:
        return {true, P_RF_OUT2, 4, true, false};
    case 3:
        return {true, P_RF_OUT2, 6, true, false};
    case 4:
        return {true, P_RF_OUT2, 4, true, true};
    case 5:
        return {true, P_RF_OUT2, 6, true, true};
    default:
        return {false, 0, 0, false, false};
    }
}

// A power in W stands for the dBm it converts back to, held at Scale.
template <unsigned Scale>
double WattKey(double watts)
{
    return FixedPointKey<Scale>(10 * std::log10(watts * 1000));
}

double PowerStep(double start, double stop, std::uint32_t points)
{
    return points > 1 ? (stop - start) / (points - 1) : 0;
}

}  // namespace

std::int32_t CGenerator::SetPowerParameter(double value, std::int32_t quantity)
{
    GeneratorSettings& s = m_settings;
    HaltRunThread();
    if (quantity == PowerQuantity::kCw) {
        s.cwPower = value;
        const std::int32_t r = CommitPower();
        ResumeRunThread();
        return r;
    }
    switch (quantity) {
    case PowerQuantity::kStart:
        s.startPower = value;
        break;
    case PowerQuantity::kStop:
        s.stopPower = value;
        break;
    case PowerQuantity::kCenter: {
        const double half = (s.stopPower - s.startPower) / 2;
        s.startPower = value - half;
        s.stopPower = value + half;
        break;
    }
    case PowerQuantity::kSpan: {
        const double center = s.startPower + (s.stopPower - s.startPower) / 2;
        s.startPower = center - value / 2;
        s.stopPower = center + value / 2;
        break;
    }
    default:
        break;  // a change of points: only the step follows
    }
    s.powerStep = PowerStep(s.startPower, s.stopPower, s.points);
    const std::int32_t r = CommitPower();
    if (IsFailedResult(r))
        return r;
    ResumeRunThread();
    return r;
}

std::int32_t CGenerator::CommitPower()
{
    GeneratorSettings& s = m_settings;
    if (s.powerMode == SettingMode::kSweep) {
        if (s.startPower > s.stopPower && s.powerStep >= 0)
            s.powerStep = -s.powerStep;
        const std::int32_t r = SendPowerSweep();
        // Formats 4 and 5 answer the stop power; the others end where the answered steps do.
        if (!SweepLayoutOf(s.rfOutputFormat).withStop) {
            const double intervals = s.points > 1 ? s.points - 1 : 0;
            const double last = intervals * s.powerStep + s.startPower;
            s.stopPower = std::round(last * kHundredths) / kHundredths;
        }
        return r;
    }
    if (s.powerMode == SettingMode::kList) {
        if (s.frequencyMode == SettingMode::kSweep || s.frequencyMode == SettingMode::kList) {
            const std::int32_t r = CheckListLengths(s.frequencyMode, SettingMode::kList);
            if (r != 0)
                return r;
        }
        if (m_lists.power.empty())
            m_lists.power.push_back(kFirstListPower);
        return SendList(kPowerList);
    }
    return ApplyRfOutput();
}

std::int32_t CGenerator::SendPowerSweep()
{
    GeneratorSettings& s = m_settings;
    const SweepLayout layout = SweepLayoutOf(s.rfOutputFormat);
    if (!layout.sent)
        return 0;
    std::vector<double> values{static_cast<double>(s.outputState)};
    if (layout.outputFields) {
        values.insert(values.end(), {static_cast<double>(s.outputMode), static_cast<double>(s.outputExtra1),
                                     static_cast<double>(s.outputExtra2)});
    }
    const std::size_t first = values.size();  // index of the start power
    values.insert(values.end(), {s.startPower, static_cast<double>(s.points), s.powerStep});
    if (layout.withStop)
        values.push_back(s.stopPower);

    CDevParameter request(layout.code, static_cast<std::uint16_t>(values.size()), layout.size, 2, QX_SET);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Points beyond the field (32767 in 4-byte fields) would reach the instrument clamped.
        if (!request.SetValue(i, values[i]))
            return kDataOutOfRange;
    }
    const ViStatus transaction = m_link.Execute(request);
    if (transaction != VI_SUCCESS)
        return ToTransportCode(transaction);
    s.outputState = TruncateToInt<std::int32_t>(request.GetValue(0));
    if (layout.outputFields) {
        s.outputMode = TruncateToInt<std::int32_t>(request.GetValue(1));
        s.outputExtra1 = TruncateToInt<std::int32_t>(request.GetValue(2));
        s.outputExtra2 = TruncateToInt<std::int32_t>(request.GetValue(3));
    }
    s.startPower = request.GetValue(first);
    s.points = TruncateToInt<std::uint32_t>(request.GetValue(first + 1));
    s.powerStep = request.GetValue(first + 2);
    if (layout.withStop)
        s.stopPower = request.GetValue(first + 3);
    return SignedStatus(request.GetStatus());
}

double CGenerator::QueryPower(std::int32_t quantity, std::int32_t keyword) const
{
    const GeneratorSettings& s = m_settings;
    return SharedQuantityValue(quantity, keyword, s.cwPower, s.startPower, s.stopPower, m_limits.minPower,
                               m_limits.maxPower);
}

double CGenerator::ConvertPower(double dbm) const
{
    return m_settings.powerUnit == kPowerUnitWatt ? std::pow(10.0, dbm / 10) / 1000 : dbm;
}

NumberKey CGenerator::PowerAnswerKey() const
{
    const bool watts = m_settings.powerUnit == kPowerUnitWatt;
    if (PowerScale() == 1)
        return watts ? WattKey<1> : FixedPointKey<1>;
    return watts ? WattKey<2> : FixedPointKey<2>;
}
