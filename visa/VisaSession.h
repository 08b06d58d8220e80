#pragma once
// A session of the flavour: the core's session (its queues, worker and device) with what the
// flavour adds to it: the name it was opened by, the resource-manager session it belongs to and
// the attributes the core does not keep, and its formatted I/O buffers.
#include <memory>

#include "SCPI_core/IOBuffer.h"
#include "visa/FormattedIo.h"
#include "visa/ObjectRegistry.h"
#include "visa/ResourceName.h"
#include "visa/SessionAttributes.h"

class CVisaSession : public CVisaObject {
public:
    CVisaSession(std::shared_ptr<CIOBuffer> core, CResourceName name, ViSession manager)
        : m_core(std::move(core)), m_name(std::move(name)), m_manager(manager), m_formatted(*m_core, m_attributes)
    {
    }

    CIOBuffer& Core() { return *m_core; }
    ViSession Handle() const { return m_core->Handle(); }
    const CResourceName& Name() const { return m_name; }
    ViSession Manager() const { return m_manager; }
    CSessionAttributes& Attributes() { return m_attributes; }
    const CSessionAttributes& Attributes() const { return m_attributes; }
    CFormattedIo& Formatted() { return m_formatted; }
    // Drops what the formatted write and read buffers hold, with no I/O (a device clear).
    void DiscardFormattedBuffers() { m_formatted.Discard(); }

    // Closes the core's session.
    void Close() override;

private:
    std::shared_ptr<CIOBuffer> m_core;
    CResourceName m_name;
    ViSession m_manager;
    CSessionAttributes m_attributes;
    CFormattedIo m_formatted;  // last: it refers to the core and the attributes
};
