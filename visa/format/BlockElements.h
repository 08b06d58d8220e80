#pragma once
// The elements of IEEE 488.2 blocks and raw binary data: their size by length modifier, and
// their bytes in the order the wire has them, most significant first unless '!ol' asks for the
// least significant first. Floats (z) and doubles (Z) go as their IEEE 754 bit patterns.
#include <cstddef>

#include "visa/format/FormatDirective.h"

// 1 (no modifier), 2 (h), 4 (l, z) or 8 (ll, Z).
std::size_t ElementSize(LengthModifier length);

// Writes count elements of size bytes from the caller's array to wire.
void EncodeElements(const void* elements, std::size_t count, std::size_t size, bool littleEndian, char* wire);

// Reads count elements of size bytes from wire into the caller's array.
void DecodeElements(const char* wire, std::size_t count, std::size_t size, bool littleEndian, void* elements);
