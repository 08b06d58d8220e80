#pragma once
// What the qx-sim program is told from outside while it serves: stop, fire a trigger, toggle the
// RF button. POSIX delivers these as SIGINT/SIGTERM, SIGUSR1 and SIGUSR2; a Windows console has
// only Ctrl+C, Ctrl+Break and closing, which all mean stop there.
#include <cstdint>

namespace qxsim {

enum class SignalEvent { kStop, kTrigger, kToggleButton, kTimeout };

class CSignals {
public:
    // Takes the signals over; construct it before any thread starts.
    CSignals();
    CSignals(const CSignals&) = delete;
    CSignals& operator=(const CSignals&) = delete;

    // The next event; kTimeout when limitMs (0: none) passes first.
    SignalEvent Wait(std::uint32_t limitMs);
};

}  // namespace qxsim
