#pragma once
// Header parsing of one normalised message unit and matching it against the command tree.
#include <cstddef>
#include <cstdint>

#include "SCPI_core/ParsedCommand.h"

class CGenericDevice;

// Parses the unit in command.text, where it stands already normalised, into command (all of
// which but the text is reset): removes the first query mark that stands outside block data,
// tokenizes, and splits each header mnemonic into its letters and its numeric suffix. Problems are left in command.error: -113 for a unit
// without tokens, an empty token, a colon in a common-command header or a query mark among
// the parameters; -114 for a header suffix of 20 or more characters.
void ParseUnit(ParsedCommand& command);

// Offers the unit's mnemonic tokenIndex to node nodeIndex of level, walking down through
// the children and over optional nodes. When the last mnemonic matches a node that accepts
// the unit's form, its parameters are decoded and its handler called (the handler's result
// becomes command.error); that is a success, and level and nodeIndex then name the node
// finally matched. Errors found on the way stay in command.error.
bool MatchNode(ParsedCommand& command, std::int32_t& level, std::int32_t& nodeIndex, std::int32_t tokenIndex,
               CGenericDevice& device);
