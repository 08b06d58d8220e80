// The print side: the bytes each conversion and modifier writes.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/visaformat/FormatHarness.h"

namespace {

std::string CPrintf(const char* format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return std::string(text, static_cast<std::size_t>(length));
}

// The conversions C's printf knows write, flag for flag, what it writes in the C locale.
TEST(FormatPrint, WritesTheCConversionsAsPrintfDoes)
{
    const char* const intFormats[] = {"%d",   "%i",    "%7d|",  "%-7d|",  "%07d", "%+d",   "% d",   "%.3d",
                                      "%8.3d", "%-+8.3d|", "%.0d", "%08.3d", "%u",  "%o",    "%#o",   "%#.1o",
                                      "%x",   "%#x",   "%X",    "%#X",    "%#8x", "%#08x", "%.0x",  "%hd",
                                      "%hu",  "%hx",   "%+hd",  "%5c|",   "%-5c|", "%c"};
    for (const int value : {0, 1, -1, 42, -42, 65, 32767, -32768, 65535, INT_MAX, INT_MIN}) {
        for (const char* format : intFormats) {
            const Printed printed = Print(format, value);
            EXPECT_EQ(printed.status, kFormatSuccess) << format;
            EXPECT_EQ(printed.bytes, CPrintf(format, value)) << format << " of " << value;
        }
    }
    // The alternate octal form's leading zero stands even where the precision prints no digit;
    // some C libraries (Windows' own) write nothing there, so it is pinned here instead.
    EXPECT_EQ(Print("%#.0o", 0).bytes, "0");
    EXPECT_EQ(Print("%#.0o", 8).bytes, "010");
    for (const long long value : {0LL, -1LL, LLONG_MIN, LLONG_MAX, 1234567890123LL}) {
        for (const char* format : {"%lld", "%llu", "%llx", "%#llo", "%+25lld|", "%-25lld|", "%.20lld"})
            EXPECT_EQ(Print(format, value).bytes, CPrintf(format, value)) << format << " of " << value;
    }
    const char* const realFormats[] = {"%f",     "%.0f",   "%#.0f",  "%.10f",  "%e",     "%E",    "%.0e",   "%#.0e",
                                       "%12.4e|", "%-12.4e|", "%+e",  "% e",    "%g",     "%G",    "%#g",    "%.0g",
                                       "%.1g",   "%.17g",  "%#.3g",  "%010.2f", "%-10.2f|", "%+.3g", "%08g",  "%lf",
                                       "%.3e",   "%#.10g", "%20.15E", "%.400f"};
    const double values[] = {0.0,   -0.0,    1.0,     -1.5,     0.1,      123456.789, 1e-5,    1e-4,
                             9.9999995, 999999.4, 2.5, 0.5,     1e15,     1e16,       1e300,   -1e-300,
                             DBL_MAX, DBL_MIN, 4.9e-324, 1.0 / 3, INFINITY, -INFINITY, NAN,     -123.456e-20};
    for (const double value : values) {
        for (const char* format : realFormats)
            EXPECT_EQ(Print(format, value).bytes, CPrintf(format, value)) << format << " of " << value;
    }
    for (const char* format : {"%s", "%10s|", "%-10s|", "%.2s", "%10.2s|", "%.0s|", "%.9s"})
        EXPECT_EQ(Print(format, "abcde").bytes, CPrintf(format, "abcde")) << format;
}

// %g decides between its two forms by the exponent after rounding, and with '#' keeps every
// zero of the precision: "1.00000e+06", where glibc drops them when rounding carries.
TEST(FormatPrint, GeneralFormRoundsBeforeChoosing)
{
    EXPECT_EQ(Print("%g", 999999.5).bytes, "1e+06");
    EXPECT_EQ(Print("%#g", 999999.5).bytes, "1.00000e+06");
    EXPECT_EQ(Print("%.3g", 9995.0).bytes, "1e+04");
    EXPECT_EQ(Print("%.3g", 0.00009995).bytes, "0.0001");
    EXPECT_EQ(Print("%#.3G", 0.00009995).bytes, "0.000100");
}

struct PrintCase {
    const char* format;
    const char* expected;
};

TEST(FormatPrint, LiteralTextAndTheStandardsEscapes)
{
    const PrintCase cases[] = {
        {"FREQ 1GHZ", "FREQ 1GHZ"},
        {"100%%", "100%"},
        {"A\\tB\\rC", "A\tB\rC"},
        {"\\\"q\\\" \\\\", "\"q\" \\"},
        {"\\101\\60\\0071", "A0\a1"},
        {"a\\nb", "a\nb"},
    };
    for (const PrintCase& c : cases) {
        const Printed printed = Print(c.format);
        EXPECT_EQ(printed.status, kFormatSuccess) << c.format;
        EXPECT_EQ(printed.bytes, c.expected) << c.format;
    }
}

TEST(FormatPrint, WidthPrecisionAndCountFromTheArguments)
{
    EXPECT_EQ(Print("%*d|", 5, 42).bytes, "   42|");
    EXPECT_EQ(Print("%*d|", -5, 42).bytes, "42   |");  // a negative width is the '-' flag
    EXPECT_EQ(Print("%.*f", 2, 3.14159).bytes, "3.14");
    EXPECT_EQ(Print("%.*f", -1, 3.14159).bytes, "3.141590");  // a negative precision is none
    EXPECT_EQ(Print("%*.*e|", 12, 3, 1234.5).bytes, "   1.234e+03|");
    const int list[] = {7, 8, 9};
    EXPECT_EQ(Print("%,*d", 2, list).bytes, "7,8");
    EXPECT_EQ(Print("%,#d", 3, list).bytes, "7,8,9");  // '#' stands for '*' when printing
    EXPECT_EQ(Print("%*.*,*d|", 3, 2, 2, list).bytes, " 07, 08|");
    EXPECT_EQ(Print("%h5d|", 42).bytes, "   42|");  // modifiers in any order
}

TEST(FormatPrint, SizesAreVisasOwn)
{
    // l is VISA's 32-bit "long" (ViInt32) on every platform; ll is 64 bits; h is 16 bits.
    EXPECT_EQ(Print("%ld %lu %lx", -5, 4294967295u, 255).bytes, "-5 4294967295 ff");
    EXPECT_EQ(Print("%hd %hu", 70000, -1).bytes, "4464 65535");
    EXPECT_EQ(Print("%Lf", 1.5L).bytes, "1.500000");
    EXPECT_EQ(Print("%Le", 1e4000L).bytes, LDBL_MAX_EXP > DBL_MAX_EXP ? "inf" : "1.000000e+4000");
}

TEST(FormatPrint, ArraysAreCommaSeparated)
{
    const int ints[] = {1, -2, 3};
    const short shorts[] = {-1, 32767};
    const long long wide[] = {LLONG_MIN, 5};
    const float floats[] = {0.5f, -2.25f};
    const double doubles[] = {1e-3, 2.5e9};
    const long double extended[] = {1.5L};
    const unsigned int hex[] = {255, 4096};
    EXPECT_EQ(Print("%,3d", ints).bytes, "1,-2,3");
    EXPECT_EQ(Print("%4,3d", ints).bytes, "   1,  -2,   3");
    EXPECT_EQ(Print("%,2hd", shorts).bytes, "-1,32767");
    EXPECT_EQ(Print("%,2lld", wide).bytes, "-9223372036854775808,5");
    EXPECT_EQ(Print("%,2f", floats).bytes, "0.500000,-2.250000");  // no modifier: floats
    EXPECT_EQ(Print("%,2lf", doubles).bytes, "0.001000,2500000000.000000");
    EXPECT_EQ(Print("%,2le", doubles).bytes, "1.000000e-03,2.500000e+09");
    EXPECT_EQ(Print("%,1Lf", extended).bytes, "1.500000");
    EXPECT_EQ(Print("%#,2X", hex).bytes, "0XFF,0X1000");
    EXPECT_EQ(Print("%,0d|", ints).bytes, "|");
    EXPECT_EQ(Print("%,3@Hd", ints).bytes, "#H1,#HFFFFFFFE,#H3");
}

TEST(FormatPrint, Ieee488NumberForms)
{
    const struct {
        const char* format;
        int value;
        const char* expected;
    } integers[] = {
        {"%@1d", 123, "123"},       {"%+@1d", 5, "+5"},          {"%@2d", 123, "123.000000"},
        {"%.2@2d", -7, "-7.00"},    {"%.0@2d", 7, "7.0"},        {"%@3d", 123, "1.230000E+02"},
        {"%.2@3d", -5, "-5.00E+00"}, {"%@Hd", 123, "#H7B"},      {"%@Qd", 123, "#Q173"},
        {"%@Bd", 5, "#B101"},       {"%@Hd", -1, "#HFFFFFFFF"},  {"%@Hhd", -1, "#HFFFF"},
        {"%8@Hd|", 255, "    #HFF|"}, {"%-8@Bd|", 2, "#B10    |"}, {"%08@Hd", 255, "#H0000FF"},
        {"%.4@Hd", 15, "#H000F"},   {"%@1i", -9, "-9"},
    };
    for (const auto& c : integers)
        EXPECT_EQ(Print(c.format, c.value).bytes, c.expected) << c.format << " of " << c.value;
    EXPECT_EQ(Print("%@Hlld", -1LL).bytes, "#HFFFFFFFFFFFFFFFF");
    const struct {
        const char* format;
        double value;
        const char* expected;
    } reals[] = {
        {"%@1f", 2.5, "2"},          {"%@1f", 3.5, "4"},           {"%@1f", -3.7, "-4"},
        {"%#@1f", 2.0, "2"},         {"%@2f", 1.5, "1.500000"},    {"%.0@2f", 1.5, "1.5"},
        {"%@3f", 1234.5, "1.234500E+03"}, {"%@3f", 0.0, "0.000000E+00"}, {"%@3e", 1e-7, "1.000000E-07"},
        {"%@Hf", 255.4, "#HFF"},     {"%@Bf", 2.5, "#B10"},        {"%@Qlf", 8.0, "#Q10"},
        {"%@1f", 1e20, "100000000000000000000"},
        {"%@Hf", 1e30, "#H7FFFFFFFFFFFFFFF"},
        // What IEEE 488.2 forms cannot hold: the numbers SCPI instruments take for them.
        {"%@1f", NAN, "9.91E+37"},   {"%@3f", INFINITY, "9.9E+37"}, {"%@2f", -INFINITY, "-9.9E+37"},
        {"%@Hf", NAN, "9.91E+37"},   {"%010@3f", INFINITY, "   9.9E+37"},
    };
    for (const auto& c : reals)
        EXPECT_EQ(Print(c.format, c.value).bytes, c.expected) << c.format << " of " << c.value;
}

TEST(FormatPrint, CountsWhatItWrote)
{
    int count = -1;
    short shortCount = -1;
    long long longCount = -1;
    EXPECT_EQ(Print("abc%n%5d%hn%lln", &count, 1, &shortCount, &longCount).bytes, "abc    1");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(shortCount, 8);
    EXPECT_EQ(longCount, 8);
}

TEST(FormatPrint, NeverReadsAStringBeyondItsPrecision)
{
    const std::vector<char> unterminated = {'a', 'b', 'c'};  // heap, so that an overread shows
    EXPECT_EQ(Print("%.3s|%.2s", unterminated.data(), unterminated.data()).bytes, "abc|ab");
}

TEST(FormatPrint, LongPrecisionsWriteEveryZero)
{
    const std::string fixed = Print("%.1500f", 0.5).bytes;
    EXPECT_EQ(fixed, "0.5" + std::string(1499, '0'));
    EXPECT_EQ(Print("%.1200e", 1.0).bytes, "1." + std::string(1200, '0') + "e+00");
    EXPECT_EQ(Print("%#.1000g", 2.0).bytes, "2." + std::string(999, '0'));
    EXPECT_EQ(Print("%.1000g", 2.0).bytes, "2");
    EXPECT_EQ(Print("%.1100f", 4.9e-324).bytes, CPrintf("%.1100f", 4.9e-324));
    EXPECT_EQ(Print("%3000d|", 1).bytes, std::string(2999, ' ') + "1|");
}

// Formatting a value that cannot be shown is refused before anything is written.
TEST(FormatPrint, RefusesMissingDataAndCountsThatDoNotFit)
{
    const int list[] = {1, 2};
    const char bytes[] = "x";
    const struct {
        const char* name;
        Printed printed;
        FormatStatus status;
    } cases[] = {
        {"null format", Print(nullptr), kFormatBadBuffer},
        {"null string", Print("%s", static_cast<const char*>(nullptr)), kFormatBadBuffer},
        {"null array", Print("%,2d", static_cast<const int*>(nullptr)), kFormatBadBuffer},
        {"null %n", Print("%n", static_cast<int*>(nullptr)), kFormatBadBuffer},
        {"null block", Print("%*b", 1, static_cast<const char*>(nullptr)), kFormatBadBuffer},
        {"negative array count", Print("%,*d", -1, list), kFormatInvalid},
        {"negative block count", Print("%*b", -1, bytes), kFormatInvalid},
        // 10^9 bytes need ten length digits; a definite block has nine at most.
        {"block too long", Print("%*Zb", 125000000, bytes), kFormatInvalid},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.printed.status, c.status) << c.name;
        EXPECT_EQ(c.printed.bytes, "") << c.name;
    }
    EXPECT_EQ(Print("%*b", 0, static_cast<const char*>(nullptr)).bytes, "#10");  // nothing to read
}

}  // namespace
