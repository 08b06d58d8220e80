// What the generator model learns from the instrument at start-up: the frequency range, the
// sweep points, the frequency-sweep form and the power range; and the start-up settings.
#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/SafeConvert.h"
#include "scpi_gen/Model/Generator.h"

namespace {

// A linear sweep as P_FREQUENCY carries it (whole hertz, scale 0).
struct Sweep {
    double start = 0;
    double points = 0;
    double step = 0;
    double stop = 0;
};

// The range probe asks for far more than any instrument covers and keeps what it answers.
constexpr Sweep kWidestSweep{0, 2, 100e9, 100e9};
constexpr double kMostPoints = 100001;
constexpr double kNarrowProbeStep = 4.001e9;  // fits 4-byte values

// Sends the sweep in the four-value form (values 3) or a three-value form with the given value
// size; on an answer, sweep takes the answered values. Returns the exchange's result.
std::int32_t ExchangeSweep(CInstrumentLink& link, Sweep& sweep, std::uint16_t values, std::uint8_t size)
{
    CDevParameter request(P_FREQUENCY, values, size, 0, QX_SET);
    request.SetValues({sweep.start, sweep.points, sweep.step});
    if (values == 4)
        request.SetValue(3, sweep.stop);
    const ViStatus transaction = link.Execute(request);
    if (transaction == VI_SUCCESS) {
        sweep.start = request.GetValue(0);
        sweep.points = request.GetValue(1);
        sweep.step = request.GetValue(2);
        if (values == 4)
            sweep.stop = request.GetValue(3);
    }
    return ExchangeResult(transaction, request);
}

bool IsRefused(std::int32_t result)
{
    return result == QX_PARAMETER_IGNORED || result == QX_PARAMETER_INCORRECT;
}

}  // namespace

std::int32_t CGenerator::ProbeFrequencyRange()
{
    Sweep sweep = kWidestSweep;
    std::int32_t r = ExchangeSweep(m_link, sweep, 4, 6);
    if (IsStartUpFailure(r))
        return r;
    m_range.minFrequency = m_limits.minFrequency = sweep.start;
    m_range.maxFrequency = m_limits.maxFrequency = sweep.stop;

    sweep.points = 0;
    r = ExchangeSweep(m_link, sweep, 4, 6);
    if (IsStartUpFailure(r))
        return r;
    m_limits.minPoints = TruncateToInt<std::int32_t>(sweep.points);

    sweep.points = kMostPoints;
    r = ExchangeSweep(m_link, sweep, 4, 6);
    if (IsStartUpFailure(r))
        return r;
    m_limits.maxPoints = TruncateToInt<std::int32_t>(sweep.points);
    if (r == QX_PARAMETER_CORRECTED) {
        r = ExchangeSweep(m_link, sweep, 4, 6);  // the corrected sweep, so that it is in force
        if (IsStartUpFailure(r))
            return r;
    }
    if (!IsRefused(r))
        return 0;

    // No four-value form: the three-value one, with 6-byte values if the instrument takes them.
    m_range.fourValueSweep = false;
    Sweep wide{sweep.start, 2, sweep.step, 0};
    r = ExchangeSweep(m_link, wide, 3, 6);
    if (IsStartUpFailure(r))
        return r;
    m_range.sixByteSweep = r != QX_PARAMETER_INCORRECT;
    if (!m_range.sixByteSweep) {
        Sweep narrow{0, wide.points, kNarrowProbeStep, 0};
        r = ExchangeSweep(m_link, narrow, 3, 4);
        if (IsStartUpFailure(r))
            return r;
    }
    return 0;
}

void CGenerator::ApplyStartupValues()
{
    m_settings = GeneratorSettings();
    m_lists = GeneratorLists();
    GeneratorSettings& s = m_settings;
    s.cwFrequency = (m_range.minFrequency + m_range.maxFrequency) / 2;
    s.startFrequency = m_range.minFrequency;
    s.stopFrequency = m_range.maxFrequency;
    s.frequencyStep = (s.stopFrequency - s.startFrequency) / (s.points - 1);
    s.powerStep = (s.stopPower - s.startPower) / (s.points - 1);
}

void CGenerator::ProbePowerRange()
{
    m_settings.outputState = 0;
    m_settings.powerMode = SettingMode::kFixed;
    m_settings.cwPower = m_range.maxPower;
    ApplyRfOutput();
    m_range.maxPower = m_limits.maxPower = m_settings.cwPower;
    m_settings.cwPower = m_range.minPower;
    ApplyRfOutput();
    m_range.minPower = m_limits.minPower = m_settings.cwPower;
}
