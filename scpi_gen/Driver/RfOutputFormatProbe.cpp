/*
 * Finds the RF-output layout the instrument takes by sending the same settings as QX_SET parameter
 * packets in each layout, newest first, and judging the reply status. Send builds and transacts
 * one packet. Layout trims the fixed value list to the count a layout needs. ProbeRfOut2Generation
 * splits a P_RF_OUT2 value size into its older or newer generation.
 */
#include "scpi_gen/Driver/RfOutputFormatProbe.h"

#include <vector>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"

namespace {

constexpr std::uint8_t kRfOut2Scale = 2;

struct Outcome {
    bool succeeded = false;  // a reply was read
    std::uint16_t status = 0;
    // Any status other than unknown parameter counts as accepted once a reply was read, warnings
    // and other faults included.
    bool Accepted() const { return succeeded && status != StatusWord(QX_UNKNOWN_PARAMETER); }
};

Outcome Send(CInstrumentLink& link, std::uint16_t code, std::uint8_t size, std::uint8_t scale,
             const std::vector<double>& values)
{
    CDevParameter request(code, static_cast<std::uint16_t>(values.size()), size, scale, QX_SET);
    for (std::size_t i = 0; i < values.size(); ++i)
        request.SetValue(i, values[i]);
    Outcome outcome;
    outcome.succeeded = link.Execute(request) == VI_SUCCESS;
    // The reply overwrites the request in place, so its status is read from the same packet.
    outcome.status = request.GetStatus();
    return outcome;
}

// Five values: state, mode, extra 1, extra 2, power; seven add 1 and 0; eight add the power again.
std::vector<double> Layout(const RfOutputValues& v, std::size_t count)
{
    std::vector<double> values{v.outputState, v.outputMode, v.extra1, v.extra2, v.power, 1, 0, v.power};
    values.resize(count);
    return values;
}

// The P_RF_OUT2 generations of one value size: older (no eight-value sweep) or newer.
std::int32_t ProbeRfOut2Generation(CInstrumentLink& link, const RfOutputValues& values, std::uint8_t size,
                                   std::int32_t older, std::int32_t newer, std::int32_t current)
{
    const Outcome eight = Send(link, P_RF_OUT2, size, kRfOut2Scale, Layout(values, 8));
    if (!eight.succeeded)
        return older;
    // A lost reply or an ignored eight-value sweep points to the older generation. Any status
    // other than incorrect, success included, means the newer generation took the sweep.
    if (eight.status == StatusWord(QX_PARAMETER_IGNORED))
        return older;
    if (eight.status != StatusWord(QX_PARAMETER_INCORRECT))
        return newer;
    // Refused outright: an older generation still takes the seven-value sweep.
    const Outcome seven = Send(link, P_RF_OUT2, size, kRfOut2Scale, Layout(values, 7));
    // If the seven-value set is also lost or ignored, neither generation is proved and current is
    // kept.
    return seven.succeeded && seven.status != StatusWord(QX_PARAMETER_IGNORED) ? older : current;
}

}  // namespace

std::int32_t ProbeRfOutputFormat(CInstrumentLink& link, const RfOutputValues& values, std::int32_t current)
{
    // For example, when the 6-byte set is refused as an unknown parameter, the 4-byte set is tried
    // next, and acceptance there then chooses between generations 2 and 4.
    if (Send(link, P_RF_OUT2, 6, kRfOut2Scale, Layout(values, 5)).Accepted())
        return ProbeRfOut2Generation(link, values, 6, 3, 5, current);
    if (Send(link, P_RF_OUT2, 4, kRfOut2Scale, Layout(values, 5)).Accepted())
        return ProbeRfOut2Generation(link, values, 4, 2, 4, current);
    if (Send(link, P_RF_OUT, 4, kRfOut2Scale, {values.outputState, values.power}).Accepted())
        return 1;
    // The oldest layout uses scale 1, where every other attempt uses scale 2.
    if (Send(link, P_RF_OUT, 2, 1, {values.outputState, values.power}).Accepted())
        return 0;
    return current;
}
