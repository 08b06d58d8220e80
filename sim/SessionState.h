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
    // Points of the frequency and of the power sweep or list the instrument holds; 1 at a CW
    // value. Each is set only by its own parameters, so that setting the CW power keeps the
    // frequency sweep (and the other way round), as on a real instrument.
    std::uint32_t frequencyPoints = 1;
    std::uint32_t powerPoints = 1;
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
