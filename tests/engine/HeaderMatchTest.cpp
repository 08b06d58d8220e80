// Header parsing and tree matching: which handler a header reaches, in which form, or which
// error it gives.
#include <string>
#include <vector>

#include "tests/engine/EngineTest.h"

namespace {

class HeaderMatchTest : public EngineTest {};

struct MatchCase {
    const char* unit;
    const char* handler;  // "" when no handler may run
    const char* error;    // what SYSTem:ERRor? then reports
};

const char* const kNoError = "+0,\"No error\"";
const char* const kUndefined = "-113,\"Undefined header\"";

TEST_F(HeaderMatchTest, HeadersReachTheirHandlerOrAreUndefined)
{
    const MatchCase cases[] = {
        // Short or long form, any case; nothing in between and nothing longer.
        {"freq 1", "frequency", kNoError},
        {"FREQ 1", "frequency", kNoError},
        {"Freq 1", "frequency", kNoError},
        {"frequency 1", "frequency", kNoError},
        {"FREQUENCY 1", "frequency", kNoError},
        {"FREQU 1", "", kUndefined},
        {"FREQUENCYX 1", "", kUndefined},
        // Optional nodes may be written or left out; a leading colon roots the header.
        {"SOUR:FREQ 1", "frequency", kNoError},
        {":SOURce:FREQuency:CW 1", "frequency", kNoError},
        {"FREQ:CW 1", "frequency", kNoError},
        {"SYST:ERR:NEXT?", "", kNoError},
        // Suffixes on a node of suffix mode 1 are read and ignored.
        {"OUTP2 ON", "output", kNoError},
        {"OUTP12:STAT ON", "output", kNoError},
        {"OUTP2? ON", "output", kNoError},
        // The asterisk only keeps a colon from following.
        {"*IDN?", "idn", kNoError},
        {"IDN?", "idn", kNoError},
        {"*FREQ 1", "frequency", kNoError},
        {"*IDN:X?", "", kUndefined},
        // The query mark belongs to the header.
        {"FREQ? MAX", "frequency", kNoError},
        {"FREQ MAX?", "", kUndefined},
        {"LAB \"a?b\"", "", kUndefined},
        // A header must end on a node with a handler that accepts the form.
        {"SOURce?", "", kUndefined},
        {"SOUR:LIST 1", "", kUndefined},
        {"*RST?", "", kUndefined},
        {"*IDN", "", kUndefined},
        {"SYST:ERR", "", kUndefined},
        {"AM?", "", kUndefined},
        // Empty tokens and units without any token.
        {"FREQ 1,,2", "", kUndefined},
        {"FREQ:", "", kUndefined},
        {"FREQ::CW 1", "", kUndefined},
        {"*?", "", kUndefined},
        {":?", "", kUndefined},
        // A header suffix of 20 characters or more is out of range, however it reads.
        {"CHAN1234567890123456789 1", "channel", kNoError},
        {"CHAN12345678901234567890 1", "", "-114,\"Header suffix out of range\""},
        {"CHAN1234567890123456789012345678901234567890 1", "", "-114,\"Header suffix out of range\""},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.unit);
        device.calls.clear();
        Run(std::string(c.unit) + "\n");
        const std::vector<std::string> expected =
            *c.handler != '\0' ? std::vector<std::string>{c.handler} : std::vector<std::string>{};
        EXPECT_EQ(Handlers(), expected);
        EXPECT_EQ(NextError(), c.error);
    }
}

TEST_F(HeaderMatchTest, HandlersSeeWhetherTheUnitWasAQuery)
{
    Run("OUTP ON;OUTP?;FREQ? MAX\n");
    ASSERT_EQ(device.calls.size(), 3u);
    EXPECT_FALSE(device.calls[0].isQuery);
    EXPECT_TRUE(device.calls[1].isQuery);
    EXPECT_TRUE(device.calls[2].isQuery);
    ASSERT_EQ(device.calls[2].params.size(), 1u);
    EXPECT_EQ(device.calls[2].params[0].kind, VAL_CHOICE);
    EXPECT_EQ(device.calls[2].params[0].value, 1.0);
}

struct SuffixCase {
    const char* unit;
    std::vector<double> suffixes;  // the VAL_SUFFIX values, root first
};

TEST_F(HeaderMatchTest, SuffixesOfSuffixModeNodesArriveRootFirst)
{
    const SuffixCase cases[] = {
        {"CHAN7 5", {7.0}},
        {"CHAN 5", {1.0}},  // no suffix at the root stands for 1
        {"CHAN2:GAIN3 5", {2.0, 3.0}},
        {"CHAN:GAIN 5", {1.0, 0.0}},
        {"CHAN-4:GAIN+2 5", {-4.0, 2.0}},
    };
    for (const SuffixCase& c : cases) {
        SCOPED_TRACE(c.unit);
        device.calls.clear();
        Run(std::string(c.unit) + "\n");
        ASSERT_EQ(device.calls.size(), 1u);
        const std::vector<ParamValue>& params = device.calls[0].params;
        ASSERT_EQ(params.size(), c.suffixes.size() + 1);
        for (std::size_t i = 0; i < c.suffixes.size(); ++i) {
            EXPECT_EQ(params[i].kind, VAL_SUFFIX);
            EXPECT_EQ(params[i].value, c.suffixes[i]);
        }
        EXPECT_EQ(params.back().kind, VAL_NUMBER);
        EXPECT_EQ(params.back().value, 5.0);
    }
}

}  // namespace
