/*
 * Matches responses to written messages by their order alone. Send writes a message and opens a
 * ticket. Await, AwaitAll and Collect read through ReadOldest, which closes the oldest ticket on
 * any result but a timeout, so earlier tickets' responses go to the late handler before the
 * awaited one. Waits are cut into slices of at most kSliceMs so that the interrupt check runs
 * between them, and SliceScope restores the queue's limit when a wait ends.
 */
#include "tools/qrg-shell/AnswerQueue.h"

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

std::uint32_t MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped at zero so that a passed deadline never wraps to a huge unsigned wait.
    return left > 0 ? static_cast<std::uint32_t>(left) : 0;
}

}  // namespace

CAnswerQueue::CAnswerQueue(CVisaSession& session, std::uint32_t limitMs) : m_session(session), m_nLimitMs(limitMs)
{
}

ViStatus CAnswerQueue::Send(const std::string& message, Asker asker, std::uint64_t& ticket)
{
    SetSlice(kSliceMs);  // bounds the write's wait for the input queue as well
    const ViStatus status = m_session.Write(message + "\n");
    if (status < VI_SUCCESS) {
        return status;
    }
    // A ticket is opened only after a successful write, so that nothing waits for a message that
    // may not have gone out.
    ticket = m_nNextId++;
    m_open.push_back({ticket, std::move(asker)});
    return status;
}

ViStatus CAnswerQueue::Await(std::uint64_t ticket, std::string& response)
{
    const SliceScope slices(*this);
    // One deadline covers the whole loop, so reading several earlier responses still ends within
    // the limit.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_nLimitMs);
    while (!m_open.empty() && m_open.front().id <= ticket) {
        const Ticket oldest = m_open.front();
        bool interrupted = false;
        std::string text;
        const ViStatus status = ReadOldest(MsLeft(deadline), text, interrupted);
        if (status < VI_SUCCESS) {
            return interrupted ? VI_ERROR_ABORT : status;
        }
        if (oldest.id == ticket) {
            response = text;
            return status;
        }
        if (m_onLate) {
            m_onLate(oldest.asker, text);
        }
    }
    return VI_ERROR_TMO;  // not a ticket of this queue any more
}

ViStatus CAnswerQueue::AwaitAll()
{
    if (m_open.empty()) {
        return VI_SUCCESS;
    }
    const Ticket newest = m_open.back();
    std::string response;
    const ViStatus status = Await(newest.id, response);
    // The newest response also goes to the late handler, so every response read here reaches it.
    if (status >= VI_SUCCESS && m_onLate) {
        m_onLate(newest.asker, response);
    }
    return status;
}

void CAnswerQueue::Collect()
{
    const SliceScope slices(*this);
    while (!m_open.empty()) {
        const Ticket oldest = m_open.front();
        bool interrupted = false;
        std::string text;
        // A wait of 0 still reads one slice of 1 ms, the floor in ReadOldest, so only responses
        // already there are taken; the first timeout or failure ends the loop.
        if (ReadOldest(0, text, interrupted) < VI_SUCCESS) {
            return;
        }
        if (m_onLate) {
            m_onLate(oldest.asker, text);
        }
    }
}

std::deque<Asker> CAnswerQueue::OpenAskers() const
{
    std::deque<Asker> askers;
    for (const Ticket& ticket : m_open) {
        askers.push_back(ticket.asker);
    }
    return askers;
}

std::deque<Asker> CAnswerQueue::Forget()
{
    std::deque<Asker> askers = OpenAskers();
    m_open.clear();
    return askers;
}

ViStatus CAnswerQueue::ReadOldest(std::uint32_t waitMs, std::string& response, bool& interrupted)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // Each slice is the time left, capped at kSliceMs and at least 1 ms: with 120 ms left, the
        // slices are 50, 50 and 20.
        SetSlice(std::max<std::uint32_t>(1, std::min(MsLeft(deadline), kSliceMs)));
        const ViStatus status = m_session.ReadResponse(response);
        if (status != VI_ERROR_TMO) {
            m_open.pop_front();  // answered, or a read that failed otherwise: nothing will come
            return status;
        }
        if (m_interrupted && m_interrupted()) {
            interrupted = true;
            return status;
        }
        if (MsLeft(deadline) == 0) {
            return status;
        }
    }
}

void CAnswerQueue::SetSlice(std::uint32_t ms)
{
    // The value set is cached only when SetTimeout succeeds, so a failed change is tried again on
    // the next call.
    if (ms != m_nSliceSet && m_session.SetTimeout(ms) >= VI_SUCCESS) {
        m_nSliceSet = ms;
    }
}
