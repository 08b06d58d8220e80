// qx-sim: runs the simulated generator until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <cstdio>
#include <iostream>
#include <mutex>

#include "sim/CommandLine.h"

namespace {

constexpr std::uint16_t kDefaultPort = 5025;

// Waits for the signals the program reacts to; with autoTriggerMs, fires a trigger that often.
void ServeSignals(qxsim::CSimServer& server, const sigset_t& signals, std::uint32_t autoTriggerMs, bool button)
{
    for (;;) {
        int signal = 0;
        if (autoTriggerMs == 0) {
            if (sigwait(&signals, &signal) != 0)
                continue;
        } else {
            timespec wait{static_cast<time_t>(autoTriggerMs / 1000), static_cast<long>(autoTriggerMs % 1000) * 1000000L};
            signal = sigtimedwait(&signals, nullptr, &wait);
            if (signal < 0) {
                server.FireTrigger();
                continue;
            }
        }
        if (signal == SIGUSR1) {
            server.FireTrigger();
        } else if (signal == SIGUSR2) {
            button = !button;
            server.SetRfButton(button);
        } else {
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qxsim::CommandLine line;
    line.options.port = kDefaultPort;
    const std::string error = qxsim::ParseCommandLine(argc, argv, line);
    if (!error.empty()) {
        std::cerr << "qx-sim: " << error << "\n";
        return 2;
    }
    if (line.help) {
        std::cout << qxsim::UsageText();
        return 0;
    }
    std::mutex printing;
    if (line.trace) {
        line.options.trace = [&printing](const std::string& text) {
            std::lock_guard<std::mutex> hold(printing);
            std::cout << text << std::endl;
        };
    }

    // The signals are taken by sigwait only: block them before any thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2})
        sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    qxsim::CSimServer server(line.options);
    const std::string failure = server.Start();
    if (!failure.empty()) {
        std::cerr << "qx-sim: " << failure << "\n";
        return 1;
    }
    {
        std::lock_guard<std::mutex> hold(printing);
        std::cout << server.ResourceName() << std::endl;
    }
    ServeSignals(server, signals, line.autoTriggerMs, line.options.personality.rfButton);
    server.Stop();
    return 0;
}
