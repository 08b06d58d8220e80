#include <gtest/gtest.h>

#include "tools/qrg-shell/Completion.h"

namespace {

using Words = std::vector<std::string>;

const HeaderTable& Headers()
{
    static const HeaderTable kHeaders = GeneratorHeaders();
    return kHeaders;
}

bool Contains(const Words& words, const std::string& word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

struct CompletionCase {
    const char* line;
    Words expected;
};

TEST(Completion, OffersTheKeywordsThatMayStandAtTheCursor)
{
    const CompletionCase cases[] = {
        {"FREQ:ST", {"STAR", "START", "STOP"}},
        {"SOUR:FREQ:ST", {"STAR", "START", "STOP"}},          // the optional node written out
        {"SOURCE:FREQUENCY:ST", {"STAR", "START", "STOP"}},   // long forms lead as well
        {":SYST:ERR:", {"COUN", "COUNT", "NEXT"}},
        {"OUTP2:ST", {"STAT", "STATE"}},                      // a numeric suffix is no part of the keyword
        {"PULM:INT", {"INT", "INTERNAL"}},                    // through the optional MODulation
        {"fr", {"freq", "frequency"}},                        // lower case typed, lower case offered
        {"Fr", {"FREQ", "FREQUENCY"}},
        {"*i", {"*idn"}},
        {"*", {"*CLS", "*ESR", "*IDN", "*OPC", "*RST", "*STB"}},
        {"FREQ 2GHZ;FREQ:MO", {"MODE"}},                      // a new unit after ';'
        {"  freq:cw?;  *O", {"*OPC"}},
    };
    for (const CompletionCase& c : cases) {
        EXPECT_EQ(CompleteHeader(Headers(), c.line), c.expected) << c.line;
    }
}

TEST(Completion, OffersNothingWhereNoHeaderCanBe)
{
    const char* const lines[] = {
        "FREQ:MODE SW",       // parameters
        "SYST:ERR?;FREQ \"a;b", // inside a string, whatever the ';' in it
        "BOGUS:X",            // under a keyword that does not exist
        "*IDN:X",             // under a keyword without children
        "FREQ:CW:X",
    };
    for (const char* line : lines) {
        EXPECT_EQ(CompleteHeader(Headers(), line), Words{}) << line;
    }
}

TEST(Completion, RootOffersSubsystemsAndTheChildrenOfOptionalKeywords)
{
    const Words root = CompleteHeader(Headers(), "");
    for (const char* word : {"SYST", "SYSTEM", "SOUR", "SOURCE", "FREQ", "FREQUENCY", "OUTP", "OUTPUT", "PULM"}) {
        EXPECT_TRUE(Contains(root, word)) << word;
    }
    EXPECT_FALSE(Contains(root, "IDN")) << "common commands are offered with their '*'";
    EXPECT_FALSE(Contains(root, "COUN")) << "not a root keyword";
}

TEST(Completion, ShellCommandsAtTheStartOfALineOnly)
{
    EXPECT_TRUE(Contains(CompleteHeader(Headers(), ":sta"), "status"));
    EXPECT_TRUE(Contains(CompleteHeader(Headers(), "  :"), "quit"));
    EXPECT_FALSE(Contains(CompleteHeader(Headers(), "*IDN?;:sta"), "status"));
    EXPECT_FALSE(Contains(CompleteHeader(Headers(), ":FREQ:sta"), "status"));
}

}  // namespace
