#pragma once
// Which layout of the RF-output parameter the instrument takes. Generations differ:
//   0: P_RF_OUT, 2-byte values        1: P_RF_OUT, 4-byte values
//   2: P_RF_OUT2, 4-byte values        3: P_RF_OUT2, 6-byte values
//   4, 5: as 2 and 3, and the power sweep also carries its stop power (eight values)
// The probe sends the CW settings in each layout in turn, newest first, and keeps the first one
// the instrument knows.
#include <cstdint>

#include "scpi_gen/Driver/InstrumentLink.h"

// The CW RF-output settings the probe sends (they are applied by whichever layout is taken).
struct RfOutputValues {
    double outputState = 0;
    double outputMode = 0;
    double extra1 = 0;
    double extra2 = 0;
    double power = 0;  // dBm
};

// The format found, or current when no layout was taken.
std::int32_t ProbeRfOutputFormat(CInstrumentLink& link, const RfOutputValues& values, std::int32_t current);
