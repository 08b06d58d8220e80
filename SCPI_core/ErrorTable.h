#pragma once
// The table of SCPI error numbers and their messages, and the record through which a handler
// hands an instrument error to the executor.
#include <cstddef>
#include <cstdint>
#include <string>

struct ErrorEntry {
    std::int32_t code;    // negative: standard SCPI error; positive: instrument error
    const char* message;
};

// The whole table, in its fixed order.
const ErrorEntry* ErrorTableRows();
std::size_t ErrorTableSize();

// The first row with this code, or null.
const ErrorEntry* FindErrorEntry(std::int32_t code);
// The message of the first row with this code, or "Unknown error".
const char* ErrorMessage(std::int32_t code);

// A message unit's instrument error. The text always points into the error table; detail is
// what the instrument said beyond the number (the name of a status that has no number of its
// own), empty when there is nothing to add.
struct ErrorInfo {
    std::int32_t code = 0;
    const char* text = ErrorTableRows()[0].message;  // "No error"
    std::string detail;
};

// The text the error is queued with: the message, and after a ';' the detail when there is one
// ("Device-specific error;QX_UNKNOWN_COMMAND"), as SCPI appends device-dependent information.
std::string ReportedText(const ErrorInfo& info);

// The bit of the standard event status register that an error of this code sets
// (2 query, 3 device-dependent, 4 execution, 5 command error), or -1 for none.
int StandardEventBitForError(std::int32_t code);
