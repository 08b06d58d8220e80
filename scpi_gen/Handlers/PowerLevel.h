#pragma once
// A power level as the power commands take it (POWer, its STARt, STOP and CENTer, LIST:POWer):
// in dBm, or in watts with a watt suffix. The model keeps every level in dBm.
//
// A number without a suffix is in dBm in the instrument's own answer form, whatever UNIT:POWer
// says (UNIT:POWer changes only the answers there, as on the instrument). In the standard answer
// form it is in the unit UNIT:POWer selects, as SCPI defines the default unit.
#include <cstdint>
#include <vector>

#include "SCPI_core/ParamValue.h"

class CGenericDevice;

// UnitItem::kind of the watt suffixes (W, MW, UW, NW) in the command tables.
constexpr std::int32_t kWattUnit = 1;

// Turns every number of params that is a power in watts into dBm: those with a watt suffix, and
// those without a suffix when the session takes them in watts (above). Keywords stay as they
// are. Returns 0, or -222 ("Data out of range") for a power of 0 W or less; params may then be
// partly converted.
std::int32_t PowerLevelsInDbm(std::vector<ParamValue>& params, CGenericDevice& device);
