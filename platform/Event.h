#pragma once
// Manual- and auto-reset events with a wait for any of several of them.
//
// Semantics follow the kernel events the library was designed around:
//  - a manual-reset event stays signalled until Reset, releasing every waiter;
//  - an auto-reset event is consumed by exactly one returning waiter;
//  - WaitForAny returns the lowest index among the signalled events, so callers
//    can order their wait set by priority.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace qrg {

constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;    // no time limit
constexpr std::uint32_t kWaitTimeout = 0x102u;      // nothing became signalled in time
constexpr std::uint32_t kWaitFailed = 0xFFFFFFFFu;  // bad arguments

struct EventWaiter;

class CEvent {
public:
    CEvent(bool manualReset, bool initiallySignalled);
    ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void Set();
    void Reset();
    bool IsManualReset() const { return m_bManualReset; }

    // Waits for this one event; true when it was signalled within the limit.
    bool Wait(std::uint32_t milliseconds);
    // Whether a manual-reset event is signalled now: a look that takes no lock and never
    // blocks, for a thread that watches for work before it goes to sleep on it.
    bool IsSignalled() const;

private:
    friend std::uint32_t WaitForAny(CEvent* const* events, std::size_t count, std::uint32_t milliseconds);

    const bool m_bManualReset;
#if defined(_WIN32)
    void* m_hEvent;  // the kernel event (a HANDLE)
#else
    std::mutex m_lock;                    // guards the two below, and only them
    std::atomic<bool> m_bSignalled;       // changed under m_lock, read without it by IsSignalled
    // Threads blocked in a wait that includes this event; shared, so that Set can wake them
    // after it has let go of the lock.
    std::vector<std::shared_ptr<EventWaiter>> m_waiters;
#endif
};

// Index of the signalled event (the lowest if several are), kWaitTimeout, or kWaitFailed for
// a null or empty set. A limit of kInfinite waits without limit; 0 only polls.
std::uint32_t WaitForAny(CEvent* const* events, std::size_t count, std::uint32_t milliseconds);

}  // namespace qrg
