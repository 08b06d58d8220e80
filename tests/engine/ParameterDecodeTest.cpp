// Parameter decoding by the node's specs: what the handler receives, or which error the unit
// gives instead of reaching it.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/EngineTest.h"

namespace {

class ParameterDecodeTest : public EngineTest {};

struct Expected {
    std::int32_t kind;
    double value;
    std::int32_t unitIndex;
    std::string text;  // VAL_STRING text, or the block bytes present
};

struct DecodeCase {
    const char* unit;
    std::vector<Expected> params;  // what the handler receives
    std::int32_t error;            // when not 0, the handler is not called
};

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST_F(ParameterDecodeTest, TokensBecomeTypedValuesOrErrors)
{
    const DecodeCase cases[] = {
        // Numbers, units and the special keywords.
        {"FREQ 2GHZ", {{VAL_NUMBER, 2.0e9, 3, ""}}, 0},
        {"FREQ 2E9", {{VAL_NUMBER, 2.0e9, -1, ""}}, 0},
        {"FREQ 5 mhz", {{VAL_NUMBER, 5.0e6, 2, ""}}, 0},
        {"FREQ +.5e3KHz", {{VAL_NUMBER, 5.0e5, 1, ""}}, 0},
        {"POW -10", {{VAL_NUMBER, -10.0, -1, ""}}, 0},
        {"FREQ MAX", {{VAL_CHOICE, 1.0, -1, ""}}, 0},
        {"FREQ maximum", {{VAL_CHOICE, 1.0, -1, ""}}, 0},
        {"FREQ MAXI", {}, -224},
        {"FREQ 2XHZ", {}, -131},
        {"FREQ 2HZZ", {}, -131},
        {"CHAN 10S", {}, -138},
        {"FREQ", {}, -109},
        {"FREQ 1,2", {}, -108},
        {"AM MAX", {}, -224},  // listed, but not allowed in place of a number
        {"AM 50", {{VAL_NUMBER, 50.0, -1, ""}}, 0},
        // Not numbers: infinity, NaN and hexadecimal forms never reach a handler.
        {"FREQ INF", {}, -224},
        {"FREQ NAN", {}, -224},
        {"FREQ 0x10", {}, -131},
        {"FREQ -", {}, -224},
        // Beyond the double range: infinity, left to the handler's range check; below it, 0.
        {"AM 1e400", {{VAL_NUMBER, kInf, -1, ""}}, 0},
        {"AM -1e400", {{VAL_NUMBER, -kInf, -1, ""}}, 0},
        {"AM 1e-400", {{VAL_NUMBER, 0.0, -1, ""}}, 0},
        // A unit text of 11 characters can name a unit; 12 can name none; more is no number.
        {"FREQ 1abcdefghijk", {}, -131},
        {"FREQ 1abcdefghijkl", {}, -131},
        {"CHAN 1abcdefghijkl", {}, -138},
        {"FREQ 1abcdefghijklm", {}, -224},
        // Choices by short or long form, indexed in table order.
        {"OUTP ON", {{VAL_CHOICE, 1.0, -1, ""}}, 0},
        {"OUTP 1", {{VAL_CHOICE, 3.0, -1, ""}}, 0},
        {"OUTP MAYBE", {}, -224},
        {"FREQ:MODE FIX", {{VAL_CHOICE, 1.0, -1, ""}}, 0},
        {"FREQ:MODE FIXE", {}, -224},
        // Lists take every remaining token, and may be empty.
        {"LIST:FREQ 1GHZ,2GHZ,3", {{VAL_NUMBER, 1e9, 3, ""}, {VAL_NUMBER, 2e9, 3, ""}, {VAL_NUMBER, 3.0, -1, ""}}, 0},
        {"LIST:FREQ", {}, 0},
        {"LIST:FREQ 1,BAD", {}, -224},
        // Blocks: only the bytes present are handed on.
        {"LIST:FREQ #15abcde", {{VAL_BLOCK, 5.0, -1, "abcde"}}, 0},
        {"DATA #15a,b:c", {{VAL_BLOCK, 5.0, -1, "a,b:c"}}, 0},
        {"DATA #15ab", {{VAL_BLOCK, 5.0, -1, "ab\n"}}, 0},  // the message's LF lies inside the block
        {"DATA #9", {{VAL_BLOCK, 0.0, -1, ""}}, 0},
        {"DATA #2x1", {{VAL_BLOCK, 0.0, -1, ""}}, 0},
        {"FREQ #15abcde", {}, -168},
        {"DATA 5", {}, -161},
        // Strings, quoted or not; the quotes are dropped.
        {"LAB \"hello  world\"", {{VAL_STRING, -1.0, -1, "hello  world"}}, 0},
        {"LAB 'it''s'", {{VAL_STRING, -1.0, -1, "it''s"}}, 0},
        {"LAB plain", {{VAL_STRING, -1.0, -1, "plain"}}, 0},
        {"LAB \"\"", {{VAL_STRING, -1.0, -1, ""}}, 0},
        {"LAB", {}, 0},
        // An unbalanced quote hides the space after the header: all of it is one mnemonic.
        {"LAB \"", {}, 0},
        // Several specs: one token each, none missing, none extra.
        {"PAIR 1,ON", {{VAL_NUMBER, 1.0, -1, ""}, {VAL_CHOICE, 1.0, -1, ""}}, 0},
        {"PAIR 1", {}, -109},
        {"PAIR 1,ON,2", {}, -108},
        {"PAIR #11x,ON", {}, -168},
        {"PAIR #11x", {}, -109},
        {"RST 1", {}, -108},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.unit);
        device.calls.clear();
        Run(std::string(c.unit) + "\n");
        if (c.error != 0) {
            EXPECT_TRUE(device.calls.empty());
            EXPECT_EQ(NextError().substr(0, 5), std::to_string(c.error) + ",");
            continue;
        }
        EXPECT_EQ(NextError(), "+0,\"No error\"");
        ASSERT_FALSE(device.calls.empty());
        const std::vector<ParamValue>& params = device.calls.back().params;
        ASSERT_EQ(params.size(), c.params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            EXPECT_EQ(params[i].kind, c.params[i].kind) << i;
            EXPECT_EQ(params[i].value, c.params[i].value) << i;
            EXPECT_EQ(params[i].unitIndex, c.params[i].unitIndex) << i;
            EXPECT_EQ(params[i].text, c.params[i].text) << i;
        }
    }
}

TEST_F(ParameterDecodeTest, AUnitOfAnotherScaleReachesTheHandlerWithItsKind)
{
    Run("POW 5MW\n");
    Run("POW 5DBM\n");
    Run("POW 5\n");
    ASSERT_EQ(Handlers(), (std::vector<std::string>{"power", "power", "power"}));
    const auto param = [this](std::size_t call) { return device.calls[call].params.at(0); };
    EXPECT_EQ(param(0).value, 0.005);
    EXPECT_EQ(param(0).unitKind, 1);
    EXPECT_EQ(param(1).unitKind, 0);
    EXPECT_EQ(param(2).unitKind, 0);
    EXPECT_EQ(param(2).unitIndex, -1);
}

TEST_F(ParameterDecodeTest, AQueryNeedsNoParameter)
{
    EXPECT_EQ(Run("FREQ?;PAIR?\n"), "1e+09;pair\n");
    EXPECT_EQ(NextError(), "+0,\"No error\"");
}

}  // namespace
