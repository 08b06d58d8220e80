#pragma once
// A format string taken apart: the directives that the writer (print side) and the reader (scan
// side) carry out in turn.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "visa/format/FormatStatus.h"

// Where a conversion takes a number it needs: a field width, a precision, an element count.
enum class AmountSource : std::uint8_t {
    kNone,      // not given
    kFixed,     // written in the format
    kArgument,  // printing, '*' or '#': an int taken from the argument list
    kPointer,   // scanning, '#': an int* from the argument list, the room on entry, the count on return
};

struct Amount {
    AmountSource source = AmountSource::kNone;
    int value = 0;  // kFixed only
};

// What a length modifier says of the argument, or of each element of an array or block.
enum class LengthModifier : std::uint8_t {
    kNone,
    kShort,       // h: 16-bit integers
    kLong,        // l: 32-bit integers (VISA's "long", ViInt32 on every platform), doubles
    kLongLong,    // ll: 64-bit integers
    kLongDouble,  // L
    kFloat,       // z: block elements are 32-bit IEEE 754 floats
    kDouble,      // Z: block elements are 64-bit IEEE 754 doubles
};

// The IEEE 488.2 number form an '@' flag asks for; kC when none does.
enum class NumberForm : std::uint8_t { kC, kNr1, kNr2, kNr3, kHex, kOctal, kBinary };

struct Conversion {
    char code = 0;  // d i u o x X e E f g G c s n b B y, scanning also t T [ and %
    LengthModifier length = LengthModifier::kNone;
    NumberForm form = NumberForm::kC;
    bool leftAlign = false;     // '-'
    bool plusSign = false;      // '+'
    bool spaceSign = false;     // ' '
    bool zeroPad = false;       // '0'
    bool alternate = false;     // '#' as C's alternate form
    bool suppress = false;      // scanning, '*': read and discard
    bool littleEndian = false;  // '!ol'; '!ob' (most significant byte first) is the default
    bool array = false;         // ',': the argument is an array of count numbers
    Amount width;
    Amount precision;
    Amount count;  // elements of an array or a block (a block's count is written where a width would be)
    std::bitset<256> set;  // '[': the bytes it takes
};

enum class DirectiveKind : std::uint8_t {
    kText,        // bytes put as they are (printing) or matched one for one (scanning)
    kSpace,       // scanning: white space in the format, which skips any white space of the input
    kConversion,  // a '%' conversion with its flags, width, precision and modifiers
};

struct Directive {
    DirectiveKind kind = DirectiveKind::kText;
    std::size_t textBegin = 0;  // kText: its bytes in ParsedFormat::text
    std::size_t textLength = 0;
    bool endsMessage = false;  // printing: the text ends with a line feed, which is sent with END
    Conversion conversion;
};

struct ParsedFormat {
    FormatStatus status = kFormatSuccess;
    std::string text;  // the literal bytes of the format, its escapes resolved
    std::vector<Directive> directives;
};
