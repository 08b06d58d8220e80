#pragma once
// Stores scanned numbers into the caller's variables, in the type the conversion names.
#include <cstddef>

#include "visa/format/FormatDirective.h"
#include "visa/format/ScanNumber.h"

// Element index of destination (0 for a single variable) as an integer of the length's size
// (16, 32 or 64 bits), signed or not. A decimal is rounded to the nearest integer (halves away
// from zero) and held to the type's range; a #H, #Q or #B number gives its bit pattern.
void StoreInteger(void* destination, std::size_t index, const ScannedNumber& number, LengthModifier length,
                  bool isSigned);

// Element index of destination as a float (no modifier), a double (l) or a long double (L); a
// value beyond a float's range becomes infinity, as strtof makes it.
void StoreReal(void* destination, std::size_t index, const ScannedNumber& number, LengthModifier length);
