// qrg-commands-doc: writes docs/commands.md from the command tables and their reference, with
// the answers of the simulated generator's default personality; --check compares instead.
#include <fstream>
#include <iostream>
#include <sstream>

#include "scpi_gen/CommandTree.h"
#include "sim/HostFile.h"
#include "sim/SimServer.h"
#include "sim/TextValues.h"
#include "tools/commands-doc/CommandsDoc.h"
#include "tools/qrg-shell/Exchange.h"

namespace {

constexpr std::uint32_t kOpenTimeoutMs = 10000;
constexpr std::uint32_t kAnswerLimitMs = 5000;

// The answer of a session opened for this query alone, so that every answer is the one right
// after start-up, whatever was asked before.
std::string AskFreshGenerator(const std::string& resource, const std::string& query)
{
    CVisaSession session;
    if (session.Open(resource, kOpenTimeoutMs) < VI_SUCCESS) {
        return "no session";
    }
    CAnswerQueue answers(session, kAnswerLimitMs);
    const ExchangeResult result = Exchange(answers, query, Asker{});
    if (result.status < VI_SUCCESS) {
        return "no answer";
    }
    // An answer with text is returned as is. An empty or missing response counts as refused, so
    // the oldest error entry is read and reported, or "an empty line" when nothing comes back.
    if (result.answered && !result.response.empty()) {
        return result.response;
    }
    std::string entry;
    PopError(answers, entry, Asker{});
    return entry.empty() ? "an empty line" : "refused: " + entry;
}

std::string DefaultPersonality()
{
    const qxsim::SimPersonality p;
    return "the simulated generator's default personality (qx-sim without options): " + qxsim::FormatNumber(p.freqMin) +
           " to " + qxsim::FormatNumber(p.freqMax) + " Hz, " + qxsim::FormatNumber(p.powerMin) + " to " +
           qxsim::FormatNumber(p.powerMax) + " dBm, " + std::to_string(p.pointsMin) + " to " +
           std::to_string(p.pointsMax) + " points.";
}

int Usage()
{
    std::cerr << "usage: qrg-commands-doc [--output FILE | --check FILE]\n";
    // Exit code 2 tells a usage error apart from a failed start, write or check, which return 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    // Accepted forms are no arguments (the document goes to standard output), or --output or
    // --check followed by a file. A mode alone, an unknown mode or extra arguments are usage
    // errors.
    if (argc == 2 || argc > 3 || (argc == 3 && mode != "--output" && mode != "--check")) {
        return Usage();
    }
    qxsim::CSimServer sim{qxsim::SimOptions{}};
    // An empty failure text means the simulator runs; it must be up before rendering, because
    // every query opens a session to it.
    const std::string failure = sim.Start();
    if (!failure.empty()) {
        std::cerr << "qrg-commands-doc: cannot start the simulated generator: " << failure << "\n";
        return 1;
    }
    DocInput input;
    for (int level = 0; level < kGeneratorLevelCount; ++level) {
        input.levels.push_back(GeneratorLevel(level));
    }
    input.reference = GeneratorCommandReference();
    const std::string resource = sim.ResourceName() + "::QRG";
    // The lambda holds resource by reference, which stays valid because the document is rendered
    // before main returns.
    input.ask = [&resource](const std::string& query) { return AskFreshGenerator(resource, query); };
    input.personality = DefaultPersonality();
    const std::string document = RenderCommandsDoc(input);

    if (mode.empty()) {
        std::cout << document;
        return 0;
    }
    const std::string path = argv[2];
    if (mode == "--output") {
        // Binary mode writes the line endings as generated, without the platform's newline
        // translation.
        std::ofstream out(path, std::ios::binary);
        out << document;
        if (!out) {
            std::cerr << "qrg-commands-doc: cannot write " << path << "\n";
            return 1;
        }
        return 0;
    }
    std::string kept;
    const std::string unreadable = qxsim::ReadHostFile(path, kept);
    // The kept file is the expected text and the fresh render is what was found; a read failure is
    // reported in place of a difference.
    const std::string difference = unreadable.empty() ? FirstDifference(kept, document) : "cannot read it: " + unreadable;
    if (!difference.empty()) {
        std::cerr << path << " does not match the command tables and their reference (" << difference
                  << ").\nRegenerate it: cmake --build --preset default --target commands-doc\n";
        return 1;
    }
    return 0;
}
