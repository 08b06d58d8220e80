#pragma once
// What the command handlers validate against, and what queries answer for MINimum and MAXimum.
// The frequency and power limits equal those of InstrumentRange once start-up has run; nothing
// else writes them.
#include <cstdint>

struct CommandLimits {
    double minFrequency = 0;     // Hz
    double maxFrequency = 40e9;  // Hz
    double minPower = -300.0;    // dBm
    double maxPower = 35.0;      // dBm
    std::int32_t minPoints = 1;
    std::int32_t maxPoints = 100001;
    std::int32_t maxListPoints = 2500;  // reported only; no list length is compared with it
    double maxListDwell = 4.0;          // s
    double minListDwell = 0;            // s
    double maxPulsePeriod = 4.0;        // s
    double minPulsePeriod = 4e-8;       // s
    double maxPulseWidth = 4.0;         // s
    double minPulseWidth = 2e-8;        // s
};
