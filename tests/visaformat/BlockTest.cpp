// Binary data both ways: IEEE 488.2 definite and indefinite blocks and raw bytes, with every
// element size and both byte orders.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/visaformat/FormatHarness.h"

namespace {

using namespace std::string_literals;

TEST(FormatBlocks, PrintsTheHeaderAndTheElementsInWireOrder)
{
    const char bytes[] = "ABCDEFGHIJKL";
    const std::uint16_t words[] = {0x0102, 0xA0B0};
    const std::uint32_t longs[] = {0x01020304};
    const std::uint64_t quads[] = {0x0102030405060708ull};
    const float floats[] = {1.0f};
    const double doubles[] = {-2.0};
    const struct {
        const char* name;
        Printed printed;
        std::string expected;
    } cases[] = {
        {"count written", Print("%5b", bytes), "#15ABCDE"},
        {"count from '*'", Print("%*b", 12, bytes), "#212ABCDEFGHIJKL"},
        {"count from '#'", Print("%#b", 2, bytes), "#12AB"},
        {"empty", Print("%*b", 0, bytes), "#10"},
        {"16 bits", Print("%*hb", 2, words), "#14\x01\x02\xA0\xB0"s},
        {"16 bits, !ol", Print("%!ol*hb", 2, words), "#14\x02\x01\xB0\xA0"s},
        {"16 bits, !ob", Print("%!ob*hb", 1, words), "#12\x01\x02"s},
        {"32 bits", Print("%*lb", 1, longs), "#14\x01\x02\x03\x04"s},
        {"64 bits", Print("%*llb", 1, quads), "#18\x01\x02\x03\x04\x05\x06\x07\x08"s},
        {"floats", Print("%*zb", 1, floats), "#14\x3F\x80\x00\x00"s},
        {"doubles, !ol", Print("%!ol*Zb", 1, doubles), "#18\x00\x00\x00\x00\x00\x00\x00\xC0"s},
        {"indefinite", Print("%*B", 3, bytes), "#0ABC\n"},
        {"raw", Print("%*y", 3, bytes), "ABC"},
        {"raw, !ol", Print("%!ol*ly", 1, longs), "\x04\x03\x02\x01"s},
        {"raw, no count", Print("%3y", bytes), "ABC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.printed.status, kFormatSuccess) << c.name;
        EXPECT_EQ(c.printed.bytes, c.expected) << c.name;
    }
}

TEST(FormatBlocks, LargeBlocksGoOutWhole)
{
    std::string data(100000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7);
    const Printed printed = Print("%*b", static_cast<int>(data.size()), data.data());
    EXPECT_EQ(printed.bytes, "#6100000" + data);
    char back[100000];
    int room = sizeof back;
    EXPECT_EQ(Scan(printed.bytes, "%#b", &room, back).assigned, 1);
    EXPECT_EQ(room, 100000);
    EXPECT_EQ(std::string(back, sizeof back), data);
}

TEST(FormatBlocks, ReadsDefiniteAndIndefiniteBlocks)
{
    char bytes[16];
    int count = 16;
    EXPECT_EQ(Scan("#210ABCDEFGHIJ\n", "%#b", &count, bytes).assigned, 1);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(std::string(bytes, 10), "ABCDEFGHIJ");

    count = 16;  // "#0": up to END; the final line feed is not data, one inside is
    EXPECT_EQ(Scan("  #0AB\nC\n", "%#b", &count, bytes).assigned, 1);
    EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(count)), "AB\nC");
    count = 16;
    Scan("#0xyz", "%#B", &count, bytes);
    EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(count)), "xyz");

    count = 4;  // more data than room: what fits, the rest read and dropped, the scan goes on
    int after = 0;
    EXPECT_EQ(Scan("#210ABCDEFGHIJ,42\n", "%#b,%d", &count, bytes, &after).assigned, 2);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::string(bytes, 4), "ABCD");
    EXPECT_EQ(after, 42);

    Scan("#15VWXYZ", "%3b", bytes);  // a written count is the room
    EXPECT_EQ(std::string(bytes, 4), "VWXD");
    EXPECT_EQ(Scan("#13abc;7", "%*b;%d", &after).assigned, 1);
    EXPECT_EQ(after, 7);
}

TEST(FormatBlocks, ReadsElementsOfEverySizeInEitherOrder)
{
    const std::string words = "#14\x01\x02\xA0\xB0"s;
    std::uint16_t u16[2] = {};
    int count = 2;
    Scan(words, "%#hb", &count, u16);
    EXPECT_EQ(u16[0], 0x0102);
    EXPECT_EQ(u16[1], 0xA0B0);
    Scan(words, "%!ol#hb", &count, u16);
    EXPECT_EQ(u16[0], 0x0201);
    std::uint32_t u32 = 0;
    count = 1;
    Scan("#14\x01\x02\x03\x04"s, "%#lb", &count, &u32);
    EXPECT_EQ(u32, 0x01020304u);
    std::uint64_t u64 = 0;
    Scan("#18\x01\x02\x03\x04\x05\x06\x07\x08"s, "%#llb", &count, &u64);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    float f = 0;
    Scan("#14\x3F\x80\x00\x00"s, "%#zb", &count, &f);
    EXPECT_EQ(f, 1.0f);
    double d = 0;
    Scan("#18\x00\x00\x00\x00\x00\x00\x00\xC0"s, "%!ol#Zb", &count, &d);
    EXPECT_EQ(d, -2.0);

    count = 4;  // a last element cut short is not an element
    Scan("#13ABC"s, "%#hb", &count, u16);
    EXPECT_EQ(count, 1);

    std::uint16_t raw[2] = {};
    count = 2;
    int rest = 0;
    EXPECT_EQ(Scan("\x00\x01\x00\x02" "9"s, "%#hy%d", &count, raw, &rest).assigned, 2);
    EXPECT_EQ(raw[1], 2);
    EXPECT_EQ(rest, 9);
    char bytes[8];
    count = 8;  // raw data shorter than the room: what came
    Scan("AB", "%#y", &count, bytes);
    EXPECT_EQ(count, 2);
}

TEST(FormatBlocks, ABlockThatDeclaresMoreThanCameIsAnError)
{
    char bytes[8] = {};
    int count = 8;
    const ScanOutcome outcome = Scan("#15AB", "%#b", &count, bytes);
    EXPECT_EQ(outcome.status, kFormatIoError);
    EXPECT_EQ(count, 2);  // what came is there
    EXPECT_EQ(std::string(bytes, 2), "AB");

    count = 8;
    EXPECT_EQ(Scan("#9123", "%#b", &count, bytes).status, kFormatSuccess);  // not a header: no block there
    for (const char* input : {"#A12", "#3 12abc", "", "12", "#"}) {
        count = 8;
        const ScanOutcome none = Scan(input, "%#b", &count, bytes);
        EXPECT_EQ(none.status, kFormatSuccess) << input;
        EXPECT_EQ(none.assigned, 0) << input;
    }
}

}  // namespace
