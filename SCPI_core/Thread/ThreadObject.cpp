#include "SCPI_core/Thread/ThreadObject.h"

#include <system_error>

CThreadObject::CThreadObject() = default;

CThreadObject::~CThreadObject()
{
    Stop(1000);
}

int CThreadObject::Start()
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    if (m_hThread) {
        if (!m_hThread->HasEnded()) {
            return -1;
        }
        Reclaim();
    }
    m_bStop.store(false, std::memory_order_release);
    try {
        m_hThread = std::make_unique<qrg::CThread>([this] { Entry(); });
    } catch (const std::system_error&) {
        return -1;
    }
    return 0;
}

int CThreadObject::Stop(std::uint32_t milliseconds)
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    if (!m_hThread) {
        return 0;
    }
    m_bStop.store(true, std::memory_order_release);
    m_hStopEvent.Set();
    int result = 0;
    if (!m_hThread->WaitEnded(milliseconds)) {
        result = kWaitTimedOut;
        m_hThread->WaitEnded(qrg::kInfinite);
    }
    Reclaim();
    return result;
}

bool CThreadObject::IsRunning()
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    if (!m_hThread) {
        return false;
    }
    if (m_hThread->HasEnded()) {
        Reclaim();
        return false;
    }
    return true;
}

void CThreadObject::Entry()
{
    try {
        Run();
    } catch (...) {
        // An exception ends the thread; it must never reach the application.
    }
}

void CThreadObject::Reclaim()
{
    m_hThread.reset();
    m_bStop.store(false, std::memory_order_release);
    m_hStopEvent.Reset();
}
