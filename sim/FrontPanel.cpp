/*
 * Counts triggers and armed rounds under one mutex; firing and arming both notify the one
 * condition variable, which WaitUntilArmed uses to wake once the armed count rises above zero.
 */
#include "sim/FrontPanel.h"

#include <chrono>

namespace qxsim {

void CFrontPanel::FireTrigger()
{
    std::lock_guard<std::mutex> hold(m_lock);
    ++m_nTriggers;
    m_Changed.notify_all();
}

std::uint64_t CFrontPanel::TriggerCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_nTriggers;
}

void CFrontPanel::Arm()
{
    std::lock_guard<std::mutex> hold(m_lock);
    ++m_nArmed;
    m_Changed.notify_all();
}

void CFrontPanel::Disarm()
{
    std::lock_guard<std::mutex> hold(m_lock);
    // No notify here, because only a rising armed count ends a wait.
    --m_nArmed;
}

bool CFrontPanel::WaitUntilArmed(std::uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> hold(m_lock);
    return m_Changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return m_nArmed > 0; });
}

}  // namespace qxsim
