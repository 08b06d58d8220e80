#include "tools/qrg-shell/WaitNote.h"

#include "tools/AsciiCase.h"

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

bool IsOpcQuery(const std::string& unit)
{
    return UpperAscii(Trimmed(unit)) == "*OPC?";
}

}  // namespace

bool HoldsOpcQuery(const std::string& line)
{
    char quote = '\0';
    std::string unit;
    for (const char c : line) {
        if (quote != '\0') {
            quote = c == quote ? '\0' : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            if (IsOpcQuery(unit)) {
                return true;
            }
            unit.clear();
            continue;
        }
        unit += c;
    }
    return IsOpcQuery(unit);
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
    if (own || !HoldsOpcQuery(waiting.text)) {
        return line + " has not answered yet; the lines after it wait behind it";
    }
    if (facts.roundWaitsForTrigger) {
        return line + " waits without limit: a round waits for a trigger, and the session runs nothing else " +
               "until the rounds end, not even ABOR." + trigger + " :reopen opens the session again";
    }
    return line + " waits for the rounds to end, without limit while a round waits for a trigger; the session " +
           "runs nothing else until then, not even ABOR." + trigger + " :reopen opens the session again";
}
