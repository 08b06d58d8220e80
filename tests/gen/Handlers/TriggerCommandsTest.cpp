// Trigger source, slope, the bus trigger and the power control source that moves the trigger
// source along, on the simulated generator.
#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

using Channel = std::vector<double>;

// Channel 0 of a P_SYNC_IN or P_SYNC_OUT request (either form).
Channel ChannelZero(const std::vector<double>& values)
{
    return Channel(values.begin(), values.begin() + std::min<std::size_t>(5, values.size()));
}

class TriggerCommands : public GeneratorCommands {};

}  // namespace

TEST_F(TriggerCommands, SourceAndSlopeTravelInChannelZeroOfTheTriggerInput)
{
    struct Case {
        const char* command;
        Channel sent;  // mode, slope, power-control flag, 0, 2 + flag
        const char* answer;
        std::int32_t roundLimitMs;  // only IMMediate rounds have a reply limit
    };
    const Case cases[] = {
        {"TRIG:SOUR IMM", {0, 0, 0, 0, 2}, "IMMediate;POSitive\n", 1000},
        {"TRIG:SEQ:SOUR EXT", {1, 0, 0, 0, 2}, "EXTernal;POSitive\n", 0},
        {"TRIG:SLOP NEG", {1, 1, 0, 0, 2}, "EXTernal;NEGative\n", 0},
        {"TRIG:SOUR BUS", {0, 1, 0, 0, 2}, "BUS;NEGative\n", 0},
        {"TRIG:SLOP POS", {0, 0, 0, 0, 2}, "BUS;POSitive\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        sim->ClearRecord();
        EXPECT_EQ(Do(c.command), kNoError);
        ASSERT_EQ(Sent(P_SYNC_IN).size(), 1u);
        EXPECT_EQ(LastSet(P_SYNC_IN).size(), 10u);  // the two-channel form
        EXPECT_EQ(ChannelZero(LastSet(P_SYNC_IN)), c.sent);
        EXPECT_EQ(Query("TRIG:SOUR?;SLOP?\n"), c.answer);
        EXPECT_EQ(Gen().RunThread()->RoundTimeout(), c.roundLimitMs);
    }
}

TEST_F(TriggerCommands, BusTriggerResendsTheFrequencyThenThePower)
{
    using Request = std::pair<std::uint16_t, std::uint16_t>;
    const std::vector<Request> frequencyThenPower = {{QX_SET, P_FREQUENCY}, {QX_SET, P_RF_OUT2}};
    EXPECT_EQ(Do("FREQ 2GHZ;:POW -10"), kNoError);  // BUS is the source after start-up
    sim->ClearRecord();
    EXPECT_EQ(Do("TRIG"), kNoError);
    EXPECT_EQ(Requests(), frequencyThenPower);
    EXPECT_EQ(LastSet(P_FREQUENCY), (std::vector<double>{2e9}));
    EXPECT_EQ(LastSet(P_RF_OUT2).at(4), -10);

    EXPECT_EQ(Do("FREQ:MODE SWE"), kNoError);
    sim->ClearRecord();
    EXPECT_EQ(Do("TRIG:SEQ"), kNoError);
    EXPECT_EQ(Requests(), frequencyThenPower);
    EXPECT_EQ(LastSet(P_FREQUENCY).size(), 4u);  // the sweep goes out again

    // A frequency the instrument refuses leaves the power unsent.
    sim->InjectFault(StatusFault(P_FREQUENCY, kUnknownParameter));
    sim->ClearRecord();
    EXPECT_EQ(Do("TRIG"), "-108,\"Parameter not allowed\"\n");
    EXPECT_TRUE(Sent(P_RF_OUT2).empty());
}

TEST_F(TriggerCommands, BusTriggerOutsideBusSourceSendsNothing)
{
    for (const char* source : {"IMM", "EXT"}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(Do(std::string("TRIG:SOUR ") + source), kNoError);
        sim->ClearRecord();
        EXPECT_EQ(Do("TRIG"), kNoError);
        EXPECT_EQ(Do("TRIG:SEQ:IMM"), kNoError);
        EXPECT_TRUE(Requests().empty());
    }
}

TEST_F(TriggerCommands, TriggerAndInitiateAreIgnoredWhileRoundsFollowOneAnother)
{
    EXPECT_EQ(Do("INIT:CONT ON"), kNoError);  // FIXed modes: nothing to send, no rounds
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Do("TRIG"), "-211,\"Trigger ignored\"\n");
    EXPECT_EQ(Do("INIT"), "-213,\"Initiation ignored\"\n");
    EXPECT_EQ(Do("INIT:IMM:ALL"), "-213,\"Initiation ignored\"\n");
    EXPECT_TRUE(Requests().empty());
}

