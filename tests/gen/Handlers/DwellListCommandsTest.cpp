// Dwell and list commands through the VISA functions, against the simulated generator's record.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/Personality.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

using Values = std::vector<double>;

// The simulator's record reads every value signed; the dwell field is unsigned.
double Unsigned32(double value)
{
    return value < 0 ? value + 4294967296.0 : value;
}

}  // namespace

using DwellCommands = GeneratorCommands;

TEST_F(DwellCommands, DwellTravelsInNanosecondsAndTheAnswerIsKept)
{
    struct Case {
        const char* command;
        double sentNs;
        const char* dwell;  // as both dwell queries answer it
    };
    const Case cases[] = {
        {"SWE:DWEL 10MS", 10e6, "0.01"},
        {"LIST:DWEL 0.25", 250e6, "0.25"},
        {"SWE:DWEL 1.5NS", 2, "2e-09"},    // whole nanoseconds
        {"SWE:DWEL 4.2", 4.2e9, "4"},      // the instrument's longest dwell
        {"SWE:DWEL MAX", 4e9, "4"},
        {"LIST:DWEL MIN", 0, "0"},
        {"SWE:DWEL DEF", 0, "0"},
    };
    EXPECT_EQ(Query("SWE:DWEL?\n"), "0\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        sim->ClearRecord();
        Send(std::string(c.command) + "\n");
        EXPECT_EQ(FirstError(), kNoError);
        const auto sent = Sent(P_INTERVAL);
        ASSERT_EQ(sent.size(), 1u);
        const Values values = sent[0].RequestValues();
        ASSERT_EQ(values.size(), 2u);
        EXPECT_EQ(values[0], 0);
        EXPECT_EQ(Unsigned32(values[1]), c.sentNs);
        EXPECT_EQ(Query("SWE:DWEL?;:LIST:DWEL?\n"), std::string(c.dwell) + ";" + c.dwell + "\n");
    }
    ExpectAnswers({{"SWE:DWEL? MIN;DWEL? MAX;DWEL? DEF;:LIST:DWEL? MAX", "0;4;0;4"}, {"LIST:DWEL:POIN?", "1"}});
}

TEST_F(DwellCommands, DwellGivesTheRoundsTheirTimeLimit)
{
    Gen().Settings().trigger.source = TriggerSource::kImmediate;
    ExpectAnswers({{"SWE:DWEL 2;DWEL?", "2"}});
    ASSERT_NE(Gen().RunThread(), nullptr);
    EXPECT_EQ(Gen().RunThread()->RoundTimeout(), 1503100);  // 501 points x 1.5 x 2000 ms + 100 ms
}

TEST_F(DwellCommands, DwellThatCannotBeTakenLeavesTheDwell)
{
    ExpectAnswers({{"SWE:DWEL 1MS;DWEL?", "0.001"}});
    ExpectEachRefused({"LIST:DWEL 5", "LIST:DWEL -1MS", "SWE:DWEL -1MS", "SWE:DWEL 5"},
                      "-222,\"Data out of range\"", "SWE:DWEL?");
    sim->InjectFault(StatusFault(P_INTERVAL, StatusWord(QX_LO1_NO_PLL)));
    Send("SWE:DWEL 2MS\n");
    EXPECT_EQ(FirstError(), "307,\"LO1 no PLL\"\n");
    EXPECT_EQ(Query("SWE:DWEL?\n"), "0.001\n");
}

using ListCommands = GeneratorCommands;

TEST_F(ListCommands, PointCountsAnswerTheListOrTheKeyword)
{
    ExpectAnswers({{"LIST:FREQ:POIN?;:LIST:POW:POIN?", "1;1"},
                   {"LIST:FREQ:POIN? MAX;POIN? DEF;POIN? MIN", "2500;101;0"},
                   {"LIST:POW:POIN? MAX;POIN? DEF;POIN? MIN", "2500;101;0"},
                   {"LIST:FREQ 1GHZ,2GHZ;:LIST:POW 0,1,2;:LIST:FREQ:POIN?;:LIST:POW:POIN?", "2;3"}});
    EXPECT_TRUE(SimulatedSessionRequests(*sim, QX_SET).empty());  // FIXed mode: nothing is sent
}

