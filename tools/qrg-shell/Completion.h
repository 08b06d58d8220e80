#pragma once
// Tab completion of SCPI headers: which keywords may follow what has been typed so far.
#include <string>
#include <vector>

#include "tools/qrg-shell/HeaderTable.h"

// Candidates for the word being typed at the end of lineBeforeCursor. The word is the text
// after the last ':', ';' or blank, and the candidates replace it: the short and long forms
// of every keyword that may stand there, in upper case, or in lower case when the word was
// typed in lower case. Common commands come with their '*'; shell commands (":status") are
// offered at the start of a line. Nothing is offered inside parameters or strings. When several
// words are offered, one that works only in an opt-in setting carries " [needs: SETTING]".
std::vector<std::string> CompleteHeader(const HeaderTable& table, const std::string& lineBeforeCursor);

// The characters that end the word completion replaces.
constexpr char kCompletionWordBreaks[] = " \t;:";

// What Tab does where the shell completes the line itself (a line editor without completion of
// its own): the word at the end of lineBeforeCursor taken as far as all candidates agree (a
// single candidate whole), or, when they agree no further than what was typed, the candidates
// to show.
struct LineCompletion {
    std::string line;
    std::vector<std::string> shown;
};
LineCompletion CompleteLine(const HeaderTable& table, const std::string& lineBeforeCursor);
