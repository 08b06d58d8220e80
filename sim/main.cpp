// qx-sim: runs the simulated generator until it is told to stop (see sim/Signals.h).
#include <cstdio>
#include <iostream>
#include <mutex>

#include "sim/CommandLine.h"
#include "sim/Signals.h"

namespace {

constexpr std::uint16_t kDefaultPort = 5025;

// Serves the outside events until a stop; with autoTriggerMs, fires a trigger that often.
void ServeSignals(qxsim::CSimServer& server, qxsim::CSignals& signals, std::uint32_t autoTriggerMs, bool button)
{
    for (;;) {
        switch (signals.Wait(autoTriggerMs)) {
        case qxsim::SignalEvent::kTimeout:
        case qxsim::SignalEvent::kTrigger:
            server.FireTrigger();
            break;
        case qxsim::SignalEvent::kToggleButton:
            button = !button;
            server.SetRfButton(button);
            break;
        case qxsim::SignalEvent::kStop:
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
    if (line.version) {
        std::cout << "qx-sim " QRG_VERSION "\n";
        return 0;
    }
    std::mutex printing;
    if (line.trace) {
        line.options.trace = [&printing](const std::string& text) {
            std::lock_guard<std::mutex> hold(printing);
            std::cout << text << std::endl;
        };
    }

    qxsim::CSignals signals;  // before any thread starts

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
