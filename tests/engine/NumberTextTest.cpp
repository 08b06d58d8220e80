// Text-to-number and number-to-text conversion in the C locale.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCPI_core/NumberText.h"
#include "tests/support/DecimalCommaLocale.h"

namespace {

struct ParseCase {
    const char* text;
    std::size_t converted;  // bytes taken as the number
    double value;
};

// Parses from a heap buffer of exactly the text's size, so an overread shows up.
std::size_t Parse(const std::string& text, double& value)
{
    std::vector<char> bytes(text.begin(), text.end());
    const char* begin = bytes.data();
    return static_cast<std::size_t>(ParseNumber(begin, begin + bytes.size(), value) - begin);
}

TEST(ParseNumber, TakesDecimalNumbersAndStopsAtTheSuffix)
{
    const ParseCase cases[] = {
        {"2", 1, 2.0},         {"2GHZ", 1, 2.0},         {"-1.5e3", 6, -1500.0}, {"+.5", 3, 0.5},
        {"5.", 2, 5.0},        {"1e", 1, 1.0},           {"1e+", 1, 1.0},        {"1E-2x", 4, 0.01},
        {"\t7", 2, 7.0},       {"0x10", 1, 0.0},         {"1,5", 1, 1.0},        {"1e400", 5, HUGE_VAL},
        {"-1e400", 6, -HUGE_VAL}, {"1e-400", 6, 0.0},    {"0.000e999", 9, 0.0},
        {"100000000000000000000000000000000000000000000000000e300", 55, HUGE_VAL},
        {"0.0000000000000000000000000000000000000000000000001e-300", 56, 0.0},
    };
    for (const ParseCase& c : cases) {
        double value = -7.0;
        EXPECT_EQ(Parse(c.text, value), c.converted) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    for (const char* text : {"", "-", "+", ".", "-.e1", "inf", "INFINITY", "nan", "+-1", "MAX", " "}) {
        double value = -7.0;
        EXPECT_EQ(Parse(text, value), 0u) << text;
        EXPECT_EQ(value, -7.0) << text;
    }
}

TEST(ParseNumber, NeverReadsPastTheGivenEnd)
{
    const char text[] = "123e5";
    double value = 0.0;
    EXPECT_EQ(ParseNumber(text, text + 2, value), text + 2);
    EXPECT_EQ(value, 12.0);
}

// Short decimals take a quicker road than long ones and exponents; both must give the very
// double (and stop at the same byte) that the full conversion gives.
TEST(ParseNumber, ShortAndLongDecimalsConvertExactlyAsTheFullConversion)
{
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> digitCount(1, 18);
    std::uniform_int_distribution<int> digit(0, 9);
    const char* const tails[] = {"", "GHZ", "e", "e-7", ".", ",1"};
    for (int i = 0; i < 20000; ++i) {
        const int digits = digitCount(random);
        const int point = std::uniform_int_distribution<int>(-1, digits)(random);  // -1: none
        std::string text;
        for (int d = 0; d < digits; ++d) {
            text += d == point ? "." : "";
            text += static_cast<char>('0' + digit(random));
        }
        text += point == digits ? "." : "";
        text += tails[static_cast<std::size_t>(i) % (sizeof tails / sizeof tails[0])];
        double expected = 0.0;
        const std::size_t expectedLength =
            static_cast<std::size_t>(std::from_chars(text.data(), text.data() + text.size(), expected).ptr - text.data());
        double value = 0.0;
        ASSERT_EQ(Parse(text, value), expectedLength) << text;
        ASSERT_EQ(value, expected) << text;
    }
}

TEST(ParseInteger, ReadsLikeAtoiWithoutOverflow)
{
    const std::string texts[] = {"12", " -3x", "+4", "", "x1", "99999999999999999999", "-99999999999999999999"};
    const std::int32_t values[] = {12, -3, 4, 0, 0, 2147483647, -2147483647 - 1};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(ParseInteger(texts[i].data(), texts[i].data() + texts[i].size()), values[i]) << texts[i];
    }
}

std::string Format(double value, NumberKey key = nullptr)
{
    char text[kNumberTextSize];
    return std::string(text, FormatNumber(value, text, key));
}

double ReadBack(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

std::string PercentG(double value, int precision = 6)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    return text;
}

// A value held in sixteen fraction bits, and one held in whole nanoseconds.
double Steps16(double value)
{
    return std::round(value * 65536);
}

double Nanoseconds(double seconds)
{
    return std::round(seconds * 1e9);
}

TEST(FormatNumber, KeepsTheTextOfPercentGWhereThatIsExact)
{
    for (const double value : {0.0, -0.0, 12.0, -10.0, 2.0e9, 0.1, 1.0e-5, 1.0e-6, 1.5, -12.34, 0.0001, 123456.0,
                               -2.25e-300, 1.0e100, 0.00390625, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(Format(value), PercentG(value)) << value;
        EXPECT_EQ(Format(value, Steps16), PercentG(value)) << value;  // no shorter text, though one would do
    }
}

TEST(FormatNumber, WritesTheFewestDigitsThatStandForTheHeldValue)
{
    const struct {
        double value;
        NumberKey key;
        const char* text;
    } cases[] = {
        {2123456789.0, nullptr, "2123456789"},          // whole hertz: every digit, no exponent
        {12345678901.0, nullptr, "12345678901"},
        {2019999000.0, nullptr, "2.019999e+09"},        // seven digits: the exponent form of "%.7g"
        {1234567.0, nullptr, "1234567"},
        {1.0e9 / 3, nullptr, "333333333.3333333"},
        {0.1 + 0.2, nullptr, "0.30000000000000004"},   // seventeen digits at most
        {-1.0 / 3e7, nullptr, "-3.3333333333333334e-08"},
        {1180591620717411303424.0, nullptr, "1.1805916207174113e+21"},  // 2^70
        {-12.339996337890625, Steps16, "-12.34"},      // -12.34 at 1/65536
        {0.100006103515625, Steps16, "0.1"},
        {0.12345886230468750, Steps16, "0.12346"},
        {3.0000000000000004e-07, Nanoseconds, "3e-07"},  // 100 ns + 200 ns
        {0.012345679000000001, Nanoseconds, "0.012345679"},
        {1.23456789e-7, Nanoseconds, "1.23e-07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NE(ReadBack(PercentG(c.value)), c.value);  // not a value "%g" writes exactly
        EXPECT_EQ(Format(c.value, c.key), c.text);
    }
}

// Against the C library: the fewest digits p whose correctly rounded decimal reads back as the
// value (held under the key), written as "%.<max(p, 6)>g" writes that decimal.
TEST(FormatNumber, AgreesWithTheCLibraryOnRandomValues)
{
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 15);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const NumberKey key = i % 2 == 0 ? nullptr : Steps16;
        const auto held = [key](double x) { return key != nullptr ? key(x) : x; };
        std::string expected = PercentG(value);
        if (ReadBack(expected) != value) {
            int digits = 1;
            char decimal[64];
            for (;; ++digits) {
                std::snprintf(decimal, sizeof decimal, "%.*e", digits - 1, value);
                if (digits == 17 || held(ReadBack(decimal)) == held(value))
                    break;
            }
            expected = digits <= 15 ? PercentG(ReadBack(decimal), std::max(digits, 6)) : PercentG(value, digits);
        }
        ASSERT_EQ(Format(value, key), expected) << PercentG(value, 17);
        ASSERT_EQ(held(ReadBack(expected)), held(value)) << expected;
    }
}

// Under a host locale with a decimal comma, numbers still use the point both ways.
TEST(NumberText, IgnoresTheHostLocale)
{
    CDecimalCommaLocale locale;
    if (!locale.Switched()) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    double value = 0.0;
    const std::size_t converted = Parse("1.5", value);
    const std::string text = Format(1234567.5);
    locale.Restore();
    EXPECT_EQ(converted, 3u);
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(text, "1234567.5");
}

}  // namespace
