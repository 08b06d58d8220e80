#pragma once
// Makes whole transactions on one instrument session mutually exclusive. Unlike a plain mutex,
// a thread waiting for it looks at its stop request every slice and gives up once it is set,
// so a thread being stopped is never held up by another thread's long exchange.
#include <condition_variable>
#include <mutex>

#include "scpi_gen/Driver/StopFlag.h"

class CTransactionLock {
public:
    // Holds the lock for its lifetime, unless the stop request ended the wait (IsHeld false).
    class Holder {
    public:
        Holder(CTransactionLock& lock, const StopFlag& stop) : m_lock(lock), m_bHeld(lock.Acquire(stop)) {}
        ~Holder()
        {
            if (m_bHeld)
                m_lock.Release();
        }
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        bool IsHeld() const { return m_bHeld; }

    private:
        CTransactionLock& m_lock;
        const bool m_bHeld;
    };

    bool Acquire(const StopFlag& stop);
    void Release();

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_bBusy = false;
};
