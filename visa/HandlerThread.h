#pragma once
// The library thread that calls the applications' event handlers: one for the process, started
// with the first delivery, calling one handler at a time, with none of the library's locks held.
// It runs as long as the process and keeps the library loaded meanwhile: its code must stay
// where the thread runs it.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/DynamicLibrary.h"
#include "platform/Immortal.h"
#include "platform/Thread.h"

class CSessionEvents;

class CHandlerThread {
public:
    static CHandlerThread& Instance();

    // Has the thread deliver what the session holds for its handlers (CSessionEvents::Deliver).
    void Post(std::weak_ptr<CSessionEvents> events);
    // The calling thread is this one: a handler is calling into the library.
    bool IsCurrent() const { return std::this_thread::get_id() == m_id.load(std::memory_order_acquire); }

private:
    template <typename T>
    friend class qrg::CImmortal;
    CHandlerThread() = default;

    void Run();

    std::mutex m_lock;
    std::condition_variable m_posted;
    std::deque<std::weak_ptr<CSessionEvents>> m_queue;
    std::unique_ptr<qrg::CThread> m_thread;
    std::atomic<std::thread::id> m_id{};
    qrg::CDynamicLibrary m_library;
};
