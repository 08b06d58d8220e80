#pragma once
// Cutting a program message into message units at the semicolons that stand outside quotes
// and block data.
#include <cstddef>

// Semicolons outside quotes and blocks before the first LF or NUL byte (or the end), plus 1.
std::size_t CountUnits(const char* message, std::size_t length);

// The end of the unit that starts at start: the position of its terminating semicolon, or
// length when it runs to the end of the message (so the last unit keeps its LF).
std::size_t FindUnitEnd(const char* message, std::size_t start, std::size_t length);