TEST_F(ListCommands, FrequencyListIsSentInListMode)
{
    Gen().Settings().frequencyMode = SettingMode::kList;
    Send("LIST:FREQ 1GHZ,2GHZ,3GHZ\n");
    EXPECT_EQ(FirstError(), kNoError);
    const auto sent = Sent(P_FREQUENCY_LIST2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].RequestValues(), (Values{0, 3, 1e9, 2e9, 3e9}));
    EXPECT_EQ(Gen().Lists().frequency, (Values{1e9, 2e9, 3e9}));
}

TEST_F(ListCommands, FrequencyOutsideTheRangeKeepsThePreviousList)
{
    Gen().Settings().frequencyMode = SettingMode::kList;
    ExpectEachRefused({"LIST:FREQ 1GHZ,50GHZ", "LIST:FREQ 1HZ", "LIST:FREQ -1GHZ,1GHZ"}, "-222,\"Data out of range\"",
                      "LIST:FREQ:POIN?");
    EXPECT_EQ(Gen().Lists().frequency, (Values{20e9}));
    EXPECT_EQ(Query("LIST:FREQ?\n"), "\n");
    EXPECT_EQ(FirstError(), "-113,\"Undefined header\"\n");
}

TEST_F(ListCommands, PowerListTakesTheInstrumentsAnswers)
{
    Gen().Settings().powerMode = SettingMode::kList;
    Send("LIST:POW -100,0,50DBM\n");
    EXPECT_EQ(FirstError(), kNoError);
    const auto sent = Sent(P_RF_OUT_LIST2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].RequestValues(), (Values{0, 0, 0, 0, 0, 3, -100, 0, 50}));
    EXPECT_EQ(Gen().Lists().power, (Values{-60, 0, 20}));  // the simulated range
}

class LongList : public ListCommands {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qxsim::ApplyPersonalitySetting(simOptions.personality, "max-list-points", "10000"), "");
        ListCommands::SetUp();
    }
};

TEST_F(LongList, TheLongestMessageGoesOutIn165EntryChunks)
{
    constexpr std::size_t kEntries = 10000;  // about what one program message holds
    Values list;
    std::string message = "LIST:FREQ ";
    for (std::size_t i = 0; i < kEntries; ++i) {
        list.push_back(1e9 + 1e3 * static_cast<double>(i));
        message += std::to_string(1000000000 + 1000 * i) + (i + 1 < kEntries ? "," : "\n");
    }
    Gen().Settings().frequencyMode = SettingMode::kList;
    Send(message);
    EXPECT_EQ(FirstError(), kNoError);
    const auto sent = Sent(P_FREQUENCY_LIST2);
    ASSERT_EQ(sent.size(), (kEntries + 164) / 165);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const Values values = sent[i].RequestValues();
        ASSERT_GE(values.size(), 3u);
        EXPECT_EQ(values[0], 165.0 * static_cast<double>(i));
        EXPECT_EQ(values[1], static_cast<double>(std::min<std::size_t>(165, kEntries - 165 * i)));
        EXPECT_EQ(values[2], list[165 * i]);
    }
    EXPECT_EQ(Gen().Lists().frequency, list);
    EXPECT_EQ(Query("LIST:FREQ:POIN?\n"), "10000\n");
}

TEST_F(ListCommands, ListsOfBothModesMustMatchUnlessOneHasASingleEntry)
{
    struct Case {
        const char* frequencies;
        const char* powers;
        const std::string error;
    };
    const Case cases[] = {
        {"1GHZ,2GHZ,3GHZ,4GHZ,5GHZ", "-1,-2,-3,-4,-5,-6", "-226,\"Lists not same length\""},
        {"1GHZ", "-1,-2,-3,-4,-5,-6", "+0,\"No error\""},
        {"1GHZ,2GHZ,3GHZ,4GHZ,5GHZ", "-1", "+0,\"No error\""},
        {"1GHZ,2GHZ,3GHZ,4GHZ,5GHZ", "-1,-2,-3,-4,-5", "+0,\"No error\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frequencies) + " / " + c.powers);
        Send(std::string("FREQ:MODE FIX;:POW:MODE FIX;:LIST:FREQ ") + c.frequencies + ";POW " + c.powers + "\n");
        ASSERT_EQ(FirstError(), kNoError);
        sim->ClearRecord();
        Send("POW:MODE LIST;:FREQ:MODE LIST\n");  // the frequency mode reports what its commit finds
        EXPECT_EQ(FirstError(), c.error + "\n");
        EXPECT_EQ(Sent(P_FREQUENCY_LIST2).empty(), c.error + "\n" != kNoError);
    }
}
