// Program messages: cutting into units, the compound-header path, and the single response
// message that each program message produces.
#include <string>
#include <vector>

#include "tests/engine/EngineTest.h"

namespace {

const char* const kNoError = "+0,\"No error\"";

struct ResponseCase {
    const char* message;
    const char* output;                  // everything the stream received
    std::vector<std::string> handlers;   // in call order
    const char* error;                   // what SYSTem:ERRor? then reports
};

class ExecutorTest : public EngineTest {
protected:
    // Runs each message on its own and checks what it gave.
    template <std::size_t N>
    void ExpectEach(const ResponseCase (&cases)[N])
    {
        for (const ResponseCase& c : cases) {
            SCOPED_TRACE(c.message);
            device.calls.clear();
            EXPECT_EQ(Run(c.message), c.output);
            EXPECT_EQ(Handlers(), c.handlers);
            EXPECT_EQ(NextError(), c.error);
            EXPECT_EQ(NextError(), kNoError);
        }
    }
};

TEST_F(ExecutorTest, EachProgramMessageGivesAtMostOneTerminatedResponse)
{
    const ResponseCase cases[] = {
        {"*RST;*RST\n", "", {"rst", "rst"}, kNoError},
        {"FREQ?;POW?\n", "1e+09;power\n", {"frequency", "power"}, kNoError},
        {"FREQ?\n", "1e+09\n", {"frequency"}, kNoError},
        {"FREQ?", "1e+09\n", {"frequency"}, kNoError},  // no LF: walked up to the length
        // The first LF ends the message, unless it is a byte of block data.
        {"FREQ?\n;POW?\n", "1e+09\n", {"frequency"}, kNoError},
        {"DATA #13a\nb;FREQ?\n", "1e+09\n", {"data", "frequency"}, kNoError},
        // A command after the last query still ends the response after the query's answer.
        {"FREQ?;POW -10\n", "1e+09\n", {"frequency", "power"}, kNoError},
        // No query, no response: not even a terminator.
        {"FREQ 1GHZ;OUTP ON\n", "", {"frequency", "output"}, kNoError},
        {"FREQ 1GHZ;;POW -10\n", "", {"frequency", "power"}, kNoError},
        // The final unit is only the LF after the semicolon.
        {"*IDN?;\n", "QRG,FIXTURE,0,1\n", {"idn"}, kNoError},
        // A failing query still ends the response; later units do not run.
        {"FREQ?;BAD?;POW?\n", "1e+09;\n", {"frequency"}, "-113,\"Undefined header\""},
        {"BAD?\n", "\n", {}, "-113,\"Undefined header\""},
        {"FREQ?;FAIL 3\n", "1e+09\n", {"frequency", "fail"}, "103,\"Measurement timeout\""},
        {"FREQ?;FAIL? 3\n", "1e+09;\n", {"frequency", "fail"}, "103,\"Measurement timeout\""},
        {"BAD 1;FREQ?\n", "", {}, "-113,\"Undefined header\""},
        // A unit of spaces only ends the message quietly, but not the response begun.
        {"FREQ?;   ;POW?\n", "1e+09\n", {"frequency"}, kNoError},
        {"   ;FREQ?\n", "", {}, kNoError},
    };
    ExpectEach(cases);
}

TEST_F(ExecutorTest, ResponsesOfTwoMessagesStaySeparate)
{
    EXPECT_EQ(Run("FREQ?;POW 1\n"), "1e+09\n");
    EXPECT_EQ(Run("POW?;FREQ 2\n"), "power\n");
}

TEST_F(ExecutorTest, SemicolonsInsideQuotesOrBlocksDoNotSplit)
{
    Run("LAB \"a;b\";DATA #13x;y;LAB 'c;d'\n");
    ASSERT_EQ(Handlers(), (std::vector<std::string>{"label", "data", "label"}));
    EXPECT_EQ(device.calls[0].params.at(0).text, "a;b");
    EXPECT_EQ(device.calls[1].params.at(0).text, "x;y");
    EXPECT_EQ(device.calls[2].params.at(0).text, "c;d");
}

TEST_F(ExecutorTest, CompoundHeadersAreFoundBesideThePreviousHeaderThenFromTheRoot)
{
    // POW is a sibling of FREQuency under SOURce; OUTPut is found only from the root.
    Run("SOUR:FREQ 1GHZ;POW -10;OUTP ON;*RST;FREQ:CW 2GHZ;MODE CW\n");
    EXPECT_EQ(Handlers(), (std::vector<std::string>{"frequency", "power", "output", "rst", "frequency", "mode"}));
    EXPECT_EQ(NextError(), kNoError);
}

TEST_F(ExecutorTest, AFailingHandlerRunsOnce)
{
    // The second FREQ is found beside the first and fails; it is not run again from the root.
    Run("FREQ 1GHZ;FREQ -1;POW 0\n");
    EXPECT_EQ(Handlers(), (std::vector<std::string>{"frequency", "frequency"}));
    EXPECT_EQ(NextError(), "-222,\"Data out of range\"");
    EXPECT_EQ(NextError(), kNoError);

    device.calls.clear();
    Run("FREQ 1GHZ;FAIL -32768\n");  // found only from the root: still one call
    EXPECT_EQ(Handlers(), (std::vector<std::string>{"frequency", "fail"}));
    EXPECT_EQ(NextError(), "-300,\"Device-specific error\"");
}

TEST_F(ExecutorTest, AParameterErrorBesideThePreviousHeaderIsRetriedFromTheRoot)
{
    // Beside GAIN, POW names CHANnel:POWer, which takes no number; from the root it names
    // SOURce:POWer, which gets only its own parameter.
    Run("CHAN2:GAIN 1;POW -10\n");
    ASSERT_EQ(Handlers(), (std::vector<std::string>{"gain", "power"}));
    ASSERT_EQ(device.calls[1].params.size(), 1u);
    EXPECT_EQ(device.calls[1].params[0].kind, VAL_NUMBER);
    EXPECT_EQ(device.calls[1].params[0].value, -10.0);
    EXPECT_EQ(NextError(), kNoError);

    device.calls.clear();
    Run("CHAN2:GAIN 1;POW ON\n");
    EXPECT_EQ(Handlers(), (std::vector<std::string>{"gain", "channel power"}));
}

TEST_F(ExecutorTest, AParameterErrorBesideThePreviousHeaderIsNotMaskedByTheRoot)
{
    // MODE exists only beside CW; the root knows no MODE, so the value error is reported.
    Run("FREQ:CW 1;MODE FIXE\n");
    EXPECT_EQ(Handlers(), (std::vector<std::string>{"frequency"}));
    EXPECT_EQ(NextError(), "-224,\"Illegal parameter value\"");
}

TEST_F(ExecutorTest, ALeadingColonTriesTheRootFirstAndBesideThePreviousHeaderSecond)
{
    const ResponseCase cases[] = {
        // Beside GAIN, POW is CHANnel:POWer; with a colon it is SOURce:POWer.
        {"CHAN2:GAIN 1;POW?\n", "channel power\n", {"gain", "channel power"}, kNoError},
        {"CHAN2:GAIN 1;:POW?\n", "power\n", {"gain", "power"}, kNoError},
        {"CHAN2:GAIN 1;:POW -10\n", "", {"gain", "power"}, kNoError},
        // The root's POWer takes no ON, CHANnel:POWer does.
        {"CHAN2:GAIN 1;:POW ON\n", "", {"gain", "channel power"}, kNoError},
        // MODE is known only beside CW.
        {"FREQ:CW 1;:MODE CW\n", "", {"frequency", "mode"}, kNoError},
        {"FREQ:CW 1;:MODE FIXE\n", "", {"frequency"}, "-224,\"Illegal parameter value\""},
        // Found from the root and failed there: not run again beside LIST.
        {"LIST:FREQ 1;:FREQ -1\n", "", {"list", "frequency"}, "-222,\"Data out of range\""},
        {"LIST:FREQ 1;FREQ -1\n", "", {"list", "list"}, kNoError},
        {"FREQ 1;:BAD\n", "", {"frequency"}, "-113,\"Undefined header\""},
        // Refused both ways (-131 from the root, -224 beside): the root's error is told.
        {"CHAN2:GAIN 1;:POW 1HZ\n", "", {"gain"}, "-131,\"Invalid suffix\""},
    };
    ExpectEach(cases);
}

TEST_F(ExecutorTest, AHandlerMayExecuteAMessageOfItsOwn)
{
    // The nested message must not disturb the unit whose handler is running. (A query mark
    // cannot be nested: even inside quotes it is taken as the unit's own.)
    Run("RUN 'POW 1;FREQ 5';POW 2\n");
    ASSERT_EQ(Handlers(), (std::vector<std::string>{"power", "frequency", "run", "power"}));
    EXPECT_EQ(device.calls[2].params.at(0).text, "POW 1;FREQ 5");
    EXPECT_EQ(device.calls[3].params.at(0).value, 2.0);
    EXPECT_EQ(NextError(), kNoError);
}

TEST_F(ExecutorTest, NothingBeyondTheGivenLengthIsExecuted)
{
    const std::string text = "FREQ?;*RST\n";
    std::vector<char> bytes(text.begin(), text.begin() + 5);
    ExecuteMessage(bytes.data(), bytes.size(), device, device);
    EXPECT_EQ(device.output, "1e+09\n");
    EXPECT_EQ(Handlers(), (std::vector<std::string>{"frequency"}));
}

TEST_F(ExecutorTest, AFullSizeListMessageKeepsEveryValueInOrder)
{
    std::string message = "LIST:FREQ ";
    int count = 0;
    while (message.size() < 160000) {
        message += (count > 0 ? "," : "") + std::to_string(1000 + count) + "MHZ";
        ++count;
    }
    message += "\n";
    Run(message);
    ASSERT_EQ(Handlers(), (std::vector<std::string>{"list"}));
    const std::vector<ParamValue>& params = device.calls[0].params;
    ASSERT_EQ(params.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(params[static_cast<std::size_t>(i)].value, (1000.0 + i) * 1.0e6) << i;
    }
}

}  // namespace
