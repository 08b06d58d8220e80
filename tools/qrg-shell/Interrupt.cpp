#include "tools/qrg-shell/Interrupt.h"

#include <atomic>

namespace {

// The handler may run on any thread of the process (the library's among them; on Windows a
// thread the system starts for it), so the flag is a lock-free atomic rather than a volatile
// sig_atomic_t, which only the thread a signal interrupts could read safely.
std::atomic<int> g_interrupted{0};
static_assert(std::atomic<int>::is_always_lock_free, "the flag is set from a signal handler");

}  // namespace

bool Interrupted()
{
    return g_interrupted.load(std::memory_order_relaxed) != 0;
}

void ClearInterrupt()
{
    g_interrupted.store(0, std::memory_order_relaxed);
}

void RaiseInterrupt()
{
    g_interrupted.store(1, std::memory_order_relaxed);
}
