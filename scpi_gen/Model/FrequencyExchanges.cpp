// The P_FREQUENCY exchanges of the frequency model: the CW frequency and the linear sweep in the
// form the instrument takes. All values travel as whole hertz (scale 0).
#include <cmath>
#include <vector>

#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/SafeConvert.h"
#include "scpi_gen/Model/Generator.h"

namespace {

constexpr std::int32_t kDataOutOfRange = -222;
constexpr std::int32_t kNoSweepForm = -1;
constexpr std::uint8_t kWideValue = 6;
constexpr std::uint8_t kNarrowValue = 4;
constexpr std::size_t kStepIndex = 2;  // start, points, step[, stop]

enum class SweepForm { kFourValues, kThreeWide, kThreeNarrow, kNone };

// Start-up never sets both flags; an instrument model that did would leave no form to use.
SweepForm FormOf(const InstrumentRange& range)
{
    if (range.fourValueSweep)
        return range.sixByteSweep ? SweepForm::kNone : SweepForm::kFourValues;
    return range.sixByteSweep ? SweepForm::kThreeWide : SweepForm::kThreeNarrow;
}

// The values a sweep exchange carries: start, points, step and, in the four-value form, stop.
std::vector<double> SweepValues(SweepForm form, double start, double points, double step, double stop)
{
    if (form == SweepForm::kFourValues)
        return {start, points, step, stop};
    return {start, points, step};
}

// One P_FREQUENCY exchange of values (one value, or a sweep form). On an answer, values hold
// the answered ones (the step read signed: a downward sweep steps down) and answered is set.
// A value without an encoding in the field is refused with -222 before anything is sent, so
// that no clamped number reaches the instrument as if it had been asked for.
std::int32_t ExchangeFrequency(CInstrumentLink& link, std::vector<double>& values, std::uint8_t size, bool& answered)
{
    answered = false;
    CDevParameter request(P_FREQUENCY, static_cast<std::uint16_t>(values.size()), size, 0, QX_SET);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!request.SetValue(i, values[i]))
            return kDataOutOfRange;
    }
    const ViStatus transaction = link.Execute(request);
    if (transaction == VI_SUCCESS) {
        answered = true;
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = i == kStepIndex ? request.GetSignedValue(i) : request.GetValue(i);
    }
    return ExchangeResult(transaction, request);
}

std::uint8_t ValueSize(SweepForm form) { return form == SweepForm::kThreeNarrow ? kNarrowValue : kWideValue; }

// x within low..high, the upper bound applied first. NaN stays NaN: the encoder refuses it.
double Clamp(double x, double low, double high)
{
    if (x > high)
        return high;
    return x < low ? low : x;
}

}  // namespace

std::int32_t CGenerator::ApplyCwFrequency()
{
    GeneratorSettings& s = m_settings;
    if (s.frequencyMode != SettingMode::kFixed)
        return 0;
    HaltRunThread();
    s.cwFrequency = std::fabs(std::trunc(Clamp(s.cwFrequency, m_range.minFrequency, m_range.maxFrequency)));
    std::vector<double> values{s.cwFrequency};
    bool answered = false;
    const std::int32_t r = ExchangeFrequency(m_link, values, kWideValue, answered);
    if (!answered)
        return r;
    UpdateRunTimeout();
    ResumeRunThread();
    return r;
}

std::int32_t CGenerator::UpdateFrequencySweep()
{
    GeneratorSettings& s = m_settings;
    if (!m_link.IsConnected())
        return SE_CONNECTION_LOST;
    if (s.frequencyMode != SettingMode::kSweep)
        return 0;
    const SweepForm form = FormOf(m_range);
    if (form == SweepForm::kNone)
        return kNoSweepForm;
    HaltRunThread();
    // The instrument's own form: a form it lacks would be ignored while we reported success.
    const bool onePoint = s.points <= 1;
    std::vector<double> values = onePoint ? std::vector<double>{s.startFrequency}
                                          : SweepValues(form, s.startFrequency, s.points, s.frequencyStep, s.stopFrequency);
    bool answered = false;
    const std::int32_t r = ExchangeFrequency(m_link, values, onePoint ? kWideValue : ValueSize(form), answered);
    if (!answered)
        return r;
    if (r == QX_PARAMETER_CORRECTED) {
        s.startFrequency = values[0];
        if (!onePoint) {
            s.points = TruncateToInt<std::uint32_t>(values[1]);
            s.frequencyStep = values[kStepIndex];
            s.stopFrequency = values[0] + values[kStepIndex] * (values[1] - 1);
        }
    }
    UpdateRunTimeout();
    ResumeRunThread();
    // Corrections and other warnings are taken into the model above, not reported.
    return IsFailedResult(r) ? r : 0;
}

std::int32_t CGenerator::SendFrequencySweep()
{
    GeneratorSettings& s = m_settings;
    const SweepForm form = FormOf(m_range);
    if (form == SweepForm::kNone)
        return kNoSweepForm;
    s.stopFrequency = Clamp(s.stopFrequency, m_range.minFrequency, m_range.maxFrequency);
    s.startFrequency = Clamp(s.startFrequency, m_range.minFrequency, m_range.maxFrequency);
    const double widest = m_range.maxFrequency - m_range.minFrequency;
    if (std::fabs(s.frequencyStep) > widest)
        s.frequencyStep = std::copysign(widest, s.frequencyStep);
    s.stopFrequency = std::fmax(s.stopFrequency, 0);
    s.startFrequency = std::fmax(s.startFrequency, 0);

    // Whole hertz: the points follow from the step, and the step is shortened so that the
    // last point does not pass the stop frequency.
    const double a = std::fabs(std::trunc(s.startFrequency));
    double n = 1;
    double step = 0;
    if (s.frequencyStep != 0) {
        n = std::fmax(1, std::trunc((s.stopFrequency - s.startFrequency) / s.frequencyStep + 0.5) + 1);
        if (n > 1)
            step = std::fabs(std::trunc((s.stopFrequency - a) / (n - 1)));
        if (s.startFrequency > s.stopFrequency)
            step = -step;
    }
    if (n <= 1) {
        // One point: the CW form, as the instrument takes it whatever its sweep forms.
        std::vector<double> values{a};
        bool answered = false;
        const std::int32_t r = ExchangeFrequency(m_link, values, kWideValue, answered);
        if (r >= 0) {
            s.startFrequency = values[0];
            s.frequencyStep = 0;
        }
        return r;
    }
    const double b = std::fabs(std::trunc(s.stopFrequency));
    std::vector<double> values = SweepValues(form, a, n, step, b);
    bool answered = false;
    const std::int32_t r = ExchangeFrequency(m_link, values, ValueSize(form), answered);
    if (r < 0)
        return r;  // an instrument fault, or nothing sent
    // Without an answer the values sent are what the instrument was asked for.
    s.startFrequency = values[0];
    s.frequencyStep = values[kStepIndex];
    s.stopFrequency = form == SweepForm::kFourValues ? values[3] : values[0] + values[kStepIndex] * (values[1] - 1);
    return r;
}
