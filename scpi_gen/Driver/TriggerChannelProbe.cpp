#include "scpi_gen/Driver/TriggerChannelProbe.h"

#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"

namespace {

constexpr std::uint16_t kTwoChannelValues = 10;
constexpr std::size_t kChannelValues = 5;
// Channel 0 of the trigger output as the probe sets it: no event, positive, 10 us, no power
// control.
constexpr double kProbeChannel[kChannelValues] = {0, 0, 10, 0, 0};

// Channel 0 written in the ten-value form, channel 1 kept as the instrument reports it.
std::int32_t WriteChannelZero(CInstrumentLink& link)
{
    CDevParameter current(P_SYNC_OUT, kTwoChannelValues, 1, 0, QX_GET);
    const ViStatus read = link.Execute(current);
    if (read != VI_SUCCESS)
        return ToTransportCode(read);
    CDevParameter request(P_SYNC_OUT, kTwoChannelValues, 1, 0, QX_SET);
    for (std::size_t i = 0; i < kChannelValues; ++i) {
        request.SetValue(i, kProbeChannel[i]);
        double kept = current.GetValue(kChannelValues + i);
        if (i == 1)
            kept = kept != 0 ? 1 : 0;  // the polarity is a flag
        request.SetValue(kChannelValues + i, kept);
    }
    return ExchangeResult(link.Execute(request), request);
}

}  // namespace

bool ProbeTwoChannelTrigger(CInstrumentLink& link)
{
    const std::int32_t result = WriteChannelZero(link);
    return result != QX_PARAMETER_IGNORED && result != QX_PARAMETER_INCORRECT;
}
