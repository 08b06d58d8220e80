#include <algorithm>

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
        {":SYST:ERR:", {"ALL [needs: standard answers]", "COUN", "COUNT", "NEXT"}},
        {"OUTP2:ST", {"STAT", "STATE"}},                      // a numeric suffix is no part of the keyword
        {"PULM:INT", {"INT", "INTERNAL"}},                    // through the optional MODulation
        {"fr", {"freq", "frequency"}},                        // lower case typed, lower case offered
        {"Fr", {"FREQ", "FREQUENCY"}},
        {"*i", {"*idn"}},
        {"*", {"*CLS", "*ESE [needs: standard answers]", "*ESR", "*IDN", "*OPC", "*RST", "*SRE [needs: standard answers]", "*STB",
               "*TRG [needs: standard answers]", "*TST [needs: standard answers]", "*WAI [needs: standard answers]"}},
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

TEST(Completion, HeadersThatAreAlwaysRefusedAreNotOffered)
{
    EXPECT_FALSE(Contains(CompleteHeader(Headers(), ""), "AM"));
    EXPECT_FALSE(Contains(CompleteHeader(Headers(), "SOUR:"), "AM"));
    EXPECT_EQ(CompleteHeader(Headers(), "SOUR:MOD:"), Words{"PULM"}) << "nothing that works lies below the others";
    const Words pulse = CompleteHeader(Headers(), "PULM:");
    EXPECT_FALSE(Contains(pulse, "MODE"));
    EXPECT_TRUE(Contains(pulse, "STAT"));
    EXPECT_EQ(CompleteHeader(Headers(), "SOUR:AM:"), Words{});
}

TEST(Completion, CommandsOfAnOptInSettingAreMarkedWhereWordsAreListed)
{
    HeaderTable table(3);
    table[0] = {"ESE", "ESE", 0, -1, -1, false, true, "standard answers"};
    table[1] = {"ESR", "ESR", 0, -1, -1, false, true, ""};
    table[2] = {"SYSTEM", "SYST", 0, 0, -1, false, false, "standard answers"};
    EXPECT_EQ(CompleteHeader(table, "*ES"), (Words{"*ESE [needs: standard answers]", "*ESR"}));
    EXPECT_EQ(CompleteHeader(table, "*ESE"), Words{"*ESE"}) << "a single word goes into the line as it is";
    EXPECT_EQ(CompleteHeader(table, "sy"),
              (Words{"syst [needs: standard answers]", "system [needs: standard answers]"}));

    // The generator's own table marks just the commands of the standard answer form: the common
    // commands the instrument lacks and SYSTem:ERRor:ALL?.
    Words marked;
    for (const HeaderKeyword& keyword : Headers()) {
        if (!keyword.needs.empty()) {
            EXPECT_EQ(keyword.needs, "standard answers") << keyword.longForm;
            marked.push_back(keyword.longForm);
        }
    }
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, (Words{"ALL", "ESE", "SRE", "TRG", "TST", "WAI"}));
}

// Where the console completes nothing itself (Windows), the shell takes the word as far as the
// candidates agree and lists them where they part.
TEST(Completion, TabTakesTheWordAsFarAsTheCandidatesAgreeAndListsThemWhereTheyPart)
{
    const struct {
        const char* line;
        const char* completed;
        Words shown;
    } cases[] = {
        {"syst:err:cou", "syst:err:coun", {}},                    // as far as COUN and COUNT agree
        {"FREQ 2GHZ;*ID", "FREQ 2GHZ;*IDN", {}},                  // the one candidate, in its unit
        {"Fr", "FREQ", {}},                                       // the candidates' case wins
        {"FREQ:ST", "FREQ:ST", {"STAR", "START", "STOP"}},        // no further: listed
        {"sy", "syst", {}},                                       // SYST and SYSTEM agree that far
        {"*IDN", "*IDN", {}},                                     // complete already
        {"FREQ:MODE SW", "FREQ:MODE SW", {}},                     // nothing offered
    };
    for (const auto& c : cases) {
        const LineCompletion result = CompleteLine(Headers(), c.line);
        EXPECT_EQ(result.line, c.completed) << c.line;
        EXPECT_EQ(result.shown, c.shown) << c.line;
    }
}

}  // namespace
