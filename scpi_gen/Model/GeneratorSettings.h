#pragma once
// The generator's current settings, as the command handlers change them and the apply
// operations send them. Enumerated settings are plain integers; their values are named below.
// Every field holds its start-up value from construction on; start-up then fills in what depends
// on the instrument (CW frequency, sweep ends and step, CW power, RF-output format).
#include <cstdint>
#include <vector>

#include "scpi_gen/Model/TriggerSettings.h"

namespace SettingMode {  // frequency mode and power mode
constexpr std::int32_t kFixed = 1;
constexpr std::int32_t kSweep = 2;
constexpr std::int32_t kList = 3;
}  // namespace SettingMode

namespace Spacing {
constexpr std::int32_t kLinear = 0;
constexpr std::int32_t kLogarithmic = 1;
}  // namespace Spacing

// Output mode: 0 after start-up (answered as DISTortion), 2 DISTortion, 3 VSWR, 4 OPTimal,
// 5 SAVing. Power unit: 0 dBm, 1 W. List mode: 0 AUTO, 1 MANual. Power control, pulse source:
// 0 INTernal, 1 EXTernal. Internal pulse source: 0 FRUN, 1 SQUare, 2 PTRain. Pulse polarity:
// 0 NORMal, 1 INVerted. RF-output format: 0 to 5, see RfOutputFormatProbe.h.
struct ReferenceSettings {
    bool external = false;          // reference source: false INTernal, true EXTernal
    double externalFrequency = 10e6;  // Hz
};

struct GeneratorSettings {
    bool continuousInitiation = false;
    std::int32_t rfOutputFormat = 3;
    std::int32_t powerUnit = 0;
    std::int32_t listMode = 0;
    std::uint32_t points = 501;  // shared by the frequency and the power sweep
    double cwFrequency = 20e9;   // Hz; start-up: the middle of the range
    double cwPower = -20.0;      // dBm; start-up: the minimum power
    std::int32_t outputState = 0;
    std::int32_t outputMode = 0;
    std::int32_t outputExtra1 = 0;  // carried in the RF-output parameter; only answers set them
    std::int32_t outputExtra2 = 0;
    double startFrequency = 0;      // Hz; start-up: the minimum frequency
    double stopFrequency = 40e9;    // Hz; start-up: the maximum frequency
    double frequencyStep = 40e9 / 500;  // Hz; (stop - start) / (points - 1)
    double startPower = -20.0;      // dBm
    double stopPower = 10.0;        // dBm
    double powerStep = 30.0 / 500;  // dB; (stop - start) / (points - 1)
    TriggerSettings trigger;
    std::int32_t frequencyMode = SettingMode::kFixed;
    std::int32_t powerMode = SettingMode::kFixed;
    double dwell = 0;  // s per sweep point
    std::int32_t spacing = Spacing::kLinear;
    bool pointTrigger = false;  // one trigger advances one point
    ReferenceSettings reference;
    std::int32_t internalPulseSource = 0;  // FRUN
    double pulseWidth = 1.0;   // s
    double pulsePeriod = 0;    // s
    std::vector<double> expandedOffTimes;  // scratch copy of the expanded pulse train
    std::vector<double> expandedOnTimes;
    std::int32_t expandedCount = 0;
    bool pulseState = false;
    std::uint8_t pulsePolarity = 0;
    std::int32_t pulseSource = 0;
    std::int32_t powerControl = 0;
    double phase = 0;
};

// The lists, kept apart from the scalar settings because they are transferred in chunks.
struct GeneratorLists {
    std::vector<double> frequency{20e9};  // Hz; in logarithmic sweep the computed sweep points
    std::vector<double> power{-20.0};     // dBm
    std::vector<double> pulseOffTimes;
    std::vector<double> pulseOnTimes;
    std::vector<double> pulseRepetitions;
};

// Flags of the instrument that start-up decides, outside the settings.
struct InstrumentFeatures {
    bool pulseExtendedFormat = false;  // P_MODULATION carries the polarity; true after start-up
    bool twoChannelTrigger = true;     // ten-value P_SYNC_IN / P_SYNC_OUT forms
};