// A list stepped by hand: a triggered source switches point triggering on, choosing a
// triggered source again switches it off. Instruments use mode 2 or 3 for it.
class PointTrigger : public TriggerCommands, public ::testing::WithParamInterface<int> {
protected:
    PointTrigger() { simOptions.personality.pointTriggerMode = GetParam(); }
};

TEST_P(PointTrigger, ExternalSourceInManualListModeTogglesPointTriggering)
{
    const double pointMode = GetParam();
    Gen().Settings().listMode = 1;  // MANual
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Do("TRIG:SOUR EXT"), kNoError);
    const auto sets = Sent(P_SYNC_IN);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].RequestValues()[0], 2);          // point trigger asked for
    EXPECT_EQ(sets[0].AnswerValues()[0], pointMode);   // in the instrument's mode
    EXPECT_EQ(sets[1].RequestValues()[0], 1);          // whole rounds again
    EXPECT_EQ(sets[2].RequestValues()[0], pointMode);  // the instrument's mode remembered
    EXPECT_TRUE(Gen().Settings().pointTrigger);
    EXPECT_EQ(Gen().Settings().trigger.pointVariant, pointMode == 3);
    EXPECT_EQ(Query("TRIG:SOUR?\n"), "EXTernal\n");
}

INSTANTIATE_TEST_SUITE_P(Modes, PointTrigger, ::testing::Values(2, 3));

// Under external power control the instrument levels on a bus trigger: the trigger source
// follows the power control. An instrument without external power control ignores the flag,
// and the trigger parameters go out once more without it.
class PowerControl : public TriggerCommands, public ::testing::WithParamInterface<bool> {
protected:
    PowerControl() { simOptions.personality.externalPowerControl = GetParam(); }
};

TEST_P(PowerControl, TheTriggerSourceFollowsThePowerControl)
{
    const bool takesFlag = GetParam();
    EXPECT_EQ(Do("TRIG:SOUR IMM"), kNoError);
    sim->ClearRecord();
    EXPECT_EQ(Do("POW:CONT EXT"), kNoError);
    // The output now marks its event although it is disabled: the routing step takes the
    // auxiliary pulse off channel 1 of the input, which is the last P_SYNC_IN.
    const auto inputs = Sent(P_SYNC_IN);
    ASSERT_EQ(inputs.size(), takesFlag ? 2u : 3u);
    const std::vector<double> routed = inputs.back().RequestValues();
    EXPECT_EQ(Channel(routed.begin() + 5, routed.end()), (Channel{0, 0, 1, 1, 0}));
    EXPECT_EQ(ChannelZero(inputs[0].RequestValues()), (Channel{4, 0, 1, 0, 3}));
    if (!takesFlag) {
        EXPECT_EQ(ChannelZero(inputs[1].RequestValues()), (Channel{4, 0, 0, 0, 3}));
    }
    const auto outputs = Sent(P_SYNC_OUT);
    ASSERT_FALSE(outputs.empty());
    EXPECT_EQ(outputs[0].RequestValues()[3], 1);  // the output carries the flag too
    EXPECT_EQ(Query("TRIG:SOUR?;:POW:CONT?\n"), "BUS;EXTernal\n");

    sim->ClearRecord();
    EXPECT_EQ(Do("SOUR:POW:CONT INT"), kNoError);
    ASSERT_EQ(Sent(P_SYNC_IN).size(), 1u);
    EXPECT_EQ(ChannelZero(LastSet(P_SYNC_IN)), (Channel{0, 0, 0, 0, 2}));
    EXPECT_EQ(Query("TRIG:SOUR?;:POW:CONT?\n"), "IMMediate;INTernal\n");
}

INSTANTIATE_TEST_SUITE_P(Instruments, PowerControl, ::testing::Bool());

TEST_F(TriggerCommands, AFailedTriggerInputIsReportedAndLeavesTheSource)
{
    sim->InjectFault(StatusFault(P_SYNC_IN, kUnknownParameter));
    EXPECT_EQ(Do("TRIG:SOUR EXT"), "-108,\"Parameter not allowed\"\n");
    EXPECT_EQ(Query("TRIG:SOUR?\n"), "BUS\n");
    sim->InjectFault(StatusFault(P_SYNC_IN, kUnknownParameter));
    EXPECT_EQ(Do("POW:CONT EXT"), "-108,\"Parameter not allowed\"\n");
}
