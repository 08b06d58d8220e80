#include "sim/Faults.h"

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/TextValues.h"

namespace qxsim {
namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

bool ParseCount(const std::string& text, std::uint32_t& count)
{
    double number = 0;
    if (!ParseNumber(text, number) || number < 0 || number > 4e9 || number != static_cast<std::uint32_t>(number))
        return false;
    count = static_cast<std::uint32_t>(number);
    return true;
}

std::string ParseMatch(const std::string& match, FaultRule& rule)
{
    if (match == "*")
        return {};
    for (const std::string& name : Split(match, '/')) {
        if (auto type = ParsePacketType(name); type && name.rfind("QX_", 0) == 0)
            rule.type = type;
        else if (auto code = ParseParameterCode(name))
            rule.parameter = code;
        else
            return "unknown packet type or parameter '" + name + "'";
    }
    return {};
}

std::string ParseKind(const std::string& name, const std::string& argument, bool hasArgument, FaultRule& rule)
{
    if (name == "delay") {
        rule.kind = FaultKind::kDelay;
        return ParseCount(argument, rule.delayMs) ? "" : "delay expects milliseconds";
    }
    if (name == "status") {
        rule.kind = FaultKind::kStatus;
        const auto word = ParseStatusWord(argument);
        if (!word)
            return "status expects a status name or number";
        rule.status = *word;
        return {};
    }
    if (name == "truncate" || name == "garbage") {
        rule.kind = name == "truncate" ? FaultKind::kTruncated : FaultKind::kGarbage;
        return !hasArgument || ParseCount(argument, rule.bytes) ? "" : name + " expects a byte count";
    }
    const struct {
        const char* name;
        FaultKind kind;
    } plain[] = {{"noanswer", FaultKind::kNoAnswer},
                 {"badsig", FaultKind::kWrongSignature},
                 {"drop", FaultKind::kDropConnection}};
    for (const auto& entry : plain) {
        if (name == entry.name) {
            rule.kind = entry.kind;
            return hasArgument ? name + " takes no value" : "";
        }
    }
    return "unknown fault kind '" + name + "'";
}

const char* KindName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::kDelay: return "delay";
    case FaultKind::kStatus: return "status";
    case FaultKind::kNoAnswer: return "noanswer";
    case FaultKind::kWrongSignature: return "badsig";
    case FaultKind::kTruncated: return "truncate";
    case FaultKind::kDropConnection: return "drop";
    case FaultKind::kGarbage: return "garbage";
    }
    return "?";
}

}  // namespace

std::string ParseFaultRule(const std::string& text, FaultRule& rule)
{
    const std::vector<std::string> parts = Split(text, ':');
    if (parts.size() < 2)
        return "fault '" + text + "': expects MATCH:KIND";
    FaultRule parsed;
    std::string error = ParseMatch(parts[0], parsed);
    for (std::size_t i = 1; error.empty() && i < parts.size(); ++i) {
        const auto eq = parts[i].find('=');
        const std::string name = parts[i].substr(0, eq);
        const std::string argument = eq == std::string::npos ? "" : parts[i].substr(eq + 1);
        if (i > 1 && name == "times") {
            std::uint32_t times = 0;
            if (!ParseCount(argument, times) || times > 0x7FFFFFFF)
                error = "times expects a count";
            parsed.times = static_cast<std::int32_t>(times);
        } else if (i > 1 && name == "skip") {
            error = ParseCount(argument, parsed.skip) ? "" : "skip expects a count";
        } else if (i > 1 && name == "delay") {
            error = ParseCount(argument, parsed.delayMs) ? "" : "delay expects milliseconds";
        } else if (i == 1) {
            error = ParseKind(name, argument, eq != std::string::npos, parsed);
        } else {
            error = "unknown fault option '" + name + "'";
        }
    }
    if (!error.empty())
        return "fault '" + text + "': " + error;
    rule = parsed;
    return {};
}

std::string DescribeFault(const FaultRule& rule)
{
    std::string text = KindName(rule.kind);
    if (rule.kind == FaultKind::kStatus) {
        const auto name = StatusName(rule.status);
        text += "=" + (name.empty() ? std::to_string(rule.status) : std::string(name));
    }
    if (rule.kind == FaultKind::kDelay)
        text += "=" + std::to_string(rule.delayMs) + " ms";
    else if (rule.delayMs != 0)
        text += " after " + std::to_string(rule.delayMs) + " ms";
    return text;
}

void CFaultPlan::Add(const FaultRule& rule)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_Rules.push_back(rule);
}

void CFaultPlan::Clear()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_Rules.clear();
}

std::optional<FaultRule> CFaultPlan::Take(std::uint16_t type, std::uint16_t parameter)
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (FaultRule& rule : m_Rules) {
        if ((rule.type && *rule.type != type) || (rule.parameter && *rule.parameter != parameter) ||
            rule.times == 0)
            continue;
        if (rule.skip > 0) {
            --rule.skip;
            continue;
        }
        if (rule.times > 0)
            --rule.times;
        return rule;
    }
    return std::nullopt;
}

}  // namespace qxsim
