#pragma once
// Text as the scan reads it: the characters of %s (up to white space), %[set] (while in the
// set), %c (any), %t (up to and with the byte that carries END) and %T (up to and with a line
// feed).
#include <cstddef>

#include "visa/format/FormatDirective.h"
#include "visa/format/ScanCursor.h"

// Reads up to limit characters that conversion takes into text (when not null; no terminating
// NUL is written) and returns how many it read.
std::size_t ScanText(CScanCursor& cursor, const Conversion& conversion, std::size_t limit, char* text);

bool IsScanSpace(int c);
