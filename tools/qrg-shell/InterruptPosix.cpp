#include <csignal>

#include "tools/qrg-shell/Interrupt.h"

namespace {

extern "C" void OnInterrupt(int)
{
    RaiseInterrupt();
}

}  // namespace

void CatchInterrupts()
{
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocked read returns, so that the flag is looked at
    sigaction(SIGINT, &action, nullptr);
}
