// The auxiliary trigger output and its pulse generator on the simulated generator: event codes,
// pulse length and pulse times on the wire, and the routing of the auxiliary pulse.
#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

using Values = std::vector<double>;

Values Slice(const Values& values, std::size_t from, std::size_t count)
{
    if (values.size() < from + count)
        return {};
    return Values(values.begin() + static_cast<std::ptrdiff_t>(from), values.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// A one-byte value as sent (the record reads values signed).
double Byte(double recorded)
{
    return recorded < 0 ? recorded + 256 : recorded;
}

class AuxOutput : public GeneratorCommands {};

}  // namespace

TEST_F(AuxOutput, EventCodesTravelBothWays)
{
    EXPECT_EQ(Do("TRIG:AUX ON"), kNoError);
    EXPECT_EQ(LastSet(P_SYNC_OUT)[0], 1);  // SWEep after start-up
    struct Case {
        const char* choice;
        double code;
        const char* answer;
    };
    const Case cases[] = {{"POIN", 3, "POINt\n"}, {"SWE", 1, "SWEep\n"},  {"AUX", 7, "AUXiliary\n"},
                          {"PULS", 5, "PULSe\n"}, {"STEP", 2, "STEP\n"}, {"INPut", 4, "INPut\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        sim->ClearRecord();
        EXPECT_EQ(Do(std::string("TRIG:AUX:INT ") + c.choice), kNoError);
        ASSERT_EQ(Sent(P_SYNC_OUT).size(), 1u);
        EXPECT_EQ(LastSet(P_SYNC_OUT)[0], c.code);
        EXPECT_EQ(Query("TRIG:AUX:INT?\n"), c.answer);
    }
    EXPECT_EQ(Query("TRIG:AUX?;:TRIG:AUX:OUTP:ENAB?\n"), "ON;ON\n");

    Gen().Settings().trigger.outputInterval = 6;  // an event the command set has no word for
    EXPECT_EQ(Query("TRIG:AUX:INT?\n"), "POINt\n");
}

TEST_F(AuxOutput, DisabledOutputSendsNoEvent)
{
    EXPECT_EQ(Do("TRIG:AUX:INT STEP"), kNoError);
    EXPECT_EQ(LastSet(P_SYNC_OUT)[0], 0);
    EXPECT_EQ(Query("TRIG:AUX:INT?;:TRIG:AUX?\n"), "STEP;OFF\n");
}

TEST_F(AuxOutput, PulseLengthTravelsInWholeMicrosecondsOfOneByte)
{
    struct Case {
        const char* value;
        double sent;  // -1: nothing sent
        const char* error;
        const char* answer;
    };
    const Case cases[] = {
        {"2.5us", 2, kNoError, "2e-06\n"},     // 2.55 us sent as 2
        {"2.96us", 3, kNoError, "3e-06\n"},    // 0.05 us to spare
        {"255us", 255, kNoError, "0.000255\n"},
        {"255.96us", -1, "-222,\"Data out of range\"\n", "0.000255\n"},
        {"1s", -1, "-222,\"Data out of range\"\n", "0.000255\n"},
        {"-1us", -1, "-222,\"Data out of range\"\n", "0.000255\n"},
        {"MIN", 0, kNoError, "1e-06\n"},  // the instrument lengthens it to its shortest pulse
        {"MAX", 255, kNoError, "0.000255\n"},
        {"DEF", 1, kNoError, "1e-06\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        sim->ClearRecord();
        EXPECT_EQ(Do(std::string("TRIG:AUX:DUR ") + c.value), c.error);
        if (c.sent < 0) {
            EXPECT_TRUE(Requests().empty());
        } else {
            EXPECT_EQ(Byte(LastSet(P_SYNC_OUT).at(2)), c.sent);
        }
        EXPECT_EQ(Query("TRIG:AUX:DUR?\n"), c.answer);
    }
    EXPECT_EQ(Query("TRIG:AUX:DUR? MAX;DUR? MIN\n"), "0.000255;0\n");
}

TEST_F(AuxOutput, PulseGeneratorTimesTravelInNanoseconds)
{
    struct Case {
        const char* command;
        Values sent;  // width, off time, third time in ns; empty: nothing sent
        const char* error;
        const char* answer;  // period; width
    };
    const Case cases[] = {
        {"TRIG:AUX:PULS:PER 1e-6", {50, 950, 0}, kNoError, "1e-06;5e-08\n"},
        {"TRIG:AUX:PULS:WIDT 200ns", {200, 800, 0}, kNoError, "1e-06;2e-07\n"},
        {"TRIG:AUX:PULS:PER 100ns", {200, 0, 0}, kNoError, "2.1e-07;2e-07\n"},  // the shortest off time is 10 ns
        {"TRIG:AUX:PULS:WIDT -1ns", {}, "-222,\"Data out of range\"\n", "2.1e-07;2e-07\n"},
        {"TRIG:AUX:PULS:PER 5", {}, "-222,\"Data out of range\"\n", "2.1e-07;2e-07\n"},
        {"TRIG:AUX:PULS:PER DEF", {200, 0, 0}, kNoError, "2.1e-07;2e-07\n"},
        {"TRIG:AUX:PULS:WIDT DEF", {50, 160, 0}, kNoError, "2.1e-07;5e-08\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        sim->ClearRecord();
        EXPECT_EQ(Do(c.command), c.error);
        EXPECT_EQ(LastSet(P_GEN_SYNC), c.sent);
        EXPECT_EQ(Query("TRIG:AUX:PULS:PER?;WIDT?\n"), c.answer);
    }
}

// The auxiliary pulse is routed to trigger channel 1 when the output marks it without being
// enabled (external power control sends the event all the same). A one-channel instrument has
// nothing to route.
class PulseRouting : public AuxOutput, public ::testing::WithParamInterface<bool> {
protected:
    PulseRouting() { simOptions.personality.twoChannelTrigger = GetParam(); }
};

TEST_P(PulseRouting, RoutingTheAuxiliaryPulseKeepsTheOutputsOwnSettings)
{
    const bool twoChannel = GetParam();
    EXPECT_EQ(Do("POW:CONT EXT"), kNoError);
    EXPECT_EQ(Do("TRIG:AUX:DUR 10us"), kNoError);
    sim->ClearRecord();
    EXPECT_EQ(Do("TRIG:AUX:INT PULS"), kNoError);

    using Request = std::pair<std::uint16_t, std::uint16_t>;
    std::vector<Request> expected;
    if (twoChannel) {
        expected = {{QX_GET, P_SYNC_OUT}, {QX_SET, P_SYNC_OUT}, {QX_GET, P_SYNC_IN},
                    {QX_SET, P_SYNC_IN},  {QX_GET, P_SYNC_OUT}, {QX_SET, P_SYNC_OUT}};
    } else {
        expected = {{QX_SET, P_SYNC_OUT}};
    }
    ASSERT_EQ(Requests(), expected);
    const auto outputs = Sent(P_SYNC_OUT);
    EXPECT_EQ(Slice(outputs[0].RequestValues(), 0, 5), (Values{5, 0, 10, 1, 0}));  // channel 0
    if (twoChannel) {
        EXPECT_EQ(Slice(LastSet(P_SYNC_IN), 5, 5), (Values{5, 0, 1, 1, 0}));         // takes the pulse
        EXPECT_EQ(Slice(outputs[1].RequestValues(), 5, 5), (Values{5, 1, 1, 1, 0}));  // marks it
        EXPECT_EQ(Slice(outputs[1].RequestValues(), 0, 5), (Values{5, 0, 10, 1, 0}));  // channel 0 kept
    }
    // Channel 1's fixed values do not become the output's polarity and length.
    EXPECT_EQ(Query("TRIG:AUX:INT?;OPOL?;DUR?;:TRIG:AUX?\n"), "PULSe;POSitive;1e-05;OFF\n");
}

INSTANTIATE_TEST_SUITE_P(Channels, PulseRouting, ::testing::Bool());
