#pragma once
// docs/commands.md, written from the generator's command tables, the reference kept beside
// them (scpi_gen/CommandReference.h) and the answers of a generator just opened.
#include <functional>
#include <string>
#include <vector>

#include "SCPI_core/CommandTree.h"
#include "scpi_gen/CommandReference.h"

struct DocInput {
    std::vector<CommandLevel> levels;           // the command tables
    std::vector<CommandReference> reference;    // an entry per handler of the tables
    // A generator's answer to one query right after it was opened: the response, or
    // "refused: " and the error it queued.
    std::function<std::string(const std::string& query)> ask;
    std::string personality;  // what the answers come from, in a sentence
};

// The whole document. A handler of the tables without an entry is written as such, so that
// the document (and its check) shows the gap.
std::string RenderCommandsDoc(const DocInput& input);

// Where two texts first differ: "line N: expected ... / found ...", or empty when they agree.
std::string FirstDifference(const std::string& expected, const std::string& found);
