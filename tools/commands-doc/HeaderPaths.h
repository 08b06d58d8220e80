#pragma once
// The commands of a command tree as a reader sees them: each handler with the headers that
// reach it, written in SCPI notation.
#include <string>
#include <vector>

#include "SCPI_core/CommandTree.h"

struct TreeCommand {
    CommandHandler handler = nullptr;
    // "[SOURce]:FREQuency[:CW]": long forms with the short form in capitals, optional
    // keywords in brackets; one per way the tree reaches the handler.
    std::vector<std::string> headers;
    std::string shortHeader;          // the shortest header in short form, to send: "FREQ"
    const CommandNode* node = nullptr;  // a node of the handler, for its forms and parameter
};

// The commands of the levels, in the order of their short headers.
std::vector<TreeCommand> CollectCommands(const std::vector<CommandLevel>& levels);

// A keyword of a node or a choice in long form with the short form in capitals: "FREQuency".
std::string MixedCaseKeyword(const char* keyword, std::int32_t shortLength);
