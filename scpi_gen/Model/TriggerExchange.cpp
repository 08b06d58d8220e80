#include "scpi_gen/Model/TriggerExchange.h"

#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"

namespace {

constexpr std::int32_t kExternalPowerControl = 1;
// Where channel 0 holds the power-control flag.
constexpr std::size_t kInputFlagPosition = 2;
constexpr std::size_t kOutputFlagPosition = 3;

}  // namespace

bool IsExternalPowerControl(const GeneratorSettings& settings)
{
    return settings.powerControl == kExternalPowerControl;
}

std::int32_t ExchangeTriggerChannelZero(CGenerator& gen, std::uint16_t code, TriggerChannelValues& values)
{
    const bool twoChannel = gen.Features().twoChannelTrigger;
    std::int32_t result = ExchangeTriggerChannel(gen.Link(), code, 0, values, twoChannel);
    if (result == QX_PARAMETER_IGNORED && IsExternalPowerControl(gen.Settings())) {
        values[code == P_SYNC_IN ? kInputFlagPosition : kOutputFlagPosition] = 0;
        result = ExchangeTriggerChannel(gen.Link(), code, 0, values, twoChannel);
    }
    return result;
}
