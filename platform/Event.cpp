#include "platform/Event.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qrg {

struct EventWaiter {
    std::condition_variable cv;
};

namespace {

// One lock for all events keeps multi-event waits simple and free of lock-order problems;
// it is held only for a few instructions at a time.
std::mutex& HubMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Returns the index of the first signalled event and consumes it if it auto-resets.
std::uint32_t TakeSignalled(CEvent* const* events, std::size_t count, bool (*isSignalled)(const CEvent*),
                            void (*consume)(CEvent*))
{
    for (std::size_t i = 0; i < count; ++i) {
        if (isSignalled(events[i])) {
            consume(events[i]);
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
    std::lock_guard<std::mutex> lock(HubMutex());
    m_bSignalled = true;
    for (EventWaiter* waiter : m_waiters) {
        waiter->cv.notify_one();
    }
}

void CEvent::Reset()
{
    std::lock_guard<std::mutex> lock(HubMutex());
    m_bSignalled = false;
}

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
    const auto isSignalled = [](const CEvent* e) { return e->m_bSignalled; };
    const auto consume = [](CEvent* e) {
        if (!e->m_bManualReset) {
            e->m_bSignalled = false;
        }
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);

    std::unique_lock<std::mutex> lock(HubMutex());
    std::uint32_t result = TakeSignalled(events, count, isSignalled, consume);
    if (result != kWaitTimeout || milliseconds == 0) {
        return result;
    }

    EventWaiter waiter;
    for (std::size_t i = 0; i < count; ++i) {
        events[i]->m_waiters.push_back(&waiter);
    }
    for (;;) {
        bool timedOut = false;
        if (milliseconds == kInfinite) {
            waiter.cv.wait(lock);
        } else {
            timedOut = waiter.cv.wait_until(lock, deadline) == std::cv_status::timeout;
        }
        result = TakeSignalled(events, count, isSignalled, consume);
        if (result != kWaitTimeout || timedOut) {
            break;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto& list = events[i]->m_waiters;
        list.erase(std::find(list.begin(), list.end(), &waiter));
    }
    return result;
}

}  // namespace qrg
