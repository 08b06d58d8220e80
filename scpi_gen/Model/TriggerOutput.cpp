// The auxiliary trigger output of the generator model: which event it marks, with which
// polarity and pulse length, and the routing of the auxiliary pulse to the second trigger
// channel when the output marks the pulse generator.
#include <optional>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/SafeConvert.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Model/Generator.h"
#include "scpi_gen/Model/TriggerExchange.h"

namespace {

constexpr double kNoEvent = 0;
constexpr double kPulseEvent = 5;         // the output marks the auxiliary pulse generator
constexpr double kDurationRounding = 0.05;  // us: 2.96 us still travels as 2
constexpr std::int32_t kNegativePolarity = 1;

// Whether the auxiliary pulse has to be routed after channel 0 answered event `answered` for the
// stored event `stored`: empty when not, else true to route the pulse on, false to take it off.
std::optional<bool> PulseRouting(double stored, double answered, bool enabled)
{
    if (stored == kPulseEvent && answered != kPulseEvent)
        return answered != kNoEvent;
    if (stored != kPulseEvent && answered == kPulseEvent)
        return true;
    if (enabled == (answered != kNoEvent))
        return std::nullopt;
    return stored == kPulseEvent;
}

// Channel 1 carries the auxiliary pulse: its input takes the pulse (or nothing), its output
// marks it. On a one-channel instrument there is nothing to route. mode becomes the event that
// channel 1's output answered (the routed event without the exchanges).
std::int32_t RouteAuxPulse(CGenerator& gen, bool pulseOn, double& mode)
{
    const double routed = pulseOn ? kPulseEvent : kNoEvent;
    mode = routed;
    if (!gen.Features().twoChannelTrigger)
        return 0;
    TriggerChannelValues input = {routed, 0, 1, 1, 0};
    std::int32_t result = ExchangeTriggerChannel(gen.Link(), P_SYNC_IN, 1, input, true);
    if (IsFailedResult(result))
        return result;
    TriggerChannelValues output = {routed, 1, 1, 1, 0};
    result = ExchangeTriggerChannel(gen.Link(), P_SYNC_OUT, 1, output, true);
    if (IsFailedResult(result))
        return result;
    mode = output[0];
    return result;
}

}  // namespace

std::int32_t CGenerator::ApplyTriggerOutput()
{
    HaltRunThread();
    TriggerSettings& t = m_settings.trigger;
    const bool externalPower = IsExternalPowerControl(m_settings);
    TriggerChannelValues values = {
        t.outputEnable || externalPower ? static_cast<double>(t.outputInterval) : kNoEvent,
        t.outputPolarity == kNegativePolarity ? 1.0 : 0.0,
        static_cast<double>(TruncateToInt<std::int32_t>(t.outputDuration + kDurationRounding)),
        externalPower ? 1.0 : 0.0,
        0,
    };
    std::int32_t result = ExchangeTriggerChannelZero(*this, P_SYNC_OUT, values);
    if (IsFailedResult(result))
        return result;

    double mode = values[0];
    if (const std::optional<bool> pulseOn = PulseRouting(t.outputInterval, mode, t.outputEnable)) {
        result = RouteAuxPulse(*this, *pulseOn, mode);
        if (IsFailedResult(result))
            return result;
    }
    if (mode != kNoEvent)
        t.outputInterval = TruncateToInt<std::int32_t>(mode);
    else
        t.outputEnable = false;
    // Polarity and length are channel 0's as answered: the routing step writes fixed values to
    // channel 1, which say nothing about the output the user set up.
    t.outputPolarity = values[1] != 0 ? kNegativePolarity : 0;
    t.outputDuration = values[2];
    ResumeRunThread();
    return result;
}
