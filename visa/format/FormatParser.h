#pragma once
// Takes a VISA format string apart into directives, checking it against the standard's rules for
// the side it is used on. A format that does not parse is refused as a whole, before anything is
// sent or stored.
//
// A conversion is '%', then modifiers in any order, then its code:
//   flags '-' '+' ' ' '0' '#' (printing), '*' (scanning: discard), '@1' '@2' '@3' '@H' '@Q' '@B'
//   (printing: IEEE 488.2 number forms), '!ob' '!ol' (block byte order); a field width (digits,
//   '*' when printing, '#' when scanning); '.' and a precision (printing); ',' and an array
//   size (digits, '*' or '#'); a length modifier h l ll L z Z.
// A block (%b %B %y) has its element count where a width would be. When printing, '#' is C's
// alternate form, except for a block's count and after '.' or ',', where it takes the value
// from the argument list as '*' does; when scanning, '#' takes a pointer to an int that holds
// the room on entry and gets the count on return.
// Arguments are taken in the order width, precision, count, value, whatever order the text has.
// The backslash escapes \n \r \t \" \\ and \ooo are resolved in the literal text.
#include "visa/format/FormatDirective.h"

enum class FormatMode { kPrint, kScan };

// The directives of format for mode; status kFormatInvalid or kFormatUnsupported (and the
// directives incomplete) when it breaks the rules, kFormatBadBuffer when format is null.
ParsedFormat ParseFormat(const char* format, FormatMode mode);

// Whether code converts numbers (the codes an array may have).
bool IsNumericCode(char code);
bool IsFloatCode(char code);
bool IsBlockCode(char code);
