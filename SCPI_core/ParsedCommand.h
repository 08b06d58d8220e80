#pragma once
// One message unit as the parser sees it: its text, its tokens (header mnemonics first, then
// parameters), its decoded parameters and its errors. The executor reuses one record for
// every unit, so parsing a unit allocates nothing once the buffers have grown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SCPI_core/ErrorTable.h"
#include "SCPI_core/ParamValue.h"

struct HeaderToken {
    std::size_t start;    // offset in ParsedCommand::text
    std::size_t length;   // header mnemonics: the number of leading letters
    std::int32_t suffix;  // header mnemonics: numeric suffix (0 none, -1 no leading letter)
};

struct ParsedCommand {
    std::string text;                // the unit with its query mark removed
    std::int32_t mnemonicCount = 0;  // header mnemonics: the first tokens
    char firstChar = '\0';           // '*' common command, ':' rooted header
    std::vector<HeaderToken> tokens;
    bool isQuery = false;
    std::int32_t error = 0;          // SCPI error of the unit, 0 for none
    std::vector<ParamValue> params;  // decoded parameters, handed to the handler
    ErrorInfo errorInfo;             // the handler's instrument error
    // While matching: the token that each level of the current path matched, -1 where an
    // optional node was left out or the level lies above where the search started.
    std::vector<std::int32_t> levelTokens;

    std::int32_t TokenCount() const { return static_cast<std::int32_t>(tokens.size()); }
    std::int32_t ParamCount() const { return TokenCount() - mnemonicCount; }
    const char* TokenText(std::int32_t index) const { return text.data() + tokens[static_cast<std::size_t>(index)].start; }
};
