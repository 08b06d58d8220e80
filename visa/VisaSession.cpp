#include "visa/VisaSession.h"

#include "api/SessionRegistry.h"

CVisaSession::~CVisaSession() { m_resourceLock->Release(m_lockHold); }

ViStatus CVisaSession::WaitForAccess() { return m_resourceLock->WaitForAccess(m_lockHold, m_core->Device().Timeout()); }

void CVisaSession::Close()
{
    m_resourceLock->Release(m_lockHold);
    SessionRegistry::Instance().Close(m_core->Handle());
}
