#pragma once
// What the instrument accepts, as start-up finds it. The frequency model clamps to this range
// and picks its sweep form from the two flags.
struct InstrumentRange {
    double maxFrequency = 40e9;  // Hz
    double minFrequency = 0;     // Hz
    // The power range; also what the start-up power probe asks for.
    double minPower = -300.0;  // dBm
    double maxPower = 35.0;    // dBm
    // The three-value P_FREQUENCY sweep form takes 6-byte values (else 4-byte ones).
    bool sixByteSweep = false;
    // The instrument takes the four-value P_FREQUENCY sweep form (start, points, step, stop).
    // Start-up never leaves both flags set.
    bool fourValueSweep = true;
};
