#include "visa/SessionEvents.h"

#include <algorithm>
#include <chrono>

#include "visa/EventContext.h"
#include "visa/HandlerThread.h"

namespace {

enum class EventKind {
    kServiceRequest,  // VI_EVENT_SERVICE_REQ, or VI_ALL_ENABLED_EVENTS where it is taken
    kNeverRaised,     // a session's event the flavour never raises
    kInvalid,
};

// allEnabled: the call takes VI_ALL_ENABLED_EVENTS and the session's other event types.
EventKind KindOf(ViEventType type, bool allEnabled)
{
    if (type == VI_EVENT_SERVICE_REQ || (allEnabled && type == VI_ALL_ENABLED_EVENTS)) {
        return EventKind::kServiceRequest;
    }
    if (allEnabled && (type == VI_EVENT_IO_COMPLETION || type == VI_EVENT_EXCEPTION)) {
        return EventKind::kNeverRaised;
    }
    return EventKind::kInvalid;
}

}  // namespace

void CSessionEvents::Raise()
{
    bool deliver = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_bClosed) {
            return;
        }
        m_state.Occur();
        deliver = m_state.HasForHandlers();
    }
    m_changed.notify_all();
    if (deliver) {
        Post();
    }
}

void CSessionEvents::Post()
{
    try {
        CHandlerThread::Instance().Post(weak_from_this());
    } catch (...) {
        // No thread could be started: the handlers miss this one, and the caller (the session's
        // worker) must go on.
    }
}

ViStatus CSessionEvents::Enable(ViEventType type, ViUInt16 mechanism)
{
    if (KindOf(type, false) != EventKind::kServiceRequest) {
        return VI_ERROR_INV_EVENT;
    }
    bool deliver = false;
    ViStatus status = VI_SUCCESS;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        status = m_state.Enable(mechanism, !m_handlers.empty());
        deliver = m_state.HasForHandlers();  // kept while suspended
    }
    if (deliver) {
        Post();
    }
    return status;
}

ViStatus CSessionEvents::Disable(ViEventType type, ViUInt16 mechanism)
{
    return Change(type, mechanism, &CEventState::Disable);
}

ViStatus CSessionEvents::Discard(ViEventType type, ViUInt16 mechanism)
{
    return Change(type, mechanism, &CEventState::Discard);
}

ViStatus CSessionEvents::Change(ViEventType type, ViUInt16 mechanism, ViStatus (CEventState::*change)(ViUInt16))
{
    switch (KindOf(type, true)) {
    case EventKind::kServiceRequest: {
        std::lock_guard<std::mutex> lock(m_lock);
        return (m_state.*change)(mechanism);
    }
    case EventKind::kNeverRaised: {
        CEventState never;  // what a type that is never enabled answers
        return (never.*change)(mechanism);
    }
    case EventKind::kInvalid:
        break;
    }
    return VI_ERROR_INV_EVENT;
}

ViStatus CSessionEvents::Wait(ViEventType type, ViUInt32 timeout)
{
    switch (KindOf(type, true)) {
    case EventKind::kServiceRequest:
        break;
    case EventKind::kNeverRaised:
        return VI_ERROR_NENABLED;
    case EventKind::kInvalid:
        return VI_ERROR_INV_EVENT;
    }
    std::unique_lock<std::mutex> lock(m_lock);
    if (!m_state.IsQueueEnabled()) {
        return VI_ERROR_NENABLED;
    }
    const auto ready = [this] { return m_bClosed || m_state.Queued() != 0; };
    if (timeout == VI_TMO_INFINITE) {
        m_changed.wait(lock, ready);
    } else if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeout), ready)) {
        return VI_ERROR_TMO;
    }
    if (m_bClosed) {
        return VI_ERROR_ABORT;
    }
    m_state.TakeQueued();
    return m_state.Queued() != 0 ? VI_SUCCESS_QUEUE_NEMPTY : VI_SUCCESS;
}

ViStatus CSessionEvents::Install(ViEventType type, ViHndlr handler, ViAddr userHandle)
{
    if (KindOf(type, false) != EventKind::kServiceRequest) {
        return VI_ERROR_INV_EVENT;
    }
    if (handler == nullptr) {
        return VI_ERROR_INV_HNDLR_REF;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_handlers.push_back(Handler{handler, userHandle});
    return VI_SUCCESS;
}

ViStatus CSessionEvents::Uninstall(ViEventType type, ViHndlr handler, ViAddr userHandle)
{
    if (KindOf(type, false) != EventKind::kServiceRequest) {
        return VI_ERROR_INV_EVENT;
    }
    std::unique_lock<std::mutex> lock(m_lock);
    const auto removed = std::remove_if(m_handlers.begin(), m_handlers.end(), [&](const Handler& installed) {
        return handler == VI_ANY_HNDLR || (installed.function == handler && installed.userHandle == userHandle);
    });
    if (removed == m_handlers.end()) {
        return VI_ERROR_INV_HNDLR_REF;
    }
    m_handlers.erase(removed, m_handlers.end());
    AwaitCallEnd(lock);
    return VI_SUCCESS;
}

ViStatus CSessionEvents::SetQueueLength(ViAttrState length)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state.SetQueueLength(length);
}

ViUInt32 CSessionEvents::QueueLength()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state.QueueLength();
}

void CSessionEvents::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bClosed = true;
    }
    m_changed.notify_all();
}

void CSessionEvents::AwaitHandlers()
{
    std::unique_lock<std::mutex> lock(m_lock);
    AwaitCallEnd(lock);
}

void CSessionEvents::AwaitCallEnd(std::unique_lock<std::mutex>& lock)
{
    if (!m_bCalling || CHandlerThread::Instance().IsCurrent()) {
        return;
    }
    const std::uint64_t call = m_nCalls;
    m_changed.wait(lock, [&] { return !m_bCalling || m_nCalls != call; });
}

void CSessionEvents::Deliver()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_bClosed && m_state.TakeForHandlers()) {
        const std::vector<Handler> newestFirst(m_handlers.rbegin(), m_handlers.rend());
        m_bCalling = true;
        ++m_nCalls;
        lock.unlock();
        Call(newestFirst);
        lock.lock();
        m_bCalling = false;
        m_changed.notify_all();
    }
}

void CSessionEvents::Call(const std::vector<Handler>& handlers) noexcept
{
    try {
        ObjectRegistry& registry = ObjectRegistry::Instance();
        const ViEvent context = registry.Add(std::make_shared<CEventContext>(VI_EVENT_SERVICE_REQ), m_session);
        if (context == 0) {
            return;  // the session was closed meanwhile
        }
        for (const Handler& handler : handlers) {
            if (handler.function(m_session, VI_EVENT_SERVICE_REQ, context, handler.userHandle) == VI_SUCCESS_NCHAIN) {
                break;
            }
        }
        registry.Close(context);
    } catch (...) {
        // No memory for the event context: the handlers miss this request, the thread goes on.
    }
}
