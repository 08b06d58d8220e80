#pragma once
// Floating values as text in the C locale whatever locale the process has: the C conversions
// e E f g G as field parts, digit for digit what printf writes in the "C" locale.
#include <cstddef>

#include "visa/format/FieldText.h"
#include "visa/format/FormatDirective.h"

// Room for the longest exact text: 309 integer digits and 1,100 after the point.
constexpr std::size_t kFloatScratch = 1536;

// The parts of value written as the C conversion code (e E f g G) with precision (< 0: six)
// and conversion's flags; infinity and NaN as "inf" and "nan" ("INF", "NAN" for E and G).
// scratch holds kFloatScratch bytes.
FieldParts FloatParts(const Conversion& conversion, char code, double value, int precision, char* scratch);
