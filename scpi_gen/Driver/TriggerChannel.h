#pragma once
// One channel of the instrument's trigger parameters P_SYNC_IN and P_SYNC_OUT: five one-byte
// values (scale 0). An instrument with two trigger channels takes ten values, channel 0 then
// channel 1; writing one channel then means reading both first, so that the other channel is
// written back as the instrument has it.
#include <array>
#include <cstdint>

#include "scpi_gen/Driver/InstrumentLink.h"

using TriggerChannelValues = std::array<double, 5>;

// Writes values to channel (0 or 1) of parameter code, in the ten-value form when twoChannel
// is set (a QX_GET of both channels first), else in the five-value form (channel 0 only).
// Returns the link code of the first failed transaction (values unchanged), or the answer's
// status with the instrument's values for the channel written back into values.
std::int32_t ExchangeTriggerChannel(CInstrumentLink& link, std::uint16_t code, int channel,
                                    TriggerChannelValues& values, bool twoChannel);
