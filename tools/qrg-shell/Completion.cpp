#include "tools/qrg-shell/Completion.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "tools/AsciiCase.h"
#include "tools/qrg-shell/HeaderWalk.h"
#include "tools/qrg-shell/ShellCommands.h"

namespace {

std::string Lower(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The text of the unit the cursor is in, or false when the cursor is inside a string.
bool CurrentUnit(const std::string& line, std::string& unit)
{
    char quote = '\0';
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != '\0') {
            quote = c == quote ? '\0' : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            start = i + 1;
        }
    }
    if (quote != '\0') {
        return false;
    }
    unit = line.substr(start);
    unit.erase(0, unit.find_first_not_of(" \t"));
    return true;
}

// Splits a header into its components; the last one is the word being typed.
std::vector<std::string> Components(const std::string& header)
{
    std::vector<std::string> parts(1);
    for (char c : header) {
        if (c == ':') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// A word that may be offered, and the opt-in setting it needs (empty: none).
struct Candidate {
    std::string text;
    std::string needs;
};

void AddMatches(const HeaderKeyword& keyword, const std::string& typed, const char* lead, std::vector<Candidate>& out)
{
    const std::string upperTyped = UpperAscii(typed);
    for (const std::string* form : {&keyword.shortForm, &keyword.longForm}) {
        if (StartsWith(*form, upperTyped)) {
            out.push_back({lead + *form, keyword.needs});
        }
    }
}

// Candidates follow the typed word's case: lower case when it has letters and none upper.
void FollowCase(const std::string& typed, std::vector<Candidate>& candidates)
{
    const bool anyLower = std::any_of(typed.begin(), typed.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
    const bool anyUpper = std::any_of(typed.begin(), typed.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
    if (anyLower && !anyUpper) {
        for (Candidate& candidate : candidates) {
            candidate.text = Lower(candidate.text);
        }
    }
}

// The words to offer, sorted and each once. Where several are offered (the line editor lists
// them), a word that works only in an opt-in setting says so; a single word is offered plain,
// as the line editor puts it into the line.
std::vector<std::string> Offer(std::vector<Candidate> candidates)
{
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.text < b.text; });
    candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                 [](const Candidate& a, const Candidate& b) { return a.text == b.text; }),
                     candidates.end());
    std::vector<std::string> words;
    for (const Candidate& candidate : candidates) {
        const bool marked = candidates.size() > 1 && !candidate.needs.empty();
        words.push_back(marked ? candidate.text + " [needs: " + candidate.needs + "]" : candidate.text);
    }
    return words;
}

// Shell commands when the line so far is ':' and a word.
void AddShellCommands(const std::string& line, std::vector<Candidate>& out)
{
    const std::size_t colon = line.find_first_not_of(" \t");
    if (colon == std::string::npos || line[colon] != ':' || line.find_first_of(" \t;:", colon + 1) != std::string::npos) {
        return;
    }
    const std::string typed = Lower(line.substr(colon + 1));
    for (const ShellCommandInfo& command : ShellCommandList()) {
        const std::string name = command.name + 1;  // the word after the ':'
        if (StartsWith(name, typed)) {
            out.push_back({name, ""});
        }
    }
}

}  // namespace

std::vector<std::string> CompleteHeader(const HeaderTable& table, const std::string& lineBeforeCursor)
{
    std::vector<Candidate> candidates;
    std::string unit;
    if (!CurrentUnit(lineBeforeCursor, unit) || unit.find_first_of(" \t") != std::string::npos) {
        return {};  // inside a string or among the parameters
    }
    if (!unit.empty() && unit[0] == '*') {
        const std::string typed = unit.substr(1);
        for (const HeaderKeyword& keyword : table) {
            if (keyword.common) {
                AddMatches(keyword, typed, "*", candidates);
            }
        }
        FollowCase(typed, candidates);
    } else {
        const std::vector<std::string> parts = Components(!unit.empty() && unit[0] == ':' ? unit.substr(1) : unit);
        int level = 0;
        int parentId = -1;
        if (parts.size() > 1) {
            std::vector<std::string> typed;
            std::transform(parts.begin(), parts.end() - 1, std::back_inserter(typed), Mnemonic);
            const HeaderKeyword* parent = FindKeyword(table, typed, level, parentId);
            if (parent == nullptr || parent->id < 0) {
                return {};
            }
            level = parent->level + 1;
            parentId = parent->id;
        }
        std::vector<const HeaderKeyword*> visible;
        CollectVisible(table, level, parentId, visible);
        for (const HeaderKeyword* keyword : visible) {
            AddMatches(*keyword, parts.back(), "", candidates);
        }
        FollowCase(parts.back(), candidates);
        AddShellCommands(lineBeforeCursor, candidates);
    }
    return Offer(std::move(candidates));
}

LineCompletion CompleteLine(const HeaderTable& table, const std::string& lineBeforeCursor)
{
    LineCompletion result{lineBeforeCursor, {}};
    const std::vector<std::string> candidates = CompleteHeader(table, lineBeforeCursor);
    if (candidates.empty()) {
        return result;
    }
    const std::size_t lastBreak = lineBeforeCursor.find_last_of(kCompletionWordBreaks);
    const std::size_t wordStart = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    std::string common = candidates.front();
    for (const std::string& candidate : candidates) {
        const auto differ = std::mismatch(common.begin(), common.end(), candidate.begin(), candidate.end());
        common.erase(differ.first, common.end());
    }
    if (common.size() > lineBeforeCursor.size() - wordStart) {
        result.line = lineBeforeCursor.substr(0, wordStart) + common;
    } else if (candidates.size() > 1) {
        result.shown = candidates;
    }
    return result;
}
