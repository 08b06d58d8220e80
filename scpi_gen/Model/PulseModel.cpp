// Pulse modulation of the generator model: the free-running, square and train pulses and the
// P_MODULATION exchange that carries them as (on, off) pairs.
#include <algorithm>
#include <cmath>
#include <utility>

#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Model/AnswerValues.h"
#include "scpi_gen/Model/Generator.h"
#include "scpi_gen/Model/NanosecondTime.h"

namespace {

constexpr std::int32_t kDataOutOfRange = -222;
constexpr std::int32_t kIllegalParameterValue = -224;
constexpr std::int32_t kListsNotSameLength = -226;

constexpr std::int32_t kModeOff = 0;
constexpr std::int32_t kModePulse = 2;
constexpr std::int32_t kSourceInternal = 0;
constexpr std::int32_t kSourceExternal = 1;
constexpr double kCodeInternal = 3;  // source codes on the wire
constexpr double kCodeExternal = 2;
constexpr std::int32_t kInternalSquare = 1;
constexpr std::int32_t kInternalTrain = 2;

// Pulse times travel as whole nanoseconds in 4-byte unsigned values: sent as seconds they would
// round every pulse shorter than a second to 0.
constexpr unsigned kTimeSize = 4;

// One P_MODULATION request: the pairs [first, first + pairs) of the train.
struct PulseChunk {
    std::int32_t mode;
    double sourceCode;
    std::uint8_t polarity;
    bool extended;  // the polarity value is present
    std::size_t first;
    std::size_t pairs;
};

// Sends the chunk and, from an answer in the layout sent, copies the answered pairs back into
// the train and the answered source code into sourceCode. False when the transaction failed
// (result: its link code); true with the answer's status in result.
bool ExchangeChunk(CInstrumentLink& link, const PulseChunk& chunk, std::vector<double>& onTimes,
                   std::vector<double>& offTimes, double& sourceCode, std::int32_t& result)
{
    const std::size_t leading = chunk.extended ? 3 : 2;  // values before the chunk index
    const std::size_t values = leading + 2 + 2 * chunk.pairs;
    CDevParameter request(P_MODULATION, static_cast<std::uint16_t>(values), kTimeSize, 0, QX_SET);
    std::size_t v = 0;
    request.SetValue(v++, chunk.mode);
    request.SetValue(v++, chunk.sourceCode);
    if (chunk.extended)
        request.SetValue(v++, chunk.polarity);
    request.SetValue(v++, static_cast<double>(chunk.first));
    request.SetValue(v++, static_cast<double>(chunk.pairs));
    for (std::size_t j = chunk.first; j < chunk.first + chunk.pairs; ++j) {
        request.SetValue(v++, ToNanoseconds(onTimes[j]));
        request.SetValue(v++, ToNanoseconds(offTimes[j]));
    }
    // The count byte tells how many values precede the chunk index.
    request.GetBuffer()[HeaderOffset::kCount] = static_cast<std::uint8_t>(leading);
    const PacketHeader sent = request.GetHeader();

    const ViStatus transaction = link.Execute(request);
    result = ExchangeResult(transaction, request);
    if (transaction != VI_SUCCESS)
        return false;
    if (IsFailedResult(result) || !AnswerHoldsValues(request, sent, values, kTimeSize))
        return true;
    for (std::size_t j = 0; j < chunk.pairs; ++j) {
        onTimes[chunk.first + j] = request.GetValue(leading + 2 + 2 * j) / kNanosecondsPerSecond;
        offTimes[chunk.first + j] = request.GetValue(leading + 3 + 2 * j) / kNanosecondsPerSecond;
    }
    sourceCode = request.GetValue(1);
    return true;
}

}  // namespace

std::int32_t CGenerator::ApplyPulse(bool on)
{
    GeneratorSettings& s = m_settings;
    s.pulseState = on;
    if (on && s.pulseSource == kSourceInternal) {
        if (s.internalPulseSource == kInternalTrain)
            return SendPulseTrain();
        double width = s.internalPulseSource == kInternalSquare ? s.pulsePeriod / 2 : s.pulseWidth;
        return SendPulse(width);
    }
    HaltRunThread();
    std::int32_t source = s.pulseSource;  // the answered source is not kept here
    std::vector<double> onTimes{0};
    std::vector<double> offTimes{0};
    const std::int32_t mode = on && s.pulseSource == kSourceExternal ? kModePulse : kModeOff;
    const std::int32_t result = SendModulation(mode, source, onTimes, offTimes, 1, s.pulsePolarity);
    if (!IsFailedResult(result))
        ResumeRunThread();
    return result;
}

