#pragma once
// The settings one instrument session holds. Each connection is its own session and starts
// from these values.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "sim/FrontPanel.h"
#include "sim/Personality.h"

namespace qxsim {

struct SessionState {
    int mode = 1;
    // The values last applied per parameter code, by value position; a QX_GET reads them back.
    std::map<std::uint16_t, std::vector<double>> applied;
    std::uint32_t sweepPoints = 1;  // points of the sweep or list a round runs; 1 in CW
    double dwellNs = 0;             // per point
    int triggerMode = 0;            // trigger-input mode of channel 0 (0 immediate, 1..4 wait)
    std::vector<double> frequencyList;
    std::vector<double> powerList;
    std::vector<std::pair<double, double>> pulseTrain;  // (on, off) in ns
};

// Everything a parameter handler works with.
struct SimContext {
    const SimPersonality& personality;
    SessionState& state;
    const CFrontPanel& panel;
};

}  // namespace qxsim
