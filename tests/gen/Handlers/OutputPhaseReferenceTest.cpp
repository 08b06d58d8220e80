// RF output, phase, reference oscillator, power unit and the refused modulation commands on the
// simulated generator.
#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

// Value 0 of a request as the four little-endian bytes behind the header and parameter code.
std::int32_t RawValue(const qxsim::ExchangeEntry& e)
{
    constexpr std::size_t kValueOffset = 16 + 2;
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < 4; ++i)
        raw |= static_cast<std::uint32_t>(e.request.at(kValueOffset + i)) << (8 * i);
    return static_cast<std::int32_t>(raw);
}

class OutputPhaseReference : public GeneratorCommands {};

}  // namespace

TEST_F(OutputPhaseReference, OutputStateTravelsInTheRfOutputExchange)
{
    const struct {
        const char* command;
        double state;
        const char* answer;
    } cases[] = {{"OUTP ON", 1, "ON\n"}, {"OUTP 0", 0, "OFF\n"}, {"OUTP:STAT 1", 1, "ON\n"}, {"OUTP OFF", 0, "OFF\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        sim->ClearRecord();
        EXPECT_EQ(Do(c.command), kNoError);
        ASSERT_EQ(Sent(P_RF_OUT2).size(), 1u);  // the CW layout of the simulator's RF-output format
        EXPECT_EQ(LastSet(P_RF_OUT2).at(0), c.state);
        EXPECT_EQ(Query("OUTP?\n"), c.answer);
    }
}

TEST_F(OutputPhaseReference, PhaseTravelsWithSixteenFractionBits)
{
    EXPECT_EQ(Do("PHAS 90"), kNoError);
    ASSERT_EQ(Sent(P_PHASE).size(), 1u);
    EXPECT_EQ(RawValue(Sent(P_PHASE).back()), 5898240);
    EXPECT_EQ(Query("PHAS?\n"), "90\n");
    EXPECT_EQ(Do("PHAS:ADJ 370"), kNoError);
    EXPECT_EQ(Query("PHAS?\n"), "10\n");  // as the instrument wrapped it

    const struct {
        const char* command;
        const char* error;
        const char* answer;
    } cases[] = {
        {"PHAS MIN", kIllegal, "10\n"},
        {"PHAS MAX", kIllegal, "10\n"},
        {"PHAS 32768", kOutOfRange, "10\n"},
        {"PHAS -32769", kOutOfRange, "10\n"},
        {"PHAS DEF", kNoError, "0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        sim->ClearRecord();
        EXPECT_EQ(Do(c.command), c.error);
        EXPECT_EQ(Sent(P_PHASE).size(), c.error == kNoError ? 1u : 0u);
        EXPECT_EQ(Query("PHAS?\n"), c.answer);
    }
    EXPECT_EQ(Query("PHAS? DEF\n"), "0\n");
}

TEST_F(OutputPhaseReference, ReferenceSourceAndFrequencyTravelTogether)
{
    using Values = std::vector<double>;
    const struct {
        const char* command;
        Values sent;  // source, frequency in Hz; empty: nothing sent
        const char* error;
        const char* answer;  // source; frequency
    } cases[] = {
        {"ROSC:SOUR EXT", {1, 10e6}, kNoError, "EXTernal;1e+07\n"},
        {"ROSC:EXT:FREQ 90MHZ", {1, 90e6}, kNoError, "EXTernal;1e+08\n"},  // the nearest it takes
        {"ROSC:SOUR INT", {0, 100e6}, kNoError, "INTernal;1e+08\n"},
        {"ROSC:EXT:FREQ DEF", {0, 10e6}, kNoError, "INTernal;1e+07\n"},
        {"ROSC:EXT:FREQ MAX", {}, kIllegal, "INTernal;1e+07\n"},
        {"ROSC:EXT:FREQ -1", {}, kOutOfRange, "INTernal;1e+07\n"},
        {"ROSC:EXT:FREQ 5GHZ", {}, kOutOfRange, "INTernal;1e+07\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        sim->ClearRecord();
        EXPECT_EQ(Do(c.command), c.error);
        EXPECT_EQ(LastSet(P_EXT_REF_GEN), c.sent);
        EXPECT_EQ(Query("ROSC:SOUR?;EXT:FREQ?\n"), c.answer);
    }
}

TEST_F(OutputPhaseReference, PowerUnitChangesOnlyTheAnswers)
{
    EXPECT_EQ(Query("UNIT:POW?\n"), "DBM\n");
    EXPECT_EQ(Do("POW -30"), kNoError);
    sim->ClearRecord();
    EXPECT_EQ(Do("UNIT:POW W"), kNoError);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Query("UNIT:POW?;:SOUR:POW?\n"), "W;1e-06\n");
    EXPECT_EQ(Do("POW -20"), kNoError);  // still taken in dBm
    EXPECT_EQ(Query("POW?\n"), "1e-05\n");
    EXPECT_EQ(Do("UNIT:POW DBM"), kNoError);
    EXPECT_EQ(Query("UNIT:POW?;:SOUR:POW?\n"), "DBM;-20\n");
    EXPECT_EQ(Do("UNI:POW W"), "-113,\"Undefined header\"\n");
}

TEST_F(OutputPhaseReference, ModulationCommandsAreRecognisedAndRefused)
{
    for (const char* command :
         {"AM:STAT ON", "AM 50", "MOD:AM:DEPT 50", "AM:SOUR INT", "AM:EXT:COUP AC", "AM:INT:FREQ 1KHZ", "PULM:MODE LIST"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Do(command), "-113,\"Undefined header\"\n");
    }
    for (const char* query : {"AM:SOUR?\n", "PULM:MODE?\n", "AM?\n"}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(Query(query), "\n");
        EXPECT_EQ(Query("SYST:ERR?\n"), "-113,\"Undefined header\"\n");
    }
    EXPECT_TRUE(Requests().empty());
}
