#pragma once
// The events of one session of the flavour: its service requests (VI_EVENT_SERVICE_REQ), kept
// by the mechanisms enabled (CEventState), waited for by viWaitOnEvent and delivered to the
// handlers installed on the library's handler thread (CHandlerThread). Session events of other
// types (I/O completion, exceptions) are valid but never occur here.
//
// Closing it ends every wait on it (VI_ERROR_ABORT) and every delivery; AwaitHandlers then makes
// sure that no handler of the session is still being called, so that none runs after viClose.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "visa/EventState.h"

class CSessionEvents : public std::enable_shared_from_this<CSessionEvents> {
public:
    explicit CSessionEvents(ViSession session) : m_session(session) {}

    // The session's status byte started to request service; called on its worker, never waits.
    void Raise();

    ViStatus Enable(ViEventType type, ViUInt16 mechanism);
    ViStatus Disable(ViEventType type, ViUInt16 mechanism);
    ViStatus Discard(ViEventType type, ViUInt16 mechanism);
    // Takes a queued service request, waiting for one up to timeout ms (VI_TMO_INFINITE: without
    // limit): VI_SUCCESS, VI_SUCCESS_QUEUE_NEMPTY when more are queued, VI_ERROR_TMO, or
    // VI_ERROR_ABORT when the session is closed meanwhile.
    ViStatus Wait(ViEventType type, ViUInt32 timeout);

    ViStatus Install(ViEventType type, ViHndlr handler, ViAddr userHandle);
    // VI_ANY_HNDLR removes every handler of the type. Returns once no handler removed is being
    // called (at once on the handler thread, which may be calling it).
    ViStatus Uninstall(ViEventType type, ViHndlr handler, ViAddr userHandle);

    ViStatus SetQueueLength(ViAttrState length);
    ViUInt32 QueueLength();

    void Close();
    // Waits until no handler of the session is being called, except on the handler thread.
    void AwaitHandlers();

    // On the handler thread: calls the handlers, newest first, for each service request they
    // have to get, each time with an event context of its own that is closed afterwards. A
    // handler that answers VI_SUCCESS_NCHAIN ends the chain for that request.
    void Deliver();

private:
    struct Handler {
        ViHndlr function;
        ViAddr userHandle;
    };

    // Disable or Discard of the state, for the event types they take.
    ViStatus Change(ViEventType type, ViUInt16 mechanism, ViStatus (CEventState::*change)(ViUInt16));
    void AwaitCallEnd(std::unique_lock<std::mutex>& lock);
    void Call(const std::vector<Handler>& handlers) noexcept;
    void Post();

    const ViSession m_session;
    std::mutex m_lock;
    std::condition_variable m_changed;  // an occurrence, a close, the end of a handler call
    CEventState m_state;
    std::vector<Handler> m_handlers;  // in the order installed
    bool m_bClosed = false;
    bool m_bCalling = false;
    std::uint64_t m_nCalls = 0;  // deliveries begun
};
