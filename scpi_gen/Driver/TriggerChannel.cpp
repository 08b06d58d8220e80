#include "scpi_gen/Driver/TriggerChannel.h"

#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"

namespace {

constexpr std::size_t kChannelValues = 5;
constexpr std::uint16_t kTwoChannelValues = 2 * kChannelValues;
constexpr std::size_t kPolarityPosition = 1;  // a flag: the instrument may report other values

}  // namespace

std::int32_t ExchangeTriggerChannel(CInstrumentLink& link, std::uint16_t code, int channel,
                                    TriggerChannelValues& values, bool twoChannel)
{
    const std::size_t own = twoChannel && channel == 1 ? kChannelValues : 0;
    CDevParameter request(code, twoChannel ? kTwoChannelValues : kChannelValues, 1, 0, QX_SET);
    if (twoChannel) {
        CDevParameter current(code, kTwoChannelValues, 1, 0, QX_GET);
        const ViStatus read = link.Execute(current);
        if (read != VI_SUCCESS)
            return ToTransportCode(read);
        const std::size_t other = kChannelValues - own;
        for (std::size_t i = 0; i < kChannelValues; ++i) {
            double kept = current.GetValue(other + i);
            if (i == kPolarityPosition)
                kept = kept != 0 ? 1 : 0;
            request.SetValue(other + i, kept);
        }
    }
    for (std::size_t i = 0; i < kChannelValues; ++i)
        request.SetValue(own + i, values[i]);
    const ViStatus transaction = link.Execute(request);
    if (transaction != VI_SUCCESS)
        return ToTransportCode(transaction);
    for (std::size_t i = 0; i < kChannelValues; ++i)
        values[i] = request.GetValue(own + i);
    return ExchangeResult(transaction, request);
}
