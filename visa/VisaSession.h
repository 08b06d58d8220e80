#pragma once
// A session of the flavour: the core's session (its queues, worker and device) with what the
// flavour adds to it: the name it was opened by, the resource-manager session it belongs to and
// the attributes the core does not keep.
#include <memory>

#include "SCPI_core/IOBuffer.h"
#include "visa/ObjectRegistry.h"
#include "visa/ResourceName.h"
#include "visa/SessionAttributes.h"

class CVisaSession : public CVisaObject {
public:
    CVisaSession(std::shared_ptr<CIOBuffer> core, CResourceName name, ViSession manager)
        : m_core(std::move(core)), m_name(std::move(name)), m_manager(manager)
    {
    }

    CIOBuffer& Core() { return *m_core; }
    ViSession Handle() const { return m_core->Handle(); }
    const CResourceName& Name() const { return m_name; }
    ViSession Manager() const { return m_manager; }
    CSessionAttributes& Attributes() { return m_attributes; }
    const CSessionAttributes& Attributes() const { return m_attributes; }

    // Closes the core's session.
    void Close() override;

private:
    std::shared_ptr<CIOBuffer> m_core;
    CResourceName m_name;
    ViSession m_manager;
    CSessionAttributes m_attributes;
};
