#pragma once
// What a session does with its service requests, by the mechanisms the application enabled:
// VI_QUEUE keeps them for viWaitOnEvent, VI_HNDLR has them delivered to the handlers, and
// VI_SUSPEND_HNDLR keeps them for the handlers until VI_HNDLR is enabled (the two handler
// mechanisms exclude each other: enabling one switches from the other). Each mechanism keeps at
// most VI_ATTR_MAX_QUEUE_LENGTH occurrences; those that come while it is full are lost. Switching
// a mechanism off keeps what it holds (viDiscardEvents drops it). A service request carries
// nothing but its type, so occurrences are counted. Not thread-safe: its owner locks.
#include <cstdint>

#include "include/visa.h"

class CEventState {
public:
    static constexpr ViUInt32 kDefaultQueueLength = 50;

    // VI_QUEUE, VI_HNDLR or VI_SUSPEND_HNDLR, or VI_QUEUE with one of the other two; VI_HNDLR
    // needs a handler installed. VI_SUCCESS_EVENT_EN when all of them were enabled already.
    ViStatus Enable(ViUInt16 mechanism, bool handlerInstalled);
    // Any of the three, or VI_ALL_MECH. VI_SUCCESS_EVENT_DIS when none of them was enabled.
    ViStatus Disable(ViUInt16 mechanism);
    // Drops what the mechanisms named (as Disable takes them) hold; VI_SUCCESS_QUEUE_EMPTY when
    // they held nothing. VI_HNDLR and VI_SUSPEND_HNDLR both name the handlers' occurrences.
    ViStatus Discard(ViUInt16 mechanism);

    // A service request: kept by each mechanism enabled that has room.
    void Occur();
    bool IsQueueEnabled() const { return m_bQueue; }
    std::uint32_t Queued() const { return m_nQueued; }
    // Takes the oldest queued occurrence; false when there is none.
    bool TakeQueued();
    // Takes an occurrence for the handlers, only while VI_HNDLR is enabled; false otherwise.
    bool TakeForHandlers();
    bool HasForHandlers() const { return m_handlers == Handlers::kOn && m_nForHandlers != 0; }

    // VI_ATTR_MAX_QUEUE_LENGTH: 1 or more; read-only once an event has been enabled.
    ViStatus SetQueueLength(ViAttrState length);
    ViUInt32 QueueLength() const { return m_nLength; }

private:
    enum class Handlers { kOff, kOn, kSuspended };

    bool m_bQueue = false;
    Handlers m_handlers = Handlers::kOff;
    bool m_bEverEnabled = false;
    ViUInt32 m_nLength = kDefaultQueueLength;
    std::uint32_t m_nQueued = 0;
    std::uint32_t m_nForHandlers = 0;
};
