#pragma once
// The trigger input, the auxiliary trigger output and its pulse generator. The values are those
// the model leaves after start-up (and holds from construction on).
#include <cstdint>

namespace TriggerSource {
constexpr std::int32_t kImmediate = 0;
constexpr std::int32_t kExternal = 1;
constexpr std::int32_t kBus = 2;
}  // namespace TriggerSource

struct TriggerSettings {
    std::int32_t source = TriggerSource::kBus;
    bool pointVariant = false;      // the instrument answered point-trigger mode 3 rather than 2
    std::int32_t slope = 0;         // 0 POSitive, 1 NEGative
    std::int32_t outputInterval = 1;  // auxiliary output event: 1 SWEep, 2 STEP, 3 POINt, 4 INPut, 5 PULSe, 7 AUXiliary
    double outputDuration = 1.0;    // us
    std::int32_t outputPolarity = 0;  // 0 POSitive, 1 NEGative
    bool outputEnable = false;
    double pulseWidth = 5e-8;       // s, auxiliary pulse generator high time
    double pulsePeriod = 1e-7;      // s
    double thirdPulseTime = 0;      // s, only ever taken from the instrument's answers
};
