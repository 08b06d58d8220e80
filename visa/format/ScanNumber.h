#pragma once
// Numbers as the scan reads them: the longest number at the input's position that a conversion
// takes.
#include <cstddef>
#include <cstdint>

#include "visa/format/ScanCursor.h"

struct ScannedNumber {
    enum class Form {
        kNone,        // no number there; nothing was consumed
        kInteger,     // digits alone, in the conversion's base: negative and magnitude
        kDecimal,     // with a point or an exponent: value
        kNonDecimal,  // #H, #Q or #B: magnitude is a bit pattern
        kInfinity,
        kNaN,
    };
    Form form = Form::kNone;
    bool negative = false;
    std::uint64_t magnitude = 0;  // held to 2^64 - 1
    double value = 0.0;           // every form, as a double (correctly rounded for decimals)
};

// Reads the number at the cursor for conversion code, within limit bytes. d, i, u and the
// floating codes take IEEE 488.2 decimal numbers (NR1, NR2, NR3: a sign, digits with a point,
// an exponent) and #H, #Q and #B numbers; the floating codes also inf, infinity and nan (any
// case); o takes octal digits or #Q; x and X hexadecimal digits after an optional 0x, or #H.
// Decimal text is read in the C locale whatever the process's.
ScannedNumber ScanNumber(CScanCursor& cursor, char code, std::size_t limit);
