// The trigger input of the generator model: which event starts a round (or steps one point),
// on which slope, and whether continuous initiation has to set it up again.
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Driver/TriggerChannel.h"
#include "scpi_gen/Model/Generator.h"
#include "scpi_gen/Model/TriggerExchange.h"

namespace {

// Trigger-input modes of P_SYNC_IN.
constexpr double kModeImmediate = 0;
constexpr double kModeExternal = 1;
constexpr double kModePoint = 2;
constexpr double kModePointVariant = 3;  // what some instruments use for one point per trigger
constexpr double kModeBusExternalPower = 4;
constexpr double kFifthPointMode = 2;  // value 4 of channel 0: 2 plus the power-control flag
constexpr std::int32_t kUnknownMode = -1;
constexpr std::int32_t kNegativeSlope = 1;
constexpr std::int32_t kManualListMode = 1;

// The mode that channel 0 gets for a source, or kUnknownMode.
double InputMode(const TriggerSettings& settings, bool pointTrigger, bool externalPower)
{
    switch (settings.source) {
    case TriggerSource::kImmediate:
        return kModeImmediate;
    case TriggerSource::kExternal:
        if (!pointTrigger)
            return kModeExternal;
        return settings.pointVariant ? kModePointVariant : kModePoint;
    case TriggerSource::kBus:
        return externalPower ? kModeBusExternalPower : kModeImmediate;
    default:
        return kUnknownMode;
    }
}

}  // namespace

std::int32_t CGenerator::ApplyTriggerInput(const TriggerSettings& settings, bool pointTrigger)
{
    const TriggerSettings asked = settings;  // settings may be the stored record, written below
    const bool externalPower = IsExternalPowerControl(m_settings);
    const double mode = InputMode(asked, pointTrigger, externalPower);
    if (mode == kUnknownMode)
        return kUnknownMode;
    HaltRunThread();
    const double powerFlag = externalPower ? 1 : 0;
    TriggerChannelValues values = {mode, asked.slope == kNegativeSlope ? 1.0 : 0.0, powerFlag, 0,
                                   kFifthPointMode + powerFlag};
    const std::int32_t result = ExchangeTriggerChannelZero(*this, P_SYNC_IN, values);
    if (IsFailedResult(result))
        return result;

    TriggerSettings& stored = m_settings.trigger;
    std::int32_t source = asked.source;
    bool pointVariant = asked.pointVariant;
    const double answered = values[0];
    if (answered == kModeImmediate) {
        if (source != TriggerSource::kBus)
            source = TriggerSource::kImmediate;
    } else if (answered == kModeExternal) {
        source = TriggerSource::kExternal;
        pointTrigger = false;
    } else if (answered == kModePoint || answered == kModePointVariant) {
        source = TriggerSource::kExternal;
        pointVariant = answered == kModePointVariant;
        pointTrigger = true;
    } else if (answered == kModeBusExternalPower) {
        source = TriggerSource::kBus;
    } else {
        return kUnknownMode;
    }
    stored.source = source;
    stored.pointVariant = pointVariant;
    stored.slope = values[1] != 0 ? kNegativeSlope : 0;
    m_settings.pointTrigger = pointTrigger;
    return result;
}

std::int32_t CGenerator::SetTriggerSource(std::int32_t source)
{
    m_settings.trigger.source = source;
    if (source != TriggerSource::kImmediate) {
        // A list stepped by hand advances one point per trigger; choosing a triggered source
        // again goes back to whole rounds.
        if (m_settings.pointTrigger)
            m_settings.pointTrigger = false;
        else if (m_settings.listMode == kManualListMode)
            m_settings.pointTrigger = true;
    }
    const std::int32_t result = ApplyTriggerInput(m_settings.trigger, m_settings.pointTrigger);
    if (IsFailedResult(result))
        return result;
    UpdateRunTimeout();
    return 0;
}

std::int32_t CGenerator::SetContinuousInitiation(bool on)
{
    m_settings.continuousInitiation = on;
    const bool fixed = m_settings.frequencyMode == SettingMode::kFixed && m_settings.powerMode == SettingMode::kFixed;
    if (fixed || (m_settings.trigger.source == TriggerSource::kBus && m_settings.pointTrigger))
        return 0;
    return ApplyTriggerInput(m_settings.trigger, m_settings.pointTrigger);
}
