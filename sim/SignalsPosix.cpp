#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <initializer_list>

#include "sim/Signals.h"

namespace qxsim {

namespace {

sigset_t Watched()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2})
        sigaddset(&signals, signal);
    return signals;
}

}  // namespace

// The signals are taken by sigwait only: they are blocked before any thread starts, so that every
// thread inherits the mask.
CSignals::CSignals()
{
    const sigset_t signals = Watched();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

SignalEvent CSignals::Wait(std::uint32_t limitMs)
{
    const sigset_t signals = Watched();
    for (;;) {
        int signal = 0;
        if (limitMs == 0) {
            if (sigwait(&signals, &signal) != 0)
                continue;
        } else {
            timespec wait{static_cast<time_t>(limitMs / 1000), static_cast<long>(limitMs % 1000) * 1000000L};
            signal = sigtimedwait(&signals, nullptr, &wait);
            if (signal < 0)
                return SignalEvent::kTimeout;
        }
        if (signal == SIGUSR1)
            return SignalEvent::kTrigger;
        if (signal == SIGUSR2)
            return SignalEvent::kToggleButton;
        return SignalEvent::kStop;
    }
}

}  // namespace qxsim
