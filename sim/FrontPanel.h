#pragma once
// The parts of the simulated instrument that are not set through the protocol: the RF button,
// the synthesizer lock and the trigger input. One panel serves every connection; tests and
// signals change it while the simulator runs.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qxsim {

class CFrontPanel {
public:
    CFrontPanel(bool rfButton, bool locked) : m_bRfButton(rfButton), m_bLocked(locked) {}

    void SetRfButton(bool on) { m_bRfButton = on; }
    bool RfButton() const { return m_bRfButton; }
    void SetLocked(bool locked) { m_bLocked = locked; }
    bool Locked() const { return m_bLocked; }

    // A trigger edge: every round waiting for a trigger at this moment takes it.
    void FireTrigger();
    // The number of triggers fired so far; a round waits until it changes.
    std::uint64_t TriggerCount() const;
    // A round waiting for a trigger announces itself, so that a test can fire at the right time.
    void Arm();
    void Disarm();
    // Waits up to timeoutMs until at least one round waits for a trigger.
    bool WaitUntilArmed(std::uint32_t timeoutMs);

private:
    std::atomic<bool> m_bRfButton;
    std::atomic<bool> m_bLocked;
    mutable std::mutex m_lock;
    std::condition_variable m_Changed;
    std::uint64_t m_nTriggers = 0;
    int m_nArmed = 0;
};

}  // namespace qxsim
