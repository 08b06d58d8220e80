#include "visa/EventState.h"

namespace {

constexpr ViUInt16 kEveryMechanism = VI_QUEUE | VI_HNDLR | VI_SUSPEND_HNDLR;

// The mechanisms Disable and Discard take: 0 when the value names none or something else.
ViUInt16 Named(ViUInt16 mechanism)
{
    if (mechanism == VI_ALL_MECH) {
        return kEveryMechanism;
    }
    return (mechanism & ~kEveryMechanism) == 0 ? mechanism : 0;
}

}  // namespace

ViStatus CEventState::Enable(ViUInt16 mechanism, bool handlerInstalled)
{
    const ViUInt16 handlers = mechanism & static_cast<ViUInt16>(~VI_QUEUE);
    if (mechanism == 0 || (handlers != 0 && handlers != VI_HNDLR && handlers != VI_SUSPEND_HNDLR)) {
        return VI_ERROR_INV_MECH;
    }
    if (handlers == VI_HNDLR && !handlerInstalled) {
        return VI_ERROR_HNDLR_NINSTALLED;
    }
    const Handlers wanted = handlers == VI_HNDLR ? Handlers::kOn : Handlers::kSuspended;
    const bool already = (!(mechanism & VI_QUEUE) || m_bQueue) && (handlers == 0 || m_handlers == wanted);
    m_bQueue = m_bQueue || (mechanism & VI_QUEUE) != 0;
    if (handlers != 0) {
        m_handlers = wanted;
    }
    m_bEverEnabled = true;
    return already ? VI_SUCCESS_EVENT_EN : VI_SUCCESS;
}

ViStatus CEventState::Disable(ViUInt16 mechanism)
{
    const ViUInt16 named = Named(mechanism);
    if (named == 0) {
        return VI_ERROR_INV_MECH;
    }
    const bool queue = (named & VI_QUEUE) && m_bQueue;
    const bool handlers = ((named & VI_HNDLR) && m_handlers == Handlers::kOn) ||
                          ((named & VI_SUSPEND_HNDLR) && m_handlers == Handlers::kSuspended);
    m_bQueue = m_bQueue && !queue;
    m_handlers = handlers ? Handlers::kOff : m_handlers;
    return queue || handlers ? VI_SUCCESS : VI_SUCCESS_EVENT_DIS;
}

ViStatus CEventState::Discard(ViUInt16 mechanism)
{
    const ViUInt16 named = Named(mechanism);
    if (named == 0) {
        return VI_ERROR_INV_MECH;
    }
    const bool queue = (named & VI_QUEUE) != 0;
    const bool handlers = (named & (VI_HNDLR | VI_SUSPEND_HNDLR)) != 0;
    const bool held = (queue && m_nQueued != 0) || (handlers && m_nForHandlers != 0);
    m_nQueued = queue ? 0 : m_nQueued;
    m_nForHandlers = handlers ? 0 : m_nForHandlers;
    return held ? VI_SUCCESS : VI_SUCCESS_QUEUE_EMPTY;
}

void CEventState::Occur()
{
    if (m_bQueue && m_nQueued < m_nLength) {
        ++m_nQueued;
    }
    if (m_handlers != Handlers::kOff && m_nForHandlers < m_nLength) {
        ++m_nForHandlers;
    }
}

bool CEventState::TakeQueued()
{
    if (m_nQueued == 0) {
        return false;
    }
    --m_nQueued;
    return true;
}

bool CEventState::TakeForHandlers()
{
    if (!HasForHandlers()) {
        return false;
    }
    --m_nForHandlers;
    return true;
}

ViStatus CEventState::SetQueueLength(ViAttrState length)
{
    if (m_bEverEnabled) {
        return VI_ERROR_ATTR_READONLY;
    }
    if (length == 0 || length > 0xFFFFFFFFu) {
        return VI_ERROR_NSUP_ATTR_STATE;
    }
    m_nLength = static_cast<ViUInt32>(length);
    return VI_SUCCESS;
}
