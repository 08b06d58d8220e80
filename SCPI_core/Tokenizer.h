#pragma once
// Cutting a unit's text into tokens: header mnemonics at colons, the header from the
// parameters at a space, parameters at commas.
#include <cstddef>

#include "SCPI_core/ParsedCommand.h"

// Tokenizes command.text[begin, end) into command.tokens, replacing what was there. Each
// token ends at the first colon that stands outside quotes in the rest of the text; when
// there is none, at the first such space; when there is none, at the first such comma;
// otherwise at the end. Quotes are counted from the token's start, and a search that finds
// nothing leaves the quote state it ended in to the next search, so an unbalanced quote can
// turn the meaning of "outside quotes" around for the space search. Blocks are stepped over
// whole. An empty token sets error -113 and ends tokenizing. Time is linear in the length.
// Returns the number of colons outside quotes (counted from begin) in the whole text, which
// the walk that finds the separators counts on its way.
std::size_t Tokenize(std::size_t begin, std::size_t end, ParsedCommand& command);
