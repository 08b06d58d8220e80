#include "visa/VisaSession.h"

#include "api/SessionRegistry.h"

CVisaSession::CVisaSession(std::shared_ptr<CIOBuffer> core, CResourceName name, ViSession manager)
    : m_core(std::move(core)),
      m_name(std::move(name)),
      m_manager(manager),
      m_events(std::make_shared<CSessionEvents>(m_core->Handle())),
      m_resourceLock(ResourceLockOf(m_name)),
      m_formatted(*m_core, m_attributes, [this] { return WaitForAccess(); })
{
    m_core->SetServiceRequestSignal([events = std::weak_ptr<CSessionEvents>(m_events)] {
        if (const auto alive = events.lock()) {
            alive->Raise();
        }
    });
}

CVisaSession::~CVisaSession() { m_resourceLock->Release(m_lockHold); }

ViStatus CVisaSession::WaitForAccess() { return m_resourceLock->WaitForAccess(m_lockHold, m_core->Device().Timeout()); }

ViStatus CVisaSession::Clear()
{
    const ViStatus status = m_core->Clear();
    m_formatted.Discard();
    return status;
}

void CVisaSession::Close()
{
    m_resourceLock->Release(m_lockHold);
    m_events->Close();
    SessionRegistry::Instance().Close(m_core->Handle());
    m_events->AwaitHandlers();
}
