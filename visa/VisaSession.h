#pragma once
// A session of the flavour: the core's session (its queues, worker and device) with what the
// flavour adds to it: the name it was opened by, the resource-manager session it belongs to, the
// attributes the core does not keep, its part in its resource's lock, its formatted I/O buffers
// and its events, which the core's service requests feed.
#include <memory>

#include "SCPI_core/IOBuffer.h"
#include "visa/FormattedIo.h"
#include "visa/ObjectRegistry.h"
#include "visa/ResourceLocks.h"
#include "visa/ResourceName.h"
#include "visa/SessionAttributes.h"
#include "visa/SessionEvents.h"

class CVisaSession : public CVisaObject {
public:
    CVisaSession(std::shared_ptr<CIOBuffer> core, CResourceName name, ViSession manager);
    // A session dropped without Close (an open that failed half-way) lets go of its locks too.
    ~CVisaSession() override;

    CIOBuffer& Core() { return *m_core; }
    CSessionEvents& Events() { return *m_events; }
    ViSession Handle() const { return m_core->Handle(); }
    const CResourceName& Name() const { return m_name; }
    ViSession Manager() const { return m_manager; }
    CSessionAttributes& Attributes() { return m_attributes; }
    const CSessionAttributes& Attributes() const { return m_attributes; }
    CFormattedIo& Formatted() { return m_formatted; }
    // Drops what the formatted write and read buffers hold, with no I/O (a device clear).
    void DiscardFormattedBuffers() { m_formatted.Discard(); }

    // viLock, viUnlock and VI_ATTR_RSRC_LOCK_STATE: the resource's lock with this session's hold.
    CResourceLock& ResourceLock() { return *m_resourceLock; }
    CLockHold& LockHold() { return m_lockHold; }
    // Every operation on the instrument asks this first: it waits up to the session's time-out
    // until no other session's lock bars this one (VI_SUCCESS), then gives VI_ERROR_RSRC_LOCKED;
    // VI_ERROR_ABORT once the session is closed.
    ViStatus WaitForAccess();

    // viClear: the core's device clear, which answers for the whole session, and the formatted
    // I/O buffers emptied.
    ViStatus Clear();
    // Lets go of the session's locks, ends its event waits and deliveries, closes the core's
    // session, and returns once no handler of the session is being called (but on the handler
    // thread itself).
    void Close() override;

private:
    std::shared_ptr<CIOBuffer> m_core;
    CResourceName m_name;
    ViSession m_manager;
    CSessionAttributes m_attributes;
    std::shared_ptr<CSessionEvents> m_events;
    std::shared_ptr<CResourceLock> m_resourceLock;
    CLockHold m_lockHold;
    CFormattedIo m_formatted;  // last: it refers to the core, the attributes and the lock
};
