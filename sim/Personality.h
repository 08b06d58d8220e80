#pragma once
// What kind of generator the simulator plays: its ranges, resolutions, the parameter variants it
// understands and the contents of its files. Every knob has a key; the same keys serve the
// command line (--key value) and profile files (key = value lines).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qxsim {

struct SimPersonality {
    double freqMin = 10e6;  // Hz
    double freqMax = 40e9;
    double freqResolution = 1.0;
    double powerMin = -60.0;  // dBm
    double powerMax = 20.0;
    double powerResolution = 0.01;  // dB
    std::uint32_t pointsMin = 1;
    std::uint32_t pointsMax = 10001;
    // Linear frequency-sweep forms of P_FREQUENCY: start, points, step, stop (6-byte values);
    // start, points, step with 6-byte or with 4-byte values.
    bool sweepFourValue = true;
    bool sweepThreeWide = true;
    bool sweepThreeNarrow = true;
    // Which RF-output parameter generation the instrument has, 0 to 5; decides which P_RF_OUT
    // and P_RF_OUT2 layouts it answers (see RfOutputLayouts.h).
    int rfFormat = 3;
    bool twoChannelTrigger = true;       // takes the ten-value P_SYNC_IN / P_SYNC_OUT forms
    int pointTriggerMode = 2;            // the trigger-input mode it uses for one point per trigger
    bool externalPowerControl = true;    // takes the power-control flag of the trigger parameters
    bool pulseExtended = true;           // P_MODULATION carries the polarity value
    std::uint32_t maxListPoints = 2500;  // entries of each list
    std::uint32_t maxPulsePairs = 1024;  // (on, off) pairs of a pulse train
    double dwellMax = 4.0;               // s
    std::vector<double> refFrequencies = {10e6, 100e6};  // accepted external reference frequencies
    std::map<std::string, std::string> files = {{"\\fram\\type.txt", "QS40"},
                                                {"\\fram\\serial.txt", "000001"}};
    std::uint32_t filePiece = 64000;  // most file bytes in one P_FILE answer
    std::uint32_t maxRoundMs = 10000;  // a QX_RUN round never lasts longer (trigger waits aside)
    std::uint32_t incompleteMs = 2000;  // a partly received request is discarded after this
    bool rfButton = false;  // initial state of the front-panel RF button
    bool locked = true;     // initial synthesizer lock
};

struct PersonalityKey {
    const char* key;
    const char* argument;
    const char* help;
};

// The knobs, for --help and for validating keys.
const std::vector<PersonalityKey>& PersonalityKeys();

bool IsPersonalityKey(const std::string& key);

// Applies one knob. Returns an empty text, or why the value was refused (nothing changes then).
std::string ApplyPersonalitySetting(SimPersonality& personality, const std::string& key,
                                    const std::string& value);

// Why no generator could have this personality (a range whose bottom lies above its top), or
// an empty text. The knobs are checked one by one as they are applied; this checks how they
// go together, once all are applied.
std::string CheckPersonality(const SimPersonality& personality);

// Applies a profile: one "key = value" per line; blank lines and lines starting with # are
// skipped. Returns an empty text, or the first problem with its line number.
std::string ApplyProfileText(SimPersonality& personality, const std::string& text);
std::string LoadProfile(SimPersonality& personality, const std::string& path);

}  // namespace qxsim
