#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ValueCodec.h"
#include "tests/link/PacketBytes.h"

namespace {

struct EncodeCase {
    const char* name;
    double x;
    unsigned size;
    unsigned scale;
    const char* bytes;
    bool exact;
};

std::vector<std::uint8_t> Encode(double x, unsigned size, unsigned scale, bool& exact)
{
    std::vector<std::uint8_t> out(size, 0xCC);
    exact = EncodeValue(x, size, scale, out.data());
    return out;
}

}  // namespace

TEST(ValueCodec, EncodesFixedPointRoundingHalvesAwayFromZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    const EncodeCase cases[] = {
        {"fixed point 1.5", 1.5, 2, 1, "80 01", true},
        {"negative fixed point", -20, 4, 2, "00 00 EC FF", true},
        {"-0.5 rounds to -1", -0.5, 2, 0, "FF FF", true},
        {"0.49 rounds to 0", 0.49, 2, 0, "00 00", true},
        {"2.5 rounds to 3", 2.5, 2, 0, "03 00", true},
        {"-2.5 rounds to -3", -2.5, 1, 0, "FD", true},
        {"just below a half", 0.49999999999999994, 1, 0, "00", true},
        {"odd integer beyond 2^52 is not rounded up", 4503599627370497.0, 8, 0,
         "01 00 00 00 00 00 10 00", true},
        {"20 GHz in 6 bytes", 20e9, 6, 0, "00 C8 17 A8 04 00", true},
        {"scale taken modulo 4", 1.0, 2, 5, "00 01", true},
        {"negative wide value sign-extends", -2, 10, 0, "FE FF FF FF FF FF FF FF FF FF", true},
        {"unsigned top of a 2-byte integer", 65535, 2, 0, "FF FF", true},
        {"most negative 2-byte value", -32768, 2, 0, "00 80", true},
        // Outside the field's range: clamped, reported.
        {"too large for 2 bytes", 70000, 2, 0, "FF FF", false},
        {"too negative for 2 bytes", -40000, 2, 0, "00 80", false},
        {"fixed point beyond its signed top", 200, 2, 1, "FF 7F", false},
        {"far beyond 64 bits", 1e300, 8, 0, "FF FF FF FF FF FF FF 7F", false},
        {"minus infinity", -inf, 4, 2, "00 00 00 80", false},
        {"NaN writes 0", std::nan(""), 4, 0, "00 00 00 00", false},
    };
    for (const EncodeCase& c : cases) {
        bool exact = false;
        EXPECT_EQ(Encode(c.x, c.size, c.scale, exact), Hex(c.bytes)) << c.name;
        EXPECT_EQ(exact, c.exact) << c.name;
    }
}

TEST(ValueCodec, DecodesIntegersUnsignedAndFixedPointSigned)
{
    const std::vector<std::uint8_t> ffff = Hex("FF FF");
    EXPECT_EQ(DecodeValue(ffff.data(), 2, 0, false), 65535.0);
    EXPECT_EQ(DecodeValue(ffff.data(), 2, 0, true), -1.0);
    EXPECT_EQ(DecodeValue(ffff.data(), 2, 1, false), -1.0 / 256);
    const std::vector<std::uint8_t> minus20 = Hex("00 00 EC FF");
    EXPECT_EQ(DecodeValue(minus20.data(), 4, 2, false), -20.0);
    EXPECT_EQ(DecodeValue(minus20.data(), 0, 2, false), 0.0);
}

TEST(ValueCodec, RoundTripsEveryFormatTheSystemUses)
{
    struct Case {
        double x;
        unsigned size;
        unsigned scale;
    };
    const Case cases[] = {{20e9, 6, 0},   {3, 1, 0},      {64000, 4, 0},   {1.5, 2, 1},
                          {-20, 4, 2},    {-12.25, 6, 2}, {359.5, 4, 2},   {-0.00390625, 2, 1}};
    for (const Case& c : cases) {
        std::uint8_t bytes[8] = {};
        ASSERT_TRUE(EncodeValue(c.x, c.size, c.scale, bytes)) << c.x;
        EXPECT_EQ(DecodeValue(bytes, c.size, c.scale, false), c.x) << c.x;
    }
}
