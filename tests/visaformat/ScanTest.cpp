// The scan side: the values each conversion reads, and where a scan stops.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/visaformat/FormatHarness.h"

namespace {

template <typename T>
struct NumberCase {
    const char* input;
    T expected;
    const char* rest;  // what a following %t reads ("" when nothing is left)
};

// Scans one number with format, then the rest of the input with %t.
template <typename T>
void ExpectNumbers(const char* format, const std::initializer_list<NumberCase<T>>& cases)
{
    const std::string withRest = std::string(format) + "%t";
    for (const NumberCase<T>& c : cases) {
        T value{};
        char rest[64] = "";
        const ScanOutcome outcome = Scan(c.input, withRest.c_str(), &value, rest);
        EXPECT_EQ(outcome.status, kFormatSuccess) << format << " on " << c.input;
        EXPECT_GE(outcome.assigned, 1) << format << " on " << c.input;
        if (std::isnan(static_cast<double>(c.expected)))
            EXPECT_TRUE(std::isnan(static_cast<double>(value))) << format << " on " << c.input;
        else
            EXPECT_EQ(value, c.expected) << format << " on " << c.input;
        EXPECT_STREQ(rest, c.rest) << format << " on " << c.input;
    }
}

TEST(FormatScan, IntegersInEveryIeee488Form)
{
    ExpectNumbers<int>("%d", {{"42", 42, ""},
                              {"  -17\n", -17, "\n"},
                              {"+5;", 5, ";"},
                              {"1.5E+02", 150, ""},
                              {"2.5", 3, ""},  // rounded, halves away from zero
                              {"-2.5", -3, ""},
                              {"#H1F", 31, ""},
                              {"#hff,", 255, ","},
                              {"#Q17", 15, ""},
                              {"#B101", 5, ""},
                              {"#HFFFFFFFF", -1, ""},  // the bit pattern of the variable
                              {"99999999999", INT_MAX, ""},
                              {"-99999999999", INT_MIN, ""},
                              {"1e400", INT_MAX, ""},
                              {"9.91E+37", INT_MAX, ""},
                              {"0x1F", 0, "x1F"},
                              {"1e+x", 1, "e+x"},
                              {"007", 7, ""}});
    ExpectNumbers<int>("%i", {{"-8", -8, ""}, {"010", 10, ""}});
    ExpectNumbers<int>("%3d", {{"12345", 123, "45"}});
    ExpectNumbers<std::int16_t>("%hd", {{"40000", 32767, ""}, {"-40000", -32768, ""}, {"#HFFFF", -1, ""}});
    ExpectNumbers<std::int32_t>("%ld", {{"-2147483648", INT32_MIN, ""}});
    ExpectNumbers<long long>("%lld",
                             {{"-9223372036854775808", LLONG_MIN, ""}, {"99999999999999999999", LLONG_MAX, ""}});
    ExpectNumbers<unsigned>("%u", {{"4294967295", 4294967295u, ""}, {"4294967296", 4294967295u, ""}, {"-1", 0u, ""}});
    ExpectNumbers<unsigned>("%x", {{"ff", 255u, ""}, {"0x1F", 31u, ""}, {"#H1F", 31u, ""}, {"0xg", 0u, "xg"}});
    ExpectNumbers<unsigned>("%o", {{"17", 15u, ""}, {"#Q17", 15u, ""}, {"78", 7u, "8"}});
    ExpectNumbers<unsigned short>("%hu", {{"70000", 65535, ""}});
    ExpectNumbers<unsigned long long>("%llx", {{"FFFFFFFFFFFFFFFF", ULLONG_MAX, ""}});
}

TEST(FormatScan, FloatingValues)
{
    ExpectNumbers<double>("%lf", {{"1.5", 1.5, ""},
                                  {"-2.5E-3", -2.5e-3, ""},
                                  {"  +.5", 0.5, ""},
                                  {"1e308", 1e308, ""},
                                  {"1e309", HUGE_VAL, ""},
                                  {"1e-400", 0.0, ""},
                                  {"inf", HUGE_VAL, ""},
                                  {"-Infinity,", -HUGE_VAL, ","},
                                  {"NaN", NAN, ""},
                                  {"#H10", 16.0, ""},
                                  {"9.91E+37", 9.91e37, ""},  // SCPI's NaN is read as the number it is
                                  {"1,5", 1.0, ",5"},
                                  {"5.", 5.0, ""},
                                  {"12V", 12.0, "V"}});
    for (const char* format : {"%le", "%lg", "%lE", "%lG"})
        ExpectNumbers<double>(format, {{"3.25", 3.25, ""}});
    ExpectNumbers<float>("%f", {{"0.1", 0.1f, ""},
                                {"3.4028235e38", FLT_MAX, ""},
                                {"3.4028235677973366e38", HUGE_VALF, ""},
                                {"1e39", HUGE_VALF, ""},
                                {"-1e39", -HUGE_VALF, ""},
                                {"1e-50", 0.0f, ""}});
    ExpectNumbers<long double>("%Lf", {{"1.25", 1.25L, ""}});
}

TEST(FormatScan, Text)
{
    char text[32];
    int count = 0;
    EXPECT_EQ(Scan("  hello world", "%s", text).assigned, 1);
    EXPECT_STREQ(text, "hello");
    Scan("abcdefgh", "%5s", text);
    EXPECT_STREQ(text, "abcde");
    count = 4;  // '#': the buffer's size, its NUL included; the characters stored come back
    Scan("abcdef", "%#s", &count, text);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(count, 3);
    count = 1;
    std::strcpy(text, "old");
    EXPECT_EQ(Scan("abc", "%#s%c", &count, text, text + 8).assigned, 1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(text[8], 'a');  // nothing was consumed for the string that had no room

    std::memset(text, '-', sizeof text);
    Scan(" xyz", "%c", text);
    EXPECT_EQ(std::string(text, 2), " -");  // %c skips nothing and writes no NUL
    Scan("abcd", "%3c", text);
    EXPECT_EQ(std::string(text, 4), "abc-");
    count = 2;
    Scan("xyz", "%#c", &count, text);
    EXPECT_EQ(std::string(text, 3), "xyc");
    EXPECT_EQ(count, 2);

    const struct {
        const char* input;
        const char* format;
        const char* expected;
    } sets[] = {
        {"abc123", "%[a-z]", "abc"},      {"a b,c", "%[^,]", "a b"},      {"]a]b", "%[]a]", "]a]"},
        {"-a-b+", "%[-ab]", "-a-b"},      {"zz-", "%[a-z-]", "zz-"},      {"^x", "%[^^]", ""},
        {"one\ntwo\n", "%T", "one\n"},    {"line\nnext\n", "%t", "line\nnext\n"},
    };
    for (const auto& c : sets) {
        std::strcpy(text, "");
        Scan(c.input, c.format, text);
        EXPECT_STREQ(text, c.expected) << c.format << " on " << c.input;
    }
    char first[16];
    char second[16];
    EXPECT_EQ(Scan("one\ntwo\n", "%T%T", first, second).assigned, 2);
    EXPECT_STREQ(second, "two\n");
    count = 6;
    Scan("abcdefgh\n", "%#t", &count, text);
    EXPECT_STREQ(text, "abcde");
    EXPECT_EQ(count, 5);
}

TEST(FormatScan, LiteralsSuppressionAndCounts)
{
    double value = 0.0;
    int a = 0;
    int b = 0;
    int consumed = -1;
    EXPECT_EQ(Scan("FREQ 5", "FREQ %lf", &value).assigned, 1);
    EXPECT_EQ(value, 5.0);
    const ScanOutcome mismatch = Scan("POW 5", "FREQ %lf", &value);
    EXPECT_EQ(mismatch.status, kFormatSuccess);  // a mismatch ends the scan; it is no error
    EXPECT_EQ(mismatch.assigned, 0);
    EXPECT_EQ(Scan("1 2", "%*d %d", &a).assigned, 1);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(Scan("5%  7", "%d%% %d%n", &a, &b, &consumed).assigned, 2);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(consumed, 5);
    std::int16_t shortCount = -1;
    long long longCount = -1;
    Scan("abc", "%*s%hn%lln", &shortCount, &longCount);
    EXPECT_EQ(shortCount, 3);
    EXPECT_EQ(longCount, 3);
    char text[8];
    EXPECT_EQ(Scan("7,2.5,abc", "%d,%lf,%s", &a, &value, text).assigned, 3);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(Scan("a\tb", "a\\tb%n", &consumed).status, kFormatSuccess);  // escapes in scan formats too
    EXPECT_EQ(consumed, 3);
}

TEST(FormatScan, InputThatEndsEarlyLeavesTheRestAlone)
{
    int a = -1;
    int b = -1;
    char text[8] = "keep";
    const struct {
        const char* input;
        const char* format;
        int assigned;
    } cases[] = {
        {"", "%d", 0},        {"", "%t", 0},        {"   ", "%d", 0},  {"1,", "%d,%d", 1},
        {"1", "%d,%d", 1},    {"x", "%d", 0},       {"", "%c", 0},    {"", "%[a]", 0},
        {"-", "%d", 0},       {"#H", "%d", 0},      {"#Hx", "%x", 0}, {"1.", "%d%d", 1},
    };
    for (const auto& c : cases) {
        a = -1;
        b = -1;
        const ScanOutcome outcome = std::strchr(c.format, 'd') != nullptr || std::strchr(c.format, 'x') != nullptr
                                        ? Scan(c.input, c.format, &a, &b)
                                        : Scan(c.input, c.format, text);
        EXPECT_EQ(outcome.status, kFormatSuccess) << c.format << " on '" << c.input << "'";
        EXPECT_EQ(outcome.assigned, c.assigned) << c.format << " on '" << c.input << "'";
        EXPECT_EQ(b, -1) << c.format << " on '" << c.input << "'";
    }
    EXPECT_STREQ(text, "keep");
}

TEST(FormatScan, ArraysTakeWhatCameWithinTheRoom)
{
    int ints[5] = {};
    int room = 5;
    EXPECT_EQ(Scan("1,2,3\n", "%,#d", &room, ints).assigned, 1);
    EXPECT_EQ(room, 3);
    EXPECT_EQ(ints[2], 3);

    room = 2;  // more elements than room: the rest stays in the input
    int next = 0;
    std::fill(std::begin(ints), std::end(ints), 0);
    EXPECT_EQ(Scan("1,2,3", "%,#d,%d", &room, ints, &next).assigned, 2);
    EXPECT_EQ(room, 2);
    EXPECT_EQ(ints[1], 2);
    EXPECT_EQ(ints[2], 0);
    EXPECT_EQ(next, 3);

    double doubles[3] = {};
    EXPECT_EQ(Scan("1.5, 2.5,3.5E1", "%,3lf", doubles).assigned, 1);
    EXPECT_EQ(doubles[2], 35.0);
    float floats[2] = {};
    room = 2;
    Scan("0.25,#H10", "%,#f", &room, floats);
    EXPECT_EQ(floats[1], 16.0f);
    std::int16_t shorts[2] = {};
    Scan("-1,70000", "%,2hd", shorts);
    EXPECT_EQ(shorts[1], 32767);

    room = 0;
    EXPECT_EQ(Scan("1,2", "%,#d%n", &room, ints, &next).status, kFormatSuccess);
    EXPECT_EQ(next, 0);  // no room: nothing read
    room = 4;
    next = -1;
    const ScanOutcome broken = Scan("1,x", "%,#d%d", &room, ints, &next);
    EXPECT_EQ(broken.assigned, 1);  // the element before the break is kept, and the scan ends
    EXPECT_EQ(room, 1);
    EXPECT_EQ(next, -1);
    room = 4;
    EXPECT_EQ(Scan("x", "%,#d", &room, ints).assigned, 0);
    EXPECT_EQ(room, 0);
}

TEST(FormatScan, RefusesMissingRoomAndNegativeSizes)
{
    int room = -1;
    int ints[2];
    char text[4];
    EXPECT_EQ(Scan("1", "%d", static_cast<int*>(nullptr)).status, kFormatBadBuffer);
    EXPECT_EQ(Scan("1,2", "%,#d", static_cast<int*>(nullptr), ints).status, kFormatBadBuffer);
    EXPECT_EQ(Scan("1,2", "%,#d", &room, ints).status, kFormatInvalid);
    EXPECT_EQ(Scan("abc", "%#s", &room, text).status, kFormatInvalid);
    EXPECT_EQ(Scan("abc", nullptr).status, kFormatBadBuffer);
}

}  // namespace
