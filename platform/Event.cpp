#include "platform/Event.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace qrg {

// A thread blocked in WaitForAny. Each event it waits on wakes it through its own lock, so that
// events of unrelated sessions never meet on a common lock, and a woken thread does not run into
// a lock its waker still holds.
struct EventWaiter {
    void Wake()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            woken = true;
        }
        cv.notify_one();
    }

    std::mutex mutex;
    std::condition_variable cv;
    bool woken = false;  // guarded by mutex
};

namespace {

// The index of the first signalled event, consuming it if it auto-resets. Each event is looked
// at under its own lock: one that is consumed is consumed by exactly one waiter.
std::uint32_t TakeSignalled(CEvent* const* events, std::size_t count, bool (*take)(CEvent*))
{
    for (std::size_t i = 0; i < count; ++i) {
        if (take(events[i])) {
            return static_cast<std::uint32_t>(i);
        }
    }
    return kWaitTimeout;
}

}  // namespace

CEvent::CEvent(bool manualReset, bool initiallySignalled)
    : m_bManualReset(manualReset), m_bSignalled(initiallySignalled)
{
}

CEvent::~CEvent() = default;

void CEvent::Set()
{
    // Woken once the lock is left: a waiter that wakes at once does not find it still held.
    std::vector<std::shared_ptr<EventWaiter>> waking;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bSignalled.store(true, std::memory_order_release);
        if (m_waiters.empty()) {
            return;
        }
        waking = m_waiters;
    }
    for (const auto& waiter : waking) {
        waiter->Wake();
    }
}

void CEvent::Reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_bSignalled.store(false, std::memory_order_relaxed);
}

bool CEvent::IsSignalled() const { return m_bSignalled.load(std::memory_order_acquire); }

bool CEvent::Wait(std::uint32_t milliseconds)
{
    CEvent* self = this;
    return WaitForAny(&self, 1, milliseconds) == 0;
}

std::uint32_t WaitForAny(CEvent* const* events, std::size_t count, std::uint32_t milliseconds)
{
    if (events == nullptr || count == 0) {
        return kWaitFailed;
    }
    const auto take = [](CEvent* e) {
        std::lock_guard<std::mutex> lock(e->m_lock);
        if (!e->m_bSignalled.load(std::memory_order_relaxed)) {
            return false;
        }
        if (!e->m_bManualReset) {
            e->m_bSignalled.store(false, std::memory_order_relaxed);
        }
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::uint32_t result = TakeSignalled(events, count, take);
    if (result != kWaitTimeout || milliseconds == 0) {
        return result;
    }

    const auto shared = std::make_shared<EventWaiter>();
    EventWaiter& waiter = *shared;
    for (std::size_t i = 0; i < count; ++i) {
        std::lock_guard<std::mutex> lock(events[i]->m_lock);
        events[i]->m_waiters.push_back(shared);
    }
    const auto woken = [&waiter] { return waiter.woken; };
    for (;;) {
        // Cleared before the events are looked at: a Set from here on is not missed.
        {
            std::lock_guard<std::mutex> lock(waiter.mutex);
            waiter.woken = false;
        }
        result = TakeSignalled(events, count, take);
        if (result != kWaitTimeout) {
            break;
        }
        std::unique_lock<std::mutex> lock(waiter.mutex);
        if (milliseconds == kInfinite) {
            waiter.cv.wait(lock, woken);
        } else if (!waiter.cv.wait_until(lock, deadline, woken)) {
            break;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::lock_guard<std::mutex> lock(events[i]->m_lock);
        auto& list = events[i]->m_waiters;
        list.erase(std::find(list.begin(), list.end(), shared));
    }
    return result;
}

}  // namespace qrg
