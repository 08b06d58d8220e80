// Events and waits as Windows kernel events: WaitForMultipleObjects already returns the lowest
// signalled index and consumes an auto-reset event for exactly one waiter.
#include "platform/Event.h"

#include <system_error>

#include <windows.h>

namespace qrg {

CEvent::CEvent(bool manualReset, bool initiallySignalled)
    : m_bManualReset(manualReset), m_hEvent(::CreateEventW(nullptr, manualReset, initiallySignalled, nullptr))
{
    if (m_hEvent == nullptr) {
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "CreateEventW");
    }
}

CEvent::~CEvent() { ::CloseHandle(m_hEvent); }

void CEvent::Set() { ::SetEvent(m_hEvent); }

void CEvent::Reset() { ::ResetEvent(m_hEvent); }

bool CEvent::IsSignalled() const { return ::WaitForSingleObject(m_hEvent, 0) == WAIT_OBJECT_0; }

bool CEvent::Wait(std::uint32_t milliseconds) { return ::WaitForSingleObject(m_hEvent, milliseconds) == WAIT_OBJECT_0; }

std::uint32_t WaitForAny(CEvent* const* events, std::size_t count, std::uint32_t milliseconds)
{
    static_assert(kInfinite == INFINITE && kWaitTimeout == WAIT_TIMEOUT && kWaitFailed == WAIT_FAILED,
                  "the wait results are the kernel's");
    if (events == nullptr || count == 0 || count > MAXIMUM_WAIT_OBJECTS) {
        return kWaitFailed;
    }
    HANDLE handles[MAXIMUM_WAIT_OBJECTS];
    for (std::size_t i = 0; i < count; ++i) {
        handles[i] = events[i]->m_hEvent;
    }
    const DWORD result = ::WaitForMultipleObjects(static_cast<DWORD>(count), handles, FALSE, milliseconds);
    if (result < WAIT_OBJECT_0 + count) {
        return result - WAIT_OBJECT_0;
    }
    return result == WAIT_TIMEOUT ? kWaitTimeout : kWaitFailed;
}

}  // namespace qrg
