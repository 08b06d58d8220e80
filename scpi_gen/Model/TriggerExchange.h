#pragma once
// What the trigger input and the trigger output exchanges of the generator model share.
#include <cstdint>

#include "scpi_gen/Driver/TriggerChannel.h"
#include "scpi_gen/Model/Generator.h"

// Power control EXTernal: the trigger parameters then carry the power-control flag.
bool IsExternalPowerControl(const GeneratorSettings& settings);

// Channel 0 of P_SYNC_IN or P_SYNC_OUT, in the form the instrument takes. An instrument without
// external power control ignores the power-control flag; the channel is then sent once more,
// as answered but without the flag.
std::int32_t ExchangeTriggerChannelZero(CGenerator& gen, std::uint16_t code, TriggerChannelValues& values);
