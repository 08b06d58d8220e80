// The power commands and the power model on the simulated generator (-60 to 20 dBm on a 0.01 dB
// grid): the SCPI answers and the RF-output packets the instrument received.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

using PowerCommands = GeneratorCommands;

void ExpectValuesNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << "value " << i;
}

}  // namespace

TEST(PowerFormats, CwAndSweepTravelInTheLayoutOfTheRfOutputFormat)
{
    struct Layout {
        std::uint16_t parameter;
        std::uint8_t format;
        std::vector<double> values;
    };
    const double step = 0.06;  // (10 - -20) / 500
    struct Case {
        int rfFormat;
        Layout cw;
        Layout sweep;  // parameter 0: no power sweep is sent
    } cases[] = {
        {0, {P_RF_OUT, 0x21, {0, -10.004}}, {0, 0, {}}},
        {1, {P_RF_OUT, 0x42, {0, -10.004}}, {P_RF_OUT, 0x42, {0, -20, 501, step}}},
        {2, {P_RF_OUT2, 0x42, {0, 0, 0, 0, -10.004}}, {P_RF_OUT2, 0x42, {0, 0, 0, 0, -20, 501, step}}},
        {3, {P_RF_OUT2, 0x62, {0, 0, 0, 0, -10.004}}, {P_RF_OUT2, 0x62, {0, 0, 0, 0, -20, 501, step}}},
        {4, {P_RF_OUT2, 0x42, {0, 0, 0, 0, -10.004}}, {P_RF_OUT2, 0x42, {0, 0, 0, 0, -20, 501, step, 10}}},
        {5, {P_RF_OUT2, 0x62, {0, 0, 0, 0, -10.004}}, {P_RF_OUT2, 0x62, {0, 0, 0, 0, -20, 501, step, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rfFormat);
        qxsim::SimPersonality personality;
        personality.rfFormat = c.rfFormat;
        SimulatedSession s(personality);
        ASSERT_EQ(s.openStatus, VI_SUCCESS);
        ASSERT_EQ(s.Generator().Settings().rfOutputFormat, c.rfFormat);
        s.sim.ClearRecord();

        // The instrument puts the power on its grid; the answer is what the model keeps.
        EXPECT_EQ(s.Query("POW -10.004;POW?\n"), "-10\n");
        auto sent = s.Requests(QX_SET, c.cw.parameter);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(FormatByte(sent[0]), c.cw.format);
        ExpectValuesNear(sent[0].RequestValues(), c.cw.values);

        s.sim.ClearRecord();
        EXPECT_EQ(s.Query("POW:MODE SWE;MODE?;STAR?;STOP?\n"), "SWEep;-20;10\n");
        if (c.sweep.parameter == 0) {
            EXPECT_TRUE(s.Requests(QX_SET, P_RF_OUT).empty());
            continue;
        }
        sent = s.Requests(QX_SET, c.sweep.parameter);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(FormatByte(sent[0]), c.sweep.format);
        EXPECT_EQ(sent[0].Status(), QX_NO_ERROR);
        ExpectValuesNear(sent[0].RequestValues(), c.sweep.values);
    }
}

TEST(PowerFormats, PointsBeyondTheFieldOfTheFormatAreRefusedUnsent)
{
    // 4-byte values with two fraction bytes end at 32767.99.
    qxsim::SimPersonality personality;
    personality.rfFormat = 2;
    SimulatedSession s(personality);
    ASSERT_EQ(s.openStatus, VI_SUCCESS);
    CGenerator& gen = s.Generator();
    gen.Settings().powerMode = SettingMode::kSweep;
    s.sim.ClearRecord();
    gen.Settings().points = 40000;
    EXPECT_EQ(gen.SetPowerParameter(0, PowerQuantity::kPoints), -222);
    EXPECT_TRUE(s.Requests(QX_SET, P_RF_OUT2).empty());
    EXPECT_EQ(gen.Settings().points, 40000u);

    gen.Settings().points = 101;
    EXPECT_EQ(gen.SetPowerParameter(0, PowerQuantity::kPoints), QX_NO_ERROR);
    EXPECT_NEAR(gen.Settings().powerStep, 0.3, 1e-4);
}

TEST_F(PowerCommands, KeywordsStandForWhatTheQueryWithTheKeywordAnswers)
{
    ExpectAnswers({
        {"POW? MIN", "-60"},
        {"POW? MAX", "20"},
        {"POW? DEF", "-60"},
        {"POW:STOP? DEF", "20"},
        {"POW:CENT? DEF", "-20"},
        {"POW:SPAN? MIN", "0"},
        {"POW:SPAN? MAX", "80"},
        {"POW MAX;POW?", "20"},
        {"POW DEF;POW?", "-60"},
        {"POW:STAR MAX;STAR?", "20"},
        {"POW:STOP DEF;STOP?", "20"},
        {"POW:SPAN MIN;SPAN?", "0"},
    });
}

TEST_F(PowerCommands, NumbersOutsideTheRangeAreRefusedAndChangeNothing)
{
    ExpectEachRefused({"POW 40", "POW -61", "POW:STAR 21DBM", "POW:CENT 20.5", "POW:SPAN -1", "POW:SPAN 81DB"},
                      "-222,\"Data out of range\"", "POW?;:POW:STAR?;STOP?");
}

TEST_F(PowerCommands, CenterAndSpanKeepTheOtherOne)
{
    ExpectAnswers({
        {"POW:STAR -20;STOP 10;SPAN 10;STAR?;STOP?", "-10;0"},
        {"POW:STAR -20;STOP 10;CENT 0;STAR?;STOP?", "-15;15"},
        {"POW:STAR -20;STOP 10;SPAN 0;STAR?;STOP?", "-5;-5"},
    });
}

TEST_F(PowerCommands, ModesAndTheFixedStates)
{
    struct Case {
        const char* message;
        const char* error;
    } cases[] = {
        {"POW:MODE CW", "-108,\"Parameter not allowed\""},
        {"POW:ALC OFF", "-224,\"Illegal parameter value\""},
        {"POW:ALC 0", "-224,\"Illegal parameter value\""},
        {"POW:ALC ON", "+0,\"No error\""},
        {"POW:ALC 1", "+0,\"No error\""},
        {"POW:ALC", "+0,\"No error\""},
        {"POW:ATT 10", "-113,\"Undefined header\""},
        {"POW:ATT:AUTO ON", "-113,\"Undefined header\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Send(std::string(c.message) + "\n");
        EXPECT_EQ(FirstError(), std::string(c.error) + "\n");
    }
    EXPECT_EQ(Query("POW:MODE?;ALC?;ATT?;ATT:AUTO?;:POW:ATT:MODE?\n"), "FIXed;on;0;off;DISTortion\n");
    EXPECT_EQ(Query("POW:MODE SWE;MODE?;MODE FIX;MODE?\n"), "SWEep;FIXed\n");
}

TEST_F(PowerCommands, OutputModeTravelsInTheRfOutputParameter)
{
    const struct {
        const char* keyword;
        double mode;
        const char* answer;
    } cases[] = {{"VSWR", 3, "VSWR"}, {"OPT", 4, "OPTimal"}, {"SAV", 5, "SAVing"}, {"DIST", 2, "DISTortion"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        sim->ClearRecord();
        EXPECT_EQ(Query(std::string("POW:ATT:MODE ") + c.keyword + ";MODE?\n"), std::string(c.answer) + "\n");
        const auto sent = Sent(P_RF_OUT2);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].RequestValues().at(1), c.mode);
    }
}

TEST_F(PowerCommands, PowerListThatDoesNotFitTheFrequencySweepIsReportedUnsent)
{
    Query("FREQ:MODE SWE;MODE?\n");
    sim->ClearRecord();
    Send("POW:MODE LIST\n");
    EXPECT_EQ(Query("POW:MODE?;:SYST:ERR?\n"), "FIXed;-226,\"Lists not same length\"\n");
    EXPECT_TRUE(Sent(P_RF_OUT_LIST2).empty());
}

TEST_F(PowerCommands, SweepStepFollowsTheDirectionAndThePoints)
{
    CGenerator& gen = Gen();
    GeneratorSettings& s = gen.Settings();
    s.powerMode = SettingMode::kSweep;
    s.startPower = 10;
    s.stopPower = -20;
    s.powerStep = 0.06;  // left over from an upward sweep: sent downward
    EXPECT_EQ(gen.CommitPower(), QX_NO_ERROR);
    const auto sent = Sent(P_RF_OUT2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NEAR(sent[0].RequestValues().at(6), -0.06, 1e-4);
    EXPECT_EQ(Query("POW:STAR?;STOP?\n"), "10;-20\n");

    s.points = 1;
    EXPECT_EQ(gen.SetPowerParameter(0, PowerQuantity::kPoints), QX_NO_ERROR);
    EXPECT_EQ(s.powerStep, 0);
}

TEST_F(PowerCommands, AnswersAreInWattsWithThePowerUnitW)
{
    // The unit command comes with the unit handler; the unit is set in the model here.
    Gen().Settings().powerUnit = 1;
    EXPECT_EQ(Query("POW -30;POW?\n"), "1e-06\n");
    EXPECT_EQ(Query("POW:STAR -20;STOP 10;STAR?;SPAN?\n"), "1e-05;1\n");
    EXPECT_EQ(Gen().ConvertPower(0), 0.001);
    Gen().Settings().powerUnit = 0;
    EXPECT_EQ(Query("POW?\n"), "-30\n");
}