std::int32_t CGenerator::SendPulse(double& width)
{
    GeneratorSettings& s = m_settings;
    if (width < 0)
        return kIllegalParameterValue;
    s.pulseWidth = width;
    std::vector<double> onTimes{width};
    std::vector<double> offTimes{std::max(s.pulsePeriod - width, 0.0)};
    HaltRunThread();
    const std::int32_t result = SendModulation(kModePulse, s.pulseSource, onTimes, offTimes, 1, s.pulsePolarity);
    if (IsFailedResult(result))
        return result;
    s.pulseWidth = width = onTimes[0];
    s.pulsePeriod = onTimes[0] + offTimes[0];
    ResumeRunThread();
    return result;
}

std::int32_t CGenerator::SendPulseTrain()
{
    const std::vector<double>& onTimes = m_lists.pulseOnTimes;
    const std::vector<double>& offTimes = m_lists.pulseOffTimes;
    const std::vector<double>& repetitions = m_lists.pulseRepetitions;
    if (onTimes.size() != offTimes.size() || onTimes.size() != repetitions.size())
        return kListsNotSameLength;
    // Counted before anything is allocated: a repetition of 1e300 must not reserve memory.
    std::size_t count = 0;
    for (double r : repetitions) {
        const double times = std::trunc(r);
        if (!(times >= 1))
            continue;  // no pairs for repetitions below 1
        if (times > static_cast<double>(kMaxPulsePairs - count))
            return kDataOutOfRange;
        count += static_cast<std::size_t>(times);
    }
    if (count == 0)
        return kIllegalParameterValue;

    HaltRunThread();
    GeneratorSettings& s = m_settings;
    s.expandedOnTimes.clear();
    s.expandedOffTimes.clear();
    s.expandedOnTimes.reserve(count);
    s.expandedOffTimes.reserve(count);
    for (std::size_t i = 0; i < repetitions.size(); ++i) {
        const double times = std::trunc(repetitions[i]);
        for (double n = 0; n < times; ++n) {
            s.expandedOnTimes.push_back(onTimes[i]);
            s.expandedOffTimes.push_back(offTimes[i]);
        }
    }
    s.expandedCount = static_cast<std::int32_t>(count);
    const std::int32_t result =
        SendModulation(kModePulse, s.pulseSource, s.expandedOnTimes, s.expandedOffTimes, count, s.pulsePolarity);
    ResumeRunThread();
    return result;
}

std::int32_t CGenerator::SendModulation(std::int32_t mode, std::int32_t& source, std::vector<double>& onTimes,
                                        std::vector<double>& offTimes, std::size_t count, std::uint8_t polarity)
{
    count = std::min({count, onTimes.size(), offTimes.size()});
    for (std::size_t i = 0; i < count; ++i)
        if (!FitsNanoseconds32(onTimes[i]) || !FitsNanoseconds32(offTimes[i]))
            return kDataOutOfRange;
    HaltRunThread();
    double answeredSource = -1;
    for (std::size_t first = 0; first < count;) {
        const PulseChunk chunk{mode, source == kSourceExternal ? kCodeExternal : kCodeInternal, polarity,
                               m_features.pulseExtendedFormat, first, std::min(count - first, kPulsePairsPerRequest)};
        std::int32_t result = 0;
        if (!ExchangeChunk(m_link, chunk, onTimes, offTimes, answeredSource, result) || IsFailedResult(result))
            return result;
        if (result == QX_PARAMETER_IGNORED)
            m_features.pulseExtendedFormat = false;  // for this and every later exchange
        first += chunk.pairs;
    }
    if (answeredSource == kCodeExternal)
        source = kSourceExternal;
    else if (answeredSource == kCodeInternal)
        source = kSourceInternal;
    ResumeRunThread();
    return 0;
}

std::int32_t CGenerator::SetPulsePeriod(double seconds)
{
    if (seconds < 0)
        return kIllegalParameterValue;
    m_settings.pulsePeriod = seconds;
    return m_settings.pulseState ? ApplyPulse(true) : 0;
}

std::int32_t CGenerator::SetPulseWidth(double seconds)
{
    if (seconds < 0)
        return kIllegalParameterValue;
    m_settings.pulseWidth = seconds;
    return m_settings.pulseState ? ApplyPulse(true) : 0;
}

std::int32_t CGenerator::SetPulseTrainList(int which, std::vector<double> values)
{
    std::vector<double>& list = which == kPulseOffTimes  ? m_lists.pulseOffTimes
                                : which == kPulseOnTimes ? m_lists.pulseOnTimes
                                                         : m_lists.pulseRepetitions;
    list = std::move(values);
    return m_settings.pulseState ? ApplyPulse(true) : 0;
}
