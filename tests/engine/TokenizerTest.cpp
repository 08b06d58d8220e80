// The tokenizer against a literal reading of the token rule (three full separator walks per
// token, the quote state carried from one walk to the next) and its count of colons outside
// quotes, on many generated units.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCPI_core/BlockData.h"
#include "SCPI_core/ParsedCommand.h"
#include "SCPI_core/Tokenizer.h"

namespace {

struct Cut {
    std::size_t start;
    std::size_t length;
    bool operator==(const Cut& other) const { return start == other.start && length == other.length; }
};

// Quadratic, but obviously the rule: try colon, then space, then comma, each walking the
// whole rest of the input with one quote flag that is never reset within a token.
std::vector<Cut> ReferenceTokens(const std::string& text, bool& emptyToken)
{
    std::vector<Cut> tokens;
    emptyToken = false;
    const std::size_t end = text.size();
    std::size_t start = 0;
    while (true) {
        bool quoted = false;
        std::size_t tokenEnd = end;
        for (const char separator : {':', ' ', ','}) {
            bool found = false;
            for (std::size_t pos = start; pos < end; ++pos) {
                pos = SkipBlock(text.data(), pos, end);
                if (pos >= end) {
                    break;
                }
                if (IsQuoteChar(text[pos])) {
                    quoted = !quoted;
                } else if (text[pos] == separator && !quoted) {
                    tokenEnd = pos;
                    found = true;
                    break;
                }
            }
            if (found) {
                break;
            }
        }
        if (tokenEnd == start) {
            emptyToken = true;
            return tokens;
        }
        tokens.push_back(Cut{start, tokenEnd - start});
        if (tokenEnd >= end) {
            return tokens;
        }
        start = tokenEnd + 1;
    }
}

// The colons outside quotes, one walk over the whole text.
std::size_t ReferenceColons(const std::string& text)
{
    std::size_t colons = 0;
    bool quoted = false;
    WalkBytes(text.data(), 0, text.size(), [&](std::size_t pos) {
        quoted = IsQuoteChar(text[pos]) ? !quoted : quoted;
        colons += (text[pos] == ':' && !quoted) ? 1 : 0;
        return true;
    });
    return colons;
}

std::vector<Cut> Tokens(const std::string& text, bool& emptyToken, std::size_t* colons = nullptr)
{
    ParsedCommand command;
    command.text = text;
    const std::size_t counted = Tokenize(0, text.size(), command);
    if (colons != nullptr) {
        *colons = counted;
    }
    emptyToken = command.error == -113;
    std::vector<Cut> cuts;
    for (const HeaderToken& token : command.tokens) {
        cuts.push_back(Cut{token.start, token.length});
    }
    return cuts;
}

TEST(Tokenizer, AgreesWithTheLiteralRuleOnGeneratedUnits)
{
    static constexpr char kAlphabet[] = "ab1:: ,,\"'#23";
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
    std::uniform_int_distribution<std::size_t> size(1, 24);
    for (int round = 0; round < 20000; ++round) {
        std::string text(size(random), ' ');
        for (char& c : text) {
            c = kAlphabet[pick(random)];
        }
        bool expectedEmpty = false;
        bool actualEmpty = false;
        const std::vector<Cut> expected = ReferenceTokens(text, expectedEmpty);
        std::size_t colons = 0;
        const std::vector<Cut> actual = Tokens(text, actualEmpty, &colons);
        ASSERT_TRUE(actual == expected && actualEmpty == expectedEmpty) << '[' << text << ']';
        ASSERT_EQ(colons, ReferenceColons(text)) << '[' << text << ']';
    }
}

TEST(Tokenizer, CutsMnemonicsThenTheHeaderThenParameters)
{
    bool empty = false;
    const std::string text = "SOUR:LIST:FREQ 1,\"a,b c\",#13:, ,2";
    const std::vector<Cut> cuts = Tokens(text, empty);
    std::vector<std::string> words;
    for (const Cut& cut : cuts) {
        words.push_back(text.substr(cut.start, cut.length));
    }
    EXPECT_FALSE(empty);
    EXPECT_EQ(words, (std::vector<std::string>{"SOUR", "LIST", "FREQ", "1", "\"a,b c\"", "#13:, ", "2"}));
}

}  // namespace
