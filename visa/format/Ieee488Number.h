#pragma once
// The IEEE 488.2 number forms that the '@' flags ask for, as field parts:
//   @1  NR1, an integer: "123"
//   @2  NR2, with a point and digits after it, as %f writes them: "123.000000"
//   @3  NR3, with an exponent, as %E writes it: "1.230000E+02"
//   @H @Q @B  hexadecimal, octal and binary numeric data: "#H7B", "#Q173", "#B1111011"
// A floating value is rounded to the nearest integer (halves to even) for @1, @H, @Q and @B.
// Infinity and NaN have no such form: they are written as the numbers SCPI instruments take for
// them, 9.9E+37 and -9.9E+37 for the infinities and 9.91E+37 for NaN.
#include "visa/format/FieldText.h"
#include "visa/format/FormatDirective.h"

// value is an integer argument of bits bits (16, 32 or 64), which #H, #Q and #B write in two's
// complement. scratch holds kFloatScratch bytes.
FieldParts Ieee488IntegerParts(const Conversion& conversion, int precision, long long value, unsigned bits,
                               char* scratch);
FieldParts Ieee488FloatParts(const Conversion& conversion, int precision, double value, char* scratch);
