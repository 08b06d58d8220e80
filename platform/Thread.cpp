#include "platform/Thread.h"

#include <utility>

namespace qrg {

CThread::CThread(std::function<void()> body)
    : m_thread([this, fn = std::move(body)]() {
          fn();
          m_ended.Set();
      })
{
}

CThread::~CThread()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool CThread::HasEnded()
{
    return WaitEnded(0);
}

bool CThread::WaitEnded(std::uint32_t milliseconds)
{
    if (!m_ended.Wait(milliseconds)) {
        return false;
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return true;
}

}  // namespace qrg
