#include "tools/qrg-shell/SimulatorControls.h"

#include "sim/SimServer.h"

SimulatorControls ControlsOf(qxsim::CSimServer& sim)
{
    SimulatorControls controls;
    controls.fireTrigger = [&sim](std::uint32_t waitMs) {
        const bool waiting = sim.WaitUntilArmed(waitMs);
        sim.FireTrigger();
        return waiting;
    };
    controls.toggleRfButton = [&sim] {
        sim.SetRfButton(!sim.RfButton());
        return sim.RfButton();
    };
    controls.roundWaitsForTrigger = [&sim] { return sim.WaitUntilArmed(0); };
    return controls;
}
