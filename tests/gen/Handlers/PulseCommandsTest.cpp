// Pulse modulation commands through the VISA functions, against the simulated generator's record.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/Personality.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

class PulseCommands : public GeneratorCommands {
protected:
    std::vector<qxsim::ExchangeEntry> Modulation() const { return Sent(P_MODULATION); }
};

std::uint8_t HeaderCount(const qxsim::ExchangeEntry& e) { return e.request.at(8); }

// mode, source code, polarity, index, pairs, then the pairs in ns.
using Values = std::vector<double>;

// The request's first n values.
Values Head(const qxsim::ExchangeEntry& e, std::size_t n)
{
    const Values all = e.RequestValues();
    return Values(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())));
}

}  // namespace

TEST_F(PulseCommands, EachSwitchSendsOneRequestInNanoseconds)
{
    struct Case {
        const char* setup;
        const char* command;
        Values sent;
        const char* state;
    };
    const Case cases[] = {
        {"PULM:INT:PWID 1US;PER 10US", "PULM:STAT ON", {2, 3, 0, 0, 1, 1000, 9000}, "on"},
        {"PULM:INT:PWID 1US;PER 10US", "PULM:STAT 1", {2, 3, 0, 0, 1, 1000, 9000}, "on"},
        {"PULM:INT:PWID 1US;PER 10US;:PULM:POL INV", "PULM:STAT ON", {2, 3, 1, 0, 1, 1000, 9000}, "on"},
        {"PULM:STAT ON", "PULM:STAT OFF", {0, 3, 0, 0, 1, 0, 0}, "off"},
        {"PULM:STAT ON", "PULM:STAT 0", {0, 3, 0, 0, 1, 0, 0}, "off"},
        {"PULM:STAT ON", "PULM:SOUR EXT", {2, 2, 0, 0, 1, 0, 0}, "on"},
        {"PULM:SOUR EXT", "PULM:STAT ON", {2, 2, 0, 0, 1, 0, 0}, "on"},
        {"PULM:INT:PER 10US;:PULM:SOUR:INT SQU", "PULM:STAT ON", {2, 3, 0, 0, 1, 5000, 5000}, "on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Send(std::string("PULM:STAT OFF;:PULM:SOUR INT;SOUR:INT FRUN;:PULM:POL NORM;:") + c.setup + "\n");
        ASSERT_EQ(FirstError(), "+0,\"No error\"\n");
        sim->ClearRecord();
        Send(std::string(c.command) + "\n");
        EXPECT_EQ(Query("PULM:STAT?\n"), std::string(c.state) + "\n");
        const auto sent = Modulation();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].RequestValues(), c.sent);
        EXPECT_EQ(HeaderCount(sent[0]), 3);
        EXPECT_EQ(sent[0].request.at(9), 0x40);  // 4-byte whole numbers
    }
}

TEST_F(PulseCommands, AnsweredPulseBecomesWidthAndPeriodInSeconds)
{
    // The simulated modulator stretches a 10 ns pulse to its shortest, 20 ns, and its period to 40 ns.
    Gen().Limits().minPulseWidth = 1e-9;
    Gen().Limits().minPulsePeriod = 1e-9;
    ExpectAnswers({{"PULM:INT:PWID 10NS;PER 10NS;:PULM:STAT ON;:PULM:INT:PWID?;PER?", "2e-08;4e-08"},
                   {"PULM:SOUR:INT SQU;:PULM:INT:PER 10US;PWID?", "5e-06"},
                   {"PULM:SOUR:INT?;:PULM:SOUR?;POL?", "SQUare;INTernal;NORMal"}});
}

TEST_F(PulseCommands, PeriodAndWidthLimitsAndKeywords)
{
    ExpectAnswers({{"PULM:INT:PWID 30NS;PWID?", "3e-08"},
                   {"PULM:INT:PER? MIN;PER? MAX;PWID? MIN;PWID? MAX", "4e-08;4;2e-08;4"},
                   {"PULM:INT:PER MAX;PER?;PER DEF;PER?;PER MIN;PER?", "4;4;4e-08"},
                   {"PULM:INT:PWID MIN;PWID?", "2e-08"}});
    ExpectEachRefused({"PULM:INT:PER 30NS", "PULM:INT:PER 4.1", "PULM:INT:PWID 10NS", "PULM:INT:PWID 5"},
                      "-222,\"Data out of range\"", "PULM:INT:PER?;PWID?");
}

