#pragma once
// Base of the objects that own a thread: the session's worker and the device's run thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Event.h"
#include "platform/Thread.h"

class CThreadObject {
public:
    static constexpr int kWaitTimedOut = 0x102;

    CThreadObject();
    virtual ~CThreadObject();
    CThreadObject(const CThreadObject&) = delete;
    CThreadObject& operator=(const CThreadObject&) = delete;

    // 0 when a thread was started; -1 while a previous one still runs or none could be created.
    int Start();
    // Requests the stop and waits up to milliseconds. 0 when there was no thread or it ended
    // in time; kWaitTimedOut when it overran the grace. A thread is never killed: every
    // blocking call of a thread body wakes on the stop event, so the overrun is waited out.
    int Stop(std::uint32_t milliseconds);
    bool IsRunning();
    bool IsStopRequested() const { return m_bStop.load(std::memory_order_acquire); }

protected:
    // The thread body. Must poll IsStopRequested and include m_hStopEvent in its waits.
    virtual void Run() {}
    // Stops the thread; derived classes call it first thing in their destructor so that
    // the body never runs on a half-destroyed object.
    void StopThread() { Stop(1000); }

    qrg::CEvent m_hStopEvent{true, false};

private:
    void Entry();
    void Reclaim();

    std::mutex m_threadLock;                // guards m_hThread
    std::unique_ptr<qrg::CThread> m_hThread;
    std::atomic<bool> m_bStop{false};
};
