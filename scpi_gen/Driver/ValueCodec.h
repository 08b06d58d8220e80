#pragma once
// Fixed-point encoding of packet values. A value is `size` little-endian bytes holding
// round(x * 256^(scale mod 4)), halves rounded away from zero, negative numbers in two's
// complement. Integer values (scale 0) read back unsigned and fixed-point values (scale 1 to
// 15) read back signed, so a field covers:
//   scale 0:      -2^(8*size-1) .. 2^(8*size)-1    (negatives wrap to their two's complement)
//   scale != 0:   -2^(8*size-1) .. 2^(8*size-1)-1
// (in units of 256^-(scale mod 4); fields of 8 bytes or more are limited to the 64-bit range).
// A value outside its field's range is clamped to the nearest end, and NaN is written as 0;
// both are reported so that no out-of-range double ever wraps into a wrong, valid-looking value.
#include <cstddef>
#include <cstdint>

// Value i of a parameter packet starts at this data offset, behind the 2-byte parameter code.
constexpr std::size_t kFirstValueOffset = 2;

// x as the whole number of fixed-point steps (256^-(scale mod 4)) that encodes it, before the
// field's range is applied: what two numbers share when they travel as the same value.
double FixedPointSteps(double x, unsigned scale);

// Writes x into out[0..size). Returns false when x was clamped or NaN.
bool EncodeValue(double x, unsigned size, unsigned scale, std::uint8_t* out);

// Reads the value in value[0..size). The last byte is sign-extended when isSigned is set or
// scale is not 0. size 0 reads as 0.0.
double DecodeValue(const std::uint8_t* value, unsigned size, unsigned scale, bool isSigned);
