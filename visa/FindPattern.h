#pragma once
// The regular expressions of viFindRsrc, matched against whole resource names, ignoring case:
//   ?         any one character
//   [list]    one character of the list, which may hold ranges (a-z); [^list] one not in it
//   \c        the character c itself, also a special one
//   e* / e+   zero or more / one or more of the preceding character, list or group
//   a|b       either side whole (VXI|GPIB is (VXI)|(GPIB)); the lowest precedence
//   (e)       a group
// The expression is compiled into a state machine that follows all ways through it at once, so
// matching a name takes time proportional to the expression's length times the name's length,
// whatever the expression.
#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

#include "include/visa.h"

class CFindPattern {
public:
    // Expressions longer than this are refused: they would only make matching slow.
    static constexpr std::size_t kMaxLength = 1024;
    // Groups nested deeper than this are refused: the compiler recurses once per group.
    static constexpr int kMaxNesting = 32;

    // VI_SUCCESS, or VI_ERROR_INV_EXPR for an expression that is not one of the above (an empty
    // one, an empty alternative, an unbalanced parenthesis or bracket, a repetition of nothing, a
    // trailing backslash, an empty list or a range backwards) or that asks for attribute values
    // ({...}, which this library does not offer).
    ViStatus Compile(const char* expression);
    bool Matches(std::string_view name) const;

private:
    struct Step {
        enum Kind : std::uint8_t { kChar, kAny, kList, kSplit, kJump, kMatch } kind;
        unsigned char c = 0;
        std::uint32_t a = 0;  // kList: the list; kSplit, kJump: the next step
        std::uint32_t b = 0;  // kSplit: the other next step
    };
    friend class CFindPatternCompiler;

    std::vector<Step> m_steps;
    std::vector<std::bitset<256>> m_lists;
};
