// The regular expressions of viFindRsrc: what they match, which are malformed, and that the
// expressions that make backtracking matchers take exponential time are answered at once.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "visa/FindPattern.h"

namespace {

constexpr const char* kSocket = "TCPIP0::10.0.0.5::5025::SOCKET";

struct MatchCase {
    const char* expression;
    const char* name;
    bool matches;
};

TEST(FindPattern, MatchesWholeNamesIgnoringCase)
{
    const MatchCase cases[] = {
        {"?*", kSocket, true},
        {"?*::SOCKET", kSocket, true},
        {"?*::socket", kSocket, true},
        {"?*::INSTR", kSocket, false},
        {"TCPIP", kSocket, false},  // the whole name, not a part of it
        {"TCPIP?::?*", kSocket, true},
        {"TCPIP[0-9]::?*", kSocket, true},
        {"TCPIP[^0-9]::?*", kSocket, false},
        {"TCPIP[^a-z]::?*", kSocket, true},
        {"[s-u]cpip0::?*", kSocket, true},
        {"TCPIP0::10\\.0\\.0\\.5::5025::SOCKET", kSocket, true},
        {"TCPIP0::10\\?0?*", kSocket, false},
        {"TCPIP0::(10|192)\\.?*", kSocket, true},
        {"GPIB?*|TCPIP?*", kSocket, true},
        {"GPIB?*|VXI?*", kSocket, false},
        {"TCPIP0::1+0?*", kSocket, true},
        {"TCPIP0::1+::?*", kSocket, false},
        {"TCPIP0::(10\\.0\\.)+0\\.5::5025::SOCKET", kSocket, true},
        {"TCPIP0::[0-9.]+::[0-9]+::SOCKET", kSocket, true},
        {"TCPIP0::[-.0-9]+::?*", kSocket, true},
        {"((((a*)*)*)*)", "aaaa", true},
        {"(a|b)*c", "abbac", true},
        {"(a|b)*c", "abbacc", false},
        {"a**+", "", true},  // ((a*)*)+ matches nothing too
        {"a++", "", false},
        {"x[]]y", "x]y", false},  // "[]" is an empty list: malformed, so nothing matches
    };
    for (const MatchCase& c : cases) {
        CFindPattern pattern;
        pattern.Compile(c.expression);
        EXPECT_EQ(pattern.Matches(c.name), c.matches) << c.expression << " on " << c.name;
    }
}

TEST(FindPattern, RefusesMalformedExpressions)
{
    for (const char* expression : {"", "*", "+abc", "a|", "|a", "a||b", "(a", "a)", "()", "(|a)", "[a", "[]", "[^]", "[z-a]",
                                   "abc\\", "[a\\", "?*::INSTR{VI_ATTR_MANF_ID==0x1AB1}", "}"}) {
        CFindPattern pattern;
        EXPECT_EQ(pattern.Compile(expression), VI_ERROR_INV_EXPR) << expression;
        EXPECT_FALSE(pattern.Matches(kSocket)) << expression;
    }
    CFindPattern pattern;
    EXPECT_EQ(pattern.Compile(nullptr), VI_ERROR_INV_EXPR);
    EXPECT_EQ(pattern.Compile(std::string(CFindPattern::kMaxLength + 1, '?').c_str()), VI_ERROR_INV_EXPR);
    EXPECT_EQ(pattern.Compile(std::string(CFindPattern::kMaxLength, '?').c_str()), VI_SUCCESS);
    const std::string deep = std::string(CFindPattern::kMaxNesting + 1, '(') + "a" + std::string(CFindPattern::kMaxNesting + 1, ')');
    EXPECT_EQ(pattern.Compile(deep.c_str()), VI_ERROR_INV_EXPR);
    const std::string nested = std::string(CFindPattern::kMaxNesting, '(') + "a" + std::string(CFindPattern::kMaxNesting, ')');
    EXPECT_EQ(pattern.Compile(nested.c_str()), VI_SUCCESS);
    EXPECT_TRUE(pattern.Matches("A"));
}

// Nested repetitions that do not match make a backtracking matcher try every way of splitting
// the name (2^n for n characters); here each character is read once. The bound is generous: a
// backtracking matcher would take hours.
TEST(FindPattern, PathologicalExpressionsAreAnsweredAtOnce)
{
    const std::string name(VI_FIND_BUFLEN - 1, 'a');
    std::string longAlternatives;
    for (int i = 0; i < 100; ++i) {
        longAlternatives += "a?|";
    }
    longAlternatives += "b";
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& expression :
         {std::string("(a*)*b"), std::string("(a|a)*b"), std::string("((a+)+)+b"), std::string("(?*)*(?*)*b"), "(" + longAlternatives + ")*"}) {
        CFindPattern pattern;
        ASSERT_EQ(pattern.Compile(expression.c_str()), VI_SUCCESS) << expression;
        EXPECT_FALSE(pattern.Matches(name)) << expression;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
