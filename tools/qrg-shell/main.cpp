// qrg-shell: an interactive SCPI console for the generator, through the library's VISA
// functions. Without a resource name it brings its own simulated generator.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "sim/SimServer.h"
#include "tools/qrg-shell/LineInput.h"
#include "tools/qrg-shell/Options.h"
#include "tools/qrg-shell/ScriptRunner.h"

namespace {

constexpr std::uint32_t kOpenTimeoutMs = 10000;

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

void RunInteractive(CScriptRunner& runner, const std::string& resource, bool simulated)
{
    std::cout << "qrg-shell on " << resource << (simulated ? " (simulated generator)" : "") << "\n"
              << "Type SCPI messages, :status, :help or :quit; Tab completes headers.\n";
    const HeaderTable headers = GeneratorHeaders();
    CLineInput input(DefaultHistoryPath(), headers);
    runner.RunAll([&input](std::string& line) { return input.Read("qrg> ", line); });
    std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    ShellOptions options;
    const std::string error = ParseShellOptions(argc, argv, options);
    if (!error.empty()) {
        std::cerr << "qrg-shell: " << error << "\n" << ShellUsage();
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
    std::ifstream script;
    if (!options.scriptFile.empty() && options.scriptFile != "-") {
        script.open(options.scriptFile);
        if (!script) {
            std::cerr << "qrg-shell: cannot read " << options.scriptFile << "\n";
            return 2;
        }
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
    ViStatus status = session.Open(resource, kOpenTimeoutMs);
    if (status >= VI_SUCCESS && options.timeoutMs != 0) {
        status = session.SetTimeout(options.timeoutMs);
    }
    if (status < VI_SUCCESS) {
        std::cerr << "qrg-shell: cannot open " << resource << ": " << VisaStatusText(status) << "\n";
        return 1;
    }

    CScriptRunner runner(session, {options.reportErrors, options.timing}, std::cout, std::cerr);
    if (!options.commands.empty()) {
        for (const std::string& text : options.commands) {
            std::istringstream lines(text);
            runner.RunAll(LinesOf(lines));
        }
    } else if (script.is_open()) {
        runner.RunAll(LinesOf(script));
    } else if (options.scriptFile.empty() && isatty(STDIN_FILENO)) {
        RunInteractive(runner, resource, sim != nullptr);
    } else {
        runner.RunAll(LinesOf(std::cin));
    }
    return runner.Failed() ? 1 : 0;
}