TEST_F(PulseCommands, TrainIsExpandedByItsRepetitions)
{
    ExpectAnswers({{"PULM:INT:TRA:ONT 1US,2US;OFFT 5US,6US;REP 2,1;ONT?;OFFT?;REP?", "1e-06,2e-06;5e-06,6e-06;2,1"}});
    sim->ClearRecord();
    Send("PULM:SOUR:INT PTR;:PULM:STAT ON\n");
    EXPECT_EQ(FirstError(), "+0,\"No error\"\n");
    const auto sent = Modulation();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].RequestValues(), (Values{2, 3, 0, 0, 3, 1000, 5000, 1000, 5000, 2000, 6000}));
    EXPECT_EQ(Gen().Settings().expandedCount, 3);
    EXPECT_EQ(Gen().Settings().expandedOnTimes, (Values{1e-6, 1e-6, 2e-6}));
    // A list changed while the train runs switches it off and on again.
    sim->ClearRecord();
    Send("PULM:INT:TRA:REP 1,0\n");
    EXPECT_EQ(FirstError(), "+0,\"No error\"\n");
    const auto again = Modulation();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].RequestValues(), (Values{0, 3, 0, 0, 1, 0, 0}));
    EXPECT_EQ(again[1].RequestValues(), (Values{2, 3, 0, 0, 1, 1000, 5000}));  // a repetition of 0 adds no pair
}

TEST_F(PulseCommands, LongTrainGoesIn123PairRequests)
{
    Send("PULM:INT:TRA:ONT 1US,2US;OFFT 3US,4US;REP 200,100;:PULM:SOUR:INT PTR;:PULM:STAT ON\n");
    EXPECT_EQ(FirstError(), "+0,\"No error\"\n");
    const auto sent = Modulation();
    ASSERT_EQ(sent.size(), 3u);
    const double firsts[] = {0, 123, 246};
    const double pairs[] = {123, 123, 54};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].RequestValues().size(), 5 + 2 * pairs[i]);
        EXPECT_EQ(Head(sent[i], 5), (Values{2, 3, 0, firsts[i], pairs[i]}));
    }
    // Entry 199 is the last repetition of the first list entry, 200 the first of the second.
    EXPECT_EQ(sent[1].RequestValues()[5 + 2 * (199 - 123)], 1000);
    EXPECT_EQ(sent[1].RequestValues()[5 + 2 * (200 - 123)], 2000);
    EXPECT_EQ(Gen().Settings().expandedOffTimes.back(), 4e-6);
}

TEST_F(PulseCommands, TrainThatCannotBeSentIsRefusedBeforeAnythingGoesOut)
{
    struct Case {
        const char* lists;
        const char* error;
    };
    const Case cases[] = {
        {"ONT 1US,2US;OFFT 1US;REP 1,1", "-226,\"Lists not same length\""},
        {"ONT 1US;OFFT 1US;REP 0.5", "-224,\"Illegal parameter value\""},
        {"ONT 1US,1US;OFFT 1US,1US;REP 65535,1", "-222,\"Data out of range\""},
        {"ONT 1US;OFFT 1US;REP 1E300", "-222,\"Data out of range\""},
        {"ONT -1US;OFFT 1US;REP 1", "-222,\"Data out of range\""},
        {"ONT 5;OFFT 1US;REP 1", "-222,\"Data out of range\""},  // beyond 32 bits of ns
    };
    Send("PULM:SOUR:INT PTR\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lists);
        Send(std::string("PULM:STAT OFF;:PULM:INT:TRA:") + c.lists + "\n");
        ASSERT_EQ(FirstError(), "+0,\"No error\"\n");
        sim->ClearRecord();
        Send("PULM:STAT ON\n");
        EXPECT_EQ(FirstError(), std::string(c.error) + "\n");
        EXPECT_TRUE(Modulation().empty());
    }
}

TEST_F(PulseCommands, TrainCommandsNeedValues)
{
    Send("PULM:INT:TRA:ONT\n");
    EXPECT_EQ(FirstError(), "-109,\"Missing parameter\"\n");
    EXPECT_EQ(Query("PULM:INT:TRA:ONT?\n"), "\n");  // empty list, empty answer
}

class BasicPulseFormat : public PulseCommands {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qxsim::ApplyPersonalitySetting(simOptions.personality, "pulse-format", "basic"), "");
        PulseCommands::SetUp();
    }
};

TEST_F(BasicPulseFormat, IgnoredAnswerDropsThePolarityFromLaterRequests)
{
    ASSERT_TRUE(Gen().Features().pulseExtendedFormat);
    Send("PULM:INT:TRA:ONT 1US;OFFT 2US;REP 130;:PULM:SOUR:INT PTR;:PULM:STAT ON\n");
    EXPECT_EQ(FirstError(), "+0,\"No error\"\n");
    Send("PULM:STAT OFF\n");
    EXPECT_EQ(FirstError(), "+0,\"No error\"\n");
    const auto sent = Modulation();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(HeaderCount(sent[0]), 3);
    EXPECT_EQ(sent[0].Status(), QX_PARAMETER_IGNORED);
    EXPECT_EQ(Head(sent[0], 5), (Values{2, 3, 0, 0, 123}));
    EXPECT_EQ(HeaderCount(sent[1]), 2);
    EXPECT_EQ(Head(sent[1], 4), (Values{2, 3, 123, 7}));
    EXPECT_EQ(sent[2].RequestValues(), (Values{0, 3, 0, 1, 0, 0}));
    EXPECT_FALSE(Gen().Features().pulseExtendedFormat);
}
