#pragma once
// Cutting a program message into message units at the semicolons that stand outside quotes
// and block data.
#include <cstddef>

// The end of the unit that starts at start: the position of its terminating semicolon, or
// length when it runs to the end of the message (so the last unit keeps its LF). A message
// ends at its first LF or NUL byte: lastUnit tells whether one lies in the unit, so that no
// unit after it is run. Each byte of the message is looked at once over all its units.
std::size_t FindUnitEnd(const char* message, std::size_t start, std::size_t length, bool& lastUnit);
