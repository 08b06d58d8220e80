#include "visa/VisaSession.h"

#include "api/SessionRegistry.h"

void CVisaSession::Close() { SessionRegistry::Instance().Close(m_core->Handle()); }
