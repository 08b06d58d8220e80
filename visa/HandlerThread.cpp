#include "visa/HandlerThread.h"

#include "visa/SessionEvents.h"

namespace {

const char g_anchor = 0;  // any object of this library: it names the module to keep loaded

}  // namespace

CHandlerThread& CHandlerThread::Instance()
{
    // Never destroyed: the thread may still be waiting in it while the process ends.
    static qrg::CImmortal<CHandlerThread> thread;
    return thread.Get();
}

void CHandlerThread::Post(std::weak_ptr<CSessionEvents> events)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_queue.push_back(std::move(events));
    if (!m_thread) {
        m_library.OpenContaining(&g_anchor);
        m_thread = std::make_unique<qrg::CThread>([this] { Run(); });
    }
    m_posted.notify_one();
}

void CHandlerThread::Run()
{
    m_id.store(std::this_thread::get_id(), std::memory_order_release);
    for (;;) {
        std::weak_ptr<CSessionEvents> next;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_posted.wait(lock, [this] { return !m_queue.empty(); });
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (const auto events = next.lock()) {
            events->Deliver();
        }
    }
}
