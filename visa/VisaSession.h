#pragma once
// A session of the flavour: the core's session (its queues, worker and device) with what the
// flavour adds to it: the name it was opened by, the resource-manager session it belongs to, the
// attributes the core does not keep and its events, which the core's service requests feed.
#include <memory>

#include "SCPI_core/IOBuffer.h"
#include "visa/ObjectRegistry.h"
#include "visa/ResourceName.h"
#include "visa/SessionAttributes.h"
#include "visa/SessionEvents.h"

class CVisaSession : public CVisaObject {
public:
    CVisaSession(std::shared_ptr<CIOBuffer> core, CResourceName name, ViSession manager);

    CIOBuffer& Core() { return *m_core; }
    CSessionEvents& Events() { return *m_events; }
    ViSession Handle() const { return m_core->Handle(); }
    const CResourceName& Name() const { return m_name; }
    ViSession Manager() const { return m_manager; }
    CSessionAttributes& Attributes() { return m_attributes; }
    const CSessionAttributes& Attributes() const { return m_attributes; }

    // viClear: the core's device clear, which answers for the whole session.
    ViStatus Clear();
    // Ends the session's event waits and deliveries, closes the core's session, and returns once
    // no handler of the session is being called (but on the handler thread itself).
    void Close() override;

private:
    std::shared_ptr<CIOBuffer> m_core;
    CResourceName m_name;
    ViSession m_manager;
    CSessionAttributes m_attributes;
    std::shared_ptr<CSessionEvents> m_events;
};
