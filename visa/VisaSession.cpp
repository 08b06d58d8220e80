#include "visa/VisaSession.h"

#include "api/SessionRegistry.h"

CVisaSession::CVisaSession(std::shared_ptr<CIOBuffer> core, CResourceName name, ViSession manager)
    : m_core(std::move(core)), m_name(std::move(name)), m_manager(manager), m_events(std::make_shared<CSessionEvents>(m_core->Handle()))
{
    m_core->SetServiceRequestSignal([events = std::weak_ptr<CSessionEvents>(m_events)] {
        if (const auto alive = events.lock()) {
            alive->Raise();
        }
    });
}

ViStatus CVisaSession::Clear()
{
    // Formatted I/O buffers, once the session has them, are discarded here as well.
    return m_core->Clear();
}

void CVisaSession::Close()
{
    m_events->Close();
    SessionRegistry::Instance().Close(m_core->Handle());
    m_events->AwaitHandlers();
}
