#pragma once
// What the shell can do to the simulated generator it brings along when given no resource
// name: the front panel that a second terminal would otherwise reach with signals.
#include <cstdint>
#include <functional>

namespace qxsim {
class CSimServer;
}

struct SimulatorControls {
    // Waits up to waitMs for a round that waits for a trigger, then fires one; whether a
    // round was waiting.
    std::function<bool(std::uint32_t waitMs)> fireTrigger;
    // Toggles the front-panel RF button; its new state.
    std::function<bool()> toggleRfButton;
    // A round waits for a trigger now.
    std::function<bool()> roundWaitsForTrigger;

    // false when the shell talks to another instrument.
    bool Present() const { return static_cast<bool>(fireTrigger); }
};

// The controls of sim, which must outlive them.
SimulatorControls ControlsOf(qxsim::CSimServer& sim);
