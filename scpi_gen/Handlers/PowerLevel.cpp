#include "scpi_gen/Handlers/PowerLevel.h"

#include <cmath>

#include "scpi_gen/Device.h"

namespace {

constexpr std::int32_t kDataOutOfRange = -222;
constexpr std::int32_t kPowerUnitWatt = 1;  // UNIT:POWer DBM|W, as the settings keep it

bool BareNumbersInWatts(CGenericDevice& device)
{
    return device.AnswersStandard() && AsDevice(device).Generator().Settings().powerUnit == kPowerUnitWatt;
}

}  // namespace

std::int32_t PowerLevelsInDbm(std::vector<ParamValue>& params, CGenericDevice& device)
{
    const bool bareInWatts = BareNumbersInWatts(device);
    for (ParamValue& p : params) {
        const bool watts = p.unitKind == kWattUnit || (p.unitIndex < 0 && bareInWatts);
        if (p.kind != VAL_NUMBER || !watts)
            continue;
        if (!(p.value > 0))  // written so that NaN fails as well: no level in dBm stands for it
            return kDataOutOfRange;
        p.value = 10 * std::log10(p.value) + 30;  // dBm: decibels above 1 mW
    }
    return 0;
}
