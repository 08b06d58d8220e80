#pragma once
// A recursive lock with a non-blocking attempt, like a kernel critical section (on Windows it is
// one).
#include <mutex>

namespace qrg {

class CCriticalSection {
public:
#if defined(_WIN32)
    CCriticalSection();
    ~CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Enter();
    bool TryEnter();
    void Leave();
#else
    void Enter() { m_mutex.lock(); }
    bool TryEnter() { return m_mutex.try_lock(); }
    void Leave() { m_mutex.unlock(); }
#endif

    // Lets std::lock_guard / std::unique_lock hold it.
    void lock() { Enter(); }
    bool try_lock() { return TryEnter(); }
    void unlock() { Leave(); }

private:
#if defined(_WIN32)
    // Room for a CRITICAL_SECTION, so that this header needs no <windows.h>.
    alignas(void*) unsigned char m_cs[40];
#else
    std::recursive_mutex m_mutex;
#endif
};

using CsLock = std::lock_guard<CCriticalSection>;

}  // namespace qrg
