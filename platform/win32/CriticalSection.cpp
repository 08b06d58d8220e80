#include "platform/CriticalSection.h"

#include <windows.h>

namespace qrg {

namespace {

CRITICAL_SECTION* Section(unsigned char* storage) { return reinterpret_cast<CRITICAL_SECTION*>(storage); }

}  // namespace

static_assert(sizeof(CRITICAL_SECTION) <= 40 && alignof(CRITICAL_SECTION) <= alignof(void*),
              "CCriticalSection::m_cs must hold a CRITICAL_SECTION");

CCriticalSection::CCriticalSection() { ::InitializeCriticalSection(Section(m_cs)); }

CCriticalSection::~CCriticalSection() { ::DeleteCriticalSection(Section(m_cs)); }

void CCriticalSection::Enter() { ::EnterCriticalSection(Section(m_cs)); }

bool CCriticalSection::TryEnter() { return ::TryEnterCriticalSection(Section(m_cs)) != FALSE; }

void CCriticalSection::Leave() { ::LeaveCriticalSection(Section(m_cs)); }

}  // namespace qrg
