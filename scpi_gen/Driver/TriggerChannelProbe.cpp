#include "scpi_gen/Driver/TriggerChannelProbe.h"

#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Driver/TriggerChannel.h"

bool ProbeTwoChannelTrigger(CInstrumentLink& link)
{
    // Channel 0 of the trigger output as the probe sets it: no event, positive, 10 us, no power
    // control.
    TriggerChannelValues probe = {0, 0, 10, 0, 0};
    const std::int32_t result = ExchangeTriggerChannel(link, P_SYNC_OUT, 0, probe, true);
    return result != QX_PARAMETER_IGNORED && result != QX_PARAMETER_INCORRECT;
}
