#include <windows.h>

#include "sim/Signals.h"

namespace qxsim {

namespace {

// Set by the console's control handler, which runs on a thread of its own.
HANDLE g_hStop = nullptr;

BOOL WINAPI OnConsoleControl(DWORD)
{
    ::SetEvent(g_hStop);
    return TRUE;
}

}  // namespace

CSignals::CSignals()
{
    g_hStop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(&OnConsoleControl, TRUE);
}

SignalEvent CSignals::Wait(std::uint32_t limitMs)
{
    const DWORD result = ::WaitForSingleObject(g_hStop, limitMs == 0 ? INFINITE : limitMs);
    return result == WAIT_TIMEOUT ? SignalEvent::kTimeout : SignalEvent::kStop;
}

}  // namespace qxsim
