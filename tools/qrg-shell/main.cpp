// qrg-shell: an interactive SCPI console for the generator, through the library's VISA
// functions. Without a resource name it brings its own simulated generator.
#include <iostream>
#include <memory>
#include <sstream>

#include "sim/HostFile.h"
#include "sim/SimServer.h"
#include "tools/qrg-shell/Interrupt.h"
#include "tools/qrg-shell/LineInput.h"
#include "tools/qrg-shell/OpenHints.h"
#include "tools/qrg-shell/Options.h"
#include "tools/qrg-shell/ScriptRunner.h"
#include "api/VisaStatusText.h"

namespace {

std::function<bool(std::string&)> LinesOf(std::istream& in)
{
    return [&in](std::string& line) { return static_cast<bool>(std::getline(in, line)); };
}

// Starts the simulated generator; empty text on success, else why not.
std::string StartSimulator(const std::string& profile, std::unique_ptr<qxsim::CSimServer>& sim)
{
    qxsim::SimOptions options;
    if (!profile.empty()) {
        const std::string error = qxsim::LoadProfile(options.personality, profile);
        if (!error.empty()) {
            return error;
        }
    }
    sim = std::make_unique<qxsim::CSimServer>(options);
    return sim->Start();
}

// Typed lines until Ctrl-D or :quit. Ctrl-C gives up the line being typed, or the wait for an
// answer, and never ends the shell (Interrupt.h).
void RunInteractive(CScriptRunner& runner, const std::string& resource, bool simulated)
{
    std::cout << "qrg-shell on " << resource << (simulated ? " (simulated generator)" : "") << "\n"
              << "Type SCPI messages, :status, :help or :quit; Tab completes headers.\n";
    CatchInterrupts();
    runner.OnInterrupt(Interrupted);

    const HeaderTable headers = GeneratorHeaders();
    CLineInput input(DefaultHistoryPath(), headers);
    for (;;) {
        runner.CollectLate();
        std::string line;
        const CLineInput::Outcome outcome = input.Read(runner.Prompt().c_str(), line);
        if (outcome == CLineInput::Outcome::Interrupted) {
            std::cout << "\n";
            continue;
        }
        if (outcome == CLineInput::Outcome::End || !runner.RunLine(line)) {
            break;
        }
    }
    std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    ShellOptions options;
    const std::string error = ParseShellOptions(argc, argv, options);
    if (!error.empty()) {
        std::cerr << "qrg-shell: " << error << "; see qrg-shell --help\n";
        return 2;
    }
    if (options.help) {
        std::cout << ShellUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "qrg-shell " QRG_VERSION "\n";
        return 0;
    }
    std::istringstream script;
    if (!options.scriptFile.empty() && options.scriptFile != "-") {
        std::string text;
        const std::string unreadable = qxsim::ReadHostFile(options.scriptFile, text);
        if (!unreadable.empty()) {
            std::cerr << "qrg-shell: cannot read " << options.scriptFile << ": " << unreadable << "\n";
            return 2;
        }
        script.str(text);
    }

    std::unique_ptr<qxsim::CSimServer> sim;  // outlives the session opened on it
    std::string resource = options.resource;
    if (resource.empty()) {
        const std::string simError = StartSimulator(options.profile, sim);
        if (!simError.empty()) {
            std::cerr << "qrg-shell: cannot start the simulated generator: " << simError << "\n";
            return 1;
        }
        resource = sim->ResourceName() + "::QRG";
    }
    CVisaSession session;
    ViStatus status = session.Open(resource, kShellOpenLimitMs);
    RunnerSettings settings;
    settings.limitMs = options.timeoutMs;
    if (status >= VI_SUCCESS && settings.limitMs == 0) {
        status = session.GetTimeout(settings.limitMs);
    }
    if (status >= VI_SUCCESS && options.fast) {
        status = session.SetOwnAttribute(QRG_ATTR_PACING, QRG_PACING_FAST);
    }
    if (status >= VI_SUCCESS && options.standard) {
        status = session.SetOwnAttribute(QRG_ATTR_ANSWERS, QRG_ANSWERS_STANDARD);
    }
    if (status < VI_SUCCESS) {
        std::cerr << "qrg-shell: cannot open " << resource << ": " << VisaStatusText(status) << "\n";
        const std::string hint = OpenHint(resource, status, ProductLibraryFolder());
        if (!hint.empty()) {
            std::cerr << "qrg-shell: " << hint << "\n";
        }
        return 1;
    }

    const bool interactive = options.commands.empty() && options.scriptFile.empty() && InputIsTyped();
    settings.reportErrors = options.reportErrors;
    settings.timing = options.timing;
    settings.typed = interactive;
    settings.standardAnswers = options.standard;
    CScriptRunner runner(session, settings, std::cout, std::cerr, sim ? ControlsOf(*sim) : SimulatorControls{});
    if (interactive) {
        RunInteractive(runner, resource, sim != nullptr);
    } else if (!options.commands.empty()) {
        for (const std::string& text : options.commands) {
            std::istringstream lines(text);
            if (!runner.RunAll(LinesOf(lines))) {
                break;
            }
        }
    } else {
        runner.RunAll(LinesOf(options.scriptFile.empty() || options.scriptFile == "-" ? std::cin : script));
    }
    // Typed or scripted, the end waits up to the time limit for the lines still waiting: an
    // answer that comes is shown as late, a line that never answers is named.
    runner.Finish();
    return runner.Failed() ? 1 : 0;
}
