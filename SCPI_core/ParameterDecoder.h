#pragma once
// Turning a matched unit's parameter tokens into typed values by the node's specs.
#include "SCPI_core/CommandTree.h"
#include "SCPI_core/ParsedCommand.h"

// Appends one ParamValue per parameter token to command.params (a list spec takes all the
// remaining tokens) and leaves any problem in command.error: -108 too many parameters,
// -109 a required one missing, -131 unknown unit, -138 unit where none is allowed, -161 not
// a block where one is required, -168 a block where none is allowed, -224 a word that is not
// an allowed keyword or a number that cannot be read.
void DecodeParameters(const CommandSyntax& syntax, ParsedCommand& command);
