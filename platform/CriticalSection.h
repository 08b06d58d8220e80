#pragma once
// A recursive lock with a non-blocking attempt, like a kernel critical section.
#include <mutex>

namespace qrg {

class CCriticalSection {
public:
    void Enter() { m_mutex.lock(); }
    bool TryEnter() { return m_mutex.try_lock(); }
    void Leave() { m_mutex.unlock(); }

    // Lets std::lock_guard / std::unique_lock hold it.
    void lock() { Enter(); }
    bool try_lock() { return TryEnter(); }
    void unlock() { Leave(); }

private:
    std::recursive_mutex m_mutex;
};

using CsLock = std::lock_guard<CCriticalSection>;

}  // namespace qrg
