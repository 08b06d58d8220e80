#pragma once
// White-space normalisation of one message unit, in place.
#include <cstddef>

// Trims TAB, LF, CR and SPACE from both ends (a block at the end is kept whole) and removes
// the spaces that carry no meaning outside quotes: between a number and its unit, around
// commas, and repeated ones. The space between header and parameters stays. Returns the new
// length; 0 means the unit is empty (also when a single non-blank byte is all it holds).
std::size_t NormalizeUnit(char* unit, std::size_t length);
