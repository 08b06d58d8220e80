#pragma once
// Binary data as the scan reads it: IEEE 488.2 arbitrary blocks (%b) and raw bytes (%y).
#include <cstddef>

#include "visa/format/FormatDirective.h"
#include "visa/format/ScanCursor.h"

// Where the elements go: room of them at most, each of the conversion's size and byte order;
// elements null to read and drop. stored says how many were kept.
struct ElementRoom {
    void* elements = nullptr;
    std::size_t room = 0;
    std::size_t stored = 0;
};

// Reads a block: definite ("#", a digit d from 1 to 9, d digits of byte count, the bytes) or
// indefinite ("#0", the bytes up to the END of the message, a final line feed not among them).
// The elements beyond the room are read and dropped, as is a last incomplete element. Returns
// false when no block starts at the cursor (nothing consumed), when the input failed, and when
// the message ended before the declared count (the cursor then fails with kFormatIoError; the
// elements that came are stored).
bool ScanBlock(CScanCursor& cursor, const Conversion& conversion, ElementRoom& out);

// Reads raw bytes for the room's elements, or up to the end of the message if it comes first
// (or when the room is unbounded, for a discarding %*y). Returns false when nothing came.
bool ScanRaw(CScanCursor& cursor, const Conversion& conversion, ElementRoom& out, bool bounded);
