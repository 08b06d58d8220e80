#pragma once
// A session of the flavour: the core's session (its queues, worker and device) with what the
// flavour adds to it: the name it was opened by, the resource-manager session it belongs to and
// the attributes the core does not keep, its part in its resource's lock, and its formatted I/O
// buffers.
#include <memory>

#include "SCPI_core/IOBuffer.h"
#include "visa/FormattedIo.h"
#include "visa/ObjectRegistry.h"
#include "visa/ResourceLocks.h"
#include "visa/ResourceName.h"
#include "visa/SessionAttributes.h"

class CVisaSession : public CVisaObject {
public:
    CVisaSession(std::shared_ptr<CIOBuffer> core, CResourceName name, ViSession manager)
        : m_core(std::move(core)),
          m_name(std::move(name)),
          m_manager(manager),
          m_resourceLock(ResourceLockOf(m_name)),
          m_formatted(*m_core, m_attributes, [this] { return WaitForAccess(); })
    {
    }
    // A session dropped without Close (an open that failed half-way) lets go of its locks too.
    ~CVisaSession() override;

    CIOBuffer& Core() { return *m_core; }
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

    // Lets go of the session's locks and closes the core's session.
    void Close() override;

private:
    std::shared_ptr<CIOBuffer> m_core;
    CResourceName m_name;
    ViSession m_manager;
    CSessionAttributes m_attributes;
    std::shared_ptr<CResourceLock> m_resourceLock;
    CLockHold m_lockHold;
    CFormattedIo m_formatted;  // last: it refers to the core, the attributes and the lock
};
