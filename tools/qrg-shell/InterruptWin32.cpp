#include <windows.h>

#include "tools/qrg-shell/Interrupt.h"

namespace {

// Only Ctrl-C is taken over: Ctrl-Break and closing the console keep their default and end the
// shell, a way out that works even while a line is being typed.
BOOL WINAPI OnConsoleControl(DWORD event)
{
    if (event != CTRL_C_EVENT) {
        return FALSE;
    }
    RaiseInterrupt();
    return TRUE;
}

}  // namespace

void CatchInterrupts()
{
    ::SetConsoleCtrlHandler(&OnConsoleControl, TRUE);
}
