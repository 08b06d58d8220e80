#include "tools/qrg-shell/Interrupt.h"

#include <atomic>
#include <csignal>

namespace {

// The signal may be handled on any thread of the process (the library's among them), so the
// flag is a lock-free atomic rather than a volatile sig_atomic_t, which only the thread it
// interrupts could read safely.
std::atomic<int> g_interrupted{0};
static_assert(std::atomic<int>::is_always_lock_free, "the flag is set from a signal handler");

extern "C" void OnInterrupt(int)
{
    g_interrupted.store(1, std::memory_order_relaxed);
}

}  // namespace

void CatchInterrupts()
{
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocked read returns, so that the flag is looked at
    sigaction(SIGINT, &action, nullptr);
}

bool Interrupted()
{
    return g_interrupted.load(std::memory_order_relaxed) != 0;
}

void ClearInterrupt()
{
    g_interrupted.store(0, std::memory_order_relaxed);
}
