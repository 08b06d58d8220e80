#include "tools/qrg-shell/WaitNote.h"

#include "SCPI_core/ProgramMessage.h"
#include "tools/AsciiCase.h"

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

bool IsRoundWait(const std::string& unit)
{
    const std::string header = UpperAscii(Trimmed(unit));
    return header == "*OPC?" || header == "*WAI";
}

}  // namespace

bool HoldsRoundWait(const std::string& line)
{
    // Every unit counts, those after an LF too: the session runs them as a message of their own.
    for (std::size_t start = 0; start <= line.size();) {
        bool lastUnit = false;
        const std::size_t end = FindUnitEnd(line.data(), start, line.size(), lastUnit);
        if (IsRoundWait(line.substr(start, end - start))) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::string WaiterName(const Asker& waiting)
{
    if (waiting.kind != Asker::Kind::Line) {
        return "the shell's own query " + waiting.text;
    }
    return "line " + std::to_string(waiting.line);
}

std::string DescribeWait(const Asker& waiting, const WaitFacts& facts)
{
    const bool own = waiting.kind != Asker::Kind::Line;
    const std::string line = WaiterName(waiting) + (own ? "" : " (" + Trimmed(waiting.text) + ")");
    const std::string trigger = facts.simulated ? " :trigger fires one;" : "";
    if (own || !HoldsRoundWait(waiting.text)) {
        return line + " has not answered yet; the lines after it wait behind it";
    }
    if (facts.roundWaitsForTrigger) {
        return line + " waits without limit: a round waits for a trigger, and the session runs nothing else " +
               "until the rounds end, not even ABOR." + trigger + " :reopen opens the session again";
    }
    return line + " waits for the rounds to end, without limit while a round waits for a trigger; the session " +
           "runs nothing else until then, not even ABOR." + trigger + " :reopen opens the session again";
}
