#include "scpi_gen/Driver/TransactionLock.h"

#include <chrono>

namespace {
// How often a waiting thread looks at its stop request (a stop does not wake the wait itself).
constexpr std::chrono::milliseconds kStopCheckSlice{50};
}  // namespace

bool CTransactionLock::Acquire(const StopFlag& stop)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_bBusy) {
        if (stop.IsSet())
            return false;
        m_released.wait_for(lock, kStopCheckSlice);
    }
    m_bBusy = true;
    return true;
}

void CTransactionLock::Release()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_bBusy = false;
    }
    m_released.notify_one();
}
