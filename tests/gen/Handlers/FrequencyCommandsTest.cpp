// The frequency commands and the frequency model on the simulated generator (10 MHz to 40 GHz,
// 1 to 10001 points): the SCPI answers and the P_FREQUENCY packets the instrument received.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

constexpr std::uint8_t kWholeHertzWide = 0x60;    // 6-byte values, scale 0
constexpr std::uint8_t kWholeHertzNarrow = 0x40;  // 4-byte values, scale 0

class FrequencyCommands : public GeneratorCommands {
protected:
    std::vector<qxsim::ExchangeEntry> Sent(std::uint16_t parameter = P_FREQUENCY) const
    {
        return GeneratorCommands::Sent(parameter);
    }
};

}  // namespace

TEST_F(FrequencyCommands, CwFrequencyIsSentInWholeHertzAndAnsweredFromTheModel)
{
    struct Case {
        const char* command;
        double sent;
        const char* answer;
    } cases[] = {
        {"FREQ 1.5GHZ", 1.5e9, "1.5e+09"},
        {"FREQ 12.3456789MHZ", 12345678, "12345678"},
        {"SOUR:FREQ:CW 20000000.9", 20000000, "2e+07"},
        {"FREQ:FIX MAX", 40e9, "4e+10"},
        {"FREQ MIN", 10e6, "1e+07"},
        {"FREQ DEF", 10e6, "1e+07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        sim->ClearRecord();
        EXPECT_EQ(Query(std::string(c.command) + ";FREQ?\n"), std::string(c.answer) + "\n");
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].RequestValues(), std::vector<double>{c.sent});
        EXPECT_EQ(FormatByte(sent[0]), kWholeHertzWide);
        EXPECT_EQ(sent[0].Status(), QX_NO_ERROR);
    }
}

TEST_F(FrequencyCommands, ModelClampsTheCwFrequencyToTheRangeBeforeSendingIt)
{
    const struct {
        double stored, sent;
    } cases[] = {{50e9, 40e9}, {5e6, 10e6}, {-3e9, 10e6}, {123456789.99, 123456789}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        sim->ClearRecord();
        Gen().Settings().cwFrequency = c.stored;
        EXPECT_EQ(Gen().ApplyCwFrequency(), QX_NO_ERROR);
        EXPECT_EQ(Gen().Settings().cwFrequency, c.sent);
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0].RequestValues(), std::vector<double>{c.sent});
    }
}

TEST_F(FrequencyCommands, KeywordsStandForWhatTheQueryWithTheKeywordAnswers)
{
    ExpectAnswers({
        {"FREQ? MIN", "1e+07"},
        {"FREQ? MAX", "4e+10"},
        {"FREQ? DEF", "1e+07"},
        {"FREQ:STAR? DEF", "1e+07"},
        {"FREQ:STOP? DEF", "4e+10"},
        {"FREQ:CENT? DEF", "2.0005e+10"},
        {"FREQ:CENT? MAX", "4e+10"},
        {"FREQ:SPAN? MIN", "0"},
        {"FREQ:SPAN? MAX", "3.999e+10"},
        {"FREQ:SPAN? DEF", "3.999e+10"},
        {"FREQ:STAR MAX;STAR?", "4e+10"},
        {"FREQ:STOP MIN;STOP?", "1e+07"},
        {"FREQ:STOP DEF;STOP?", "4e+10"},
        {"FREQ:SPAN MIN;SPAN?", "0"},
    });
}

TEST_F(FrequencyCommands, NumbersOutsideTheRangeAreRefusedAndChangeNothing)
{
    ExpectEachRefused({"FREQ 50GHZ", "FREQ 1HZ", "FREQ:STAR 41GHZ", "FREQ:STOP 9.9MHZ", "FREQ:CENT 9MHZ",
                       "FREQ:SPAN -1", "FREQ:SPAN 39.991GHZ"},
                      "-222,\"Data out of range\"", "FREQ?;:FREQ:STAR?;STOP?");
}

TEST_F(FrequencyCommands, CenterAndSpanKeepTheCenterAndShrinkTheSpanToFitTheRange)
{
    // Each from the full range; the answers are start and stop.
    ExpectAnswers({
        {"FREQ:STAR MIN;STOP MAX;STAR 950MHZ;STOP 1050MHZ;SPAN 10GHZ;STAR?;STOP?", "1e+07;1.99e+09"},
        {"FREQ:STAR MIN;STOP MAX;SPAN 2GHZ;CENT 39.5GHZ;STAR?;STOP?", "3.9e+10;4e+10"},
        {"FREQ:STAR MIN;STOP MAX;CENT 1GHZ;SPAN MAX;STAR?;STOP?", "1e+07;1.99e+09"},
        {"FREQ:STAR MIN;STOP MAX;CENT MIN;STAR?;STOP?", "1e+07;1e+07"},
        {"FREQ:STAR 1GHZ;STOP 3GHZ;SPAN 0;STAR?;STOP?", "2e+09;2e+09"},
        {"FREQ:STAR 1GHZ;STOP 3GHZ;CENT 3GHZ;STAR?;STOP?", "2e+09;4e+09"},
    });
    // In FIXed mode the sweep quantities are only stored.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FrequencyCommands, ModeIsStoredAndAnsweredByItsKeyword)
{
    EXPECT_EQ(Query("FREQ:MODE?\n"), "FIXed\n");
    EXPECT_EQ(Query("FREQ:MODE SWE;MODE?\n"), "SWEep\n");
    EXPECT_EQ(Query("FREQ:MODE LIST;MODE?\n"), "LIST\n");
    EXPECT_EQ(Query("FREQ:MODE CW;MODE?\n"), "FIXed\n");
    EXPECT_EQ(Query("SYST:ERR?\n"), "+0,\"No error\"\n");
}

TEST(FrequencySweep, EachFormTheInstrumentTakesCarriesTheSweepUpAndDown)
{
    struct Form {
        const char* what;
        bool four, wide, narrow;
        std::uint8_t format;
        std::size_t values;
    } forms[] = {
        {"four values", true, true, true, kWholeHertzWide, 4},
        {"three wide values", false, true, true, kWholeHertzWide, 3},
        {"three narrow values", false, false, true, kWholeHertzNarrow, 3},
    };
    struct Direction {
        const char* ends;
        std::vector<double> entered;  // start, points, step, stop sent on entering sweep mode
        const char* change;
        std::vector<double> updated;  // ... and after the change in sweep mode
    } directions[] = {
        {"FREQ:STAR 1GHZ;STOP 2GHZ", {1e9, 501, 2e6, 2e9}, "FREQ:STAR 1.5GHZ", {1.5e9, 501, 1e6, 2e9}},
        {"FREQ:STAR 2GHZ;STOP 1GHZ", {2e9, 501, -2e6, 1e9}, "FREQ:STOP 1.5GHZ", {2e9, 501, -1e6, 1.5e9}},
    };
    for (const Form& form : forms) {
        for (const Direction& d : directions) {
            SCOPED_TRACE(std::string(form.what) + ", " + d.ends);
            qxsim::SimPersonality personality;
            personality.freqMax = 3e9;  // within the narrow form's 4-byte values
            personality.sweepFourValue = form.four;
            personality.sweepThreeWide = form.wide;
            personality.sweepThreeNarrow = form.narrow;
            SimulatedSession s(personality);
            ASSERT_EQ(s.openStatus, VI_SUCCESS);
            EXPECT_EQ(s.Query(std::string(d.ends) + ";MODE?\n"), "FIXed\n");
            s.sim.ClearRecord();

            EXPECT_EQ(s.Query("FREQ:MODE SWE;MODE?\n"), "SWEep\n");
            // The step travelled signed and came back signed.
            EXPECT_EQ(s.Generator().Settings().frequencyStep, d.entered[2]);
            EXPECT_EQ(s.Query(std::string(d.change) + ";:SYST:ERR?\n"), "+0,\"No error\"\n");
            const auto sent = s.Requests(QX_SET, P_FREQUENCY);
            ASSERT_EQ(sent.size(), 2u);
            const std::vector<double> expected[] = {d.entered, d.updated};
            for (std::size_t i = 0; i < 2; ++i) {
                std::vector<double> values = expected[i];
                values.resize(form.values);
                EXPECT_EQ(sent[i].RequestValues(), values) << "exchange " << i;
                EXPECT_EQ(FormatByte(sent[i]), form.format);
                EXPECT_EQ(sent[i].Status(), QX_NO_ERROR);  // taken, not ignored
            }
        }
    }
}

TEST(FrequencySweep, CorrectedSweepPutsTheInstrumentsValuesIntoTheModel)
{
    // An instrument with a 1 MHz grid corrects a start between two grid points.
    qxsim::SimPersonality personality;
    personality.freqResolution = 1e6;
    SimulatedSession s(personality);
    ASSERT_EQ(s.openStatus, VI_SUCCESS);
    s.Query("FREQ:MODE SWE;MODE?\n");
    s.sim.ClearRecord();

    EXPECT_EQ(s.Query("FREQ:STAR 1.2344GHZ;STAR?\n"), "1.234e+09\n");
    const auto sent = s.Requests(QX_SET, P_FREQUENCY);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Status(), QX_PARAMETER_CORRECTED);
    const std::vector<double> answer = sent[0].AnswerValues();
    ASSERT_EQ(answer.size(), 4u);
    const GeneratorSettings& settings = s.Generator().Settings();
    EXPECT_EQ(settings.startFrequency, answer[0]);
    EXPECT_EQ(settings.points, answer[1]);
    EXPECT_EQ(settings.frequencyStep, answer[2]);
    EXPECT_EQ(settings.stopFrequency, answer[0] + answer[2] * (answer[1] - 1));
    EXPECT_EQ(s.Query("SYST:ERR?\n"), "+0,\"No error\"\n");  // a correction is no error
}

TEST_F(FrequencyCommands, StepSetsThePointsOrIsRefusedBeforeAnythingChanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double step;
        std::int32_t result;
        std::uint32_t points;  // afterwards
    } cases[] = {
        {3e6, 0, 334},    // trunc(333.33 + 1.5)
        {2e6, 0, 501},
        {1e9, 0, 2},
        {1e12, 0, 1},     // coarser than the span: one point
        {0, -222, 501},
        {1e-9, -222, 501},  // more points than the instrument takes
        {99990, -222, 501},  // 10002.5 points
        {-1e6, -222, 501},  // away from the stop
        {nan, -222, 501},
        {inf, -222, 501},
        {-inf, -222, 501},
    };
    Query("FREQ:STAR 1GHZ;STOP 2GHZ;STAR?\n");
    CGenerator& gen = Gen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        gen.Settings().points = 501;
        gen.Settings().frequencyStep = 2e6;
        EXPECT_EQ(gen.SetFrequencyParameter(c.step, FrequencyQuantity::kStep), c.result);
        EXPECT_EQ(gen.Settings().points, c.points);
        EXPECT_EQ(gen.Settings().frequencyStep, c.result == 0 ? c.step : 2e6);
    }
    EXPECT_TRUE(Sent().empty());  // FIXed mode
}

TEST_F(FrequencyCommands, FewerThanTwoPointsMeanNoStepAndASweepOfOnePoint)
{
    Query("FREQ:STAR 1GHZ;STOP 2GHZ;MODE SWE;MODE?\n");
    CGenerator& gen = Gen();
    for (double points : {1.0, 0.0}) {
        SCOPED_TRACE(points);
        sim->ClearRecord();
        EXPECT_EQ(gen.SetFrequencyParameter(points, FrequencyQuantity::kPoints), 0);
        EXPECT_EQ(gen.Settings().frequencyStep, 0);
        EXPECT_EQ(gen.SendFrequencySweep(), QX_NO_ERROR);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 2u);  // the update, then the sweep as sent on entering sweep mode
        for (const auto& e : sent)
            EXPECT_EQ(e.RequestValues(), std::vector<double>{1e9});
        EXPECT_EQ(gen.Settings().stopFrequency, 2e9);
    }
}

TEST_F(FrequencyCommands, LogarithmicSweepSendsItsPointsAsTheFrequencyList)
{
    CGenerator& gen = Gen();
    gen.Settings().spacing = Spacing::kLogarithmic;
    gen.Settings().points = 3;
    EXPECT_EQ(Query("FREQ:STAR 1GHZ;STOP 4GHZ;MODE SWE;MODE?\n"), "SWEep\n");
    auto lists = Sent(P_FREQUENCY_LIST2);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].RequestValues(), (std::vector<double>{0, 3, 1e9, 2e9, 4e9}));
    EXPECT_EQ(gen.Lists().frequency, (std::vector<double>{1e9, 2e9, 4e9}));

    // A change in sweep mode sends the list again.
    sim->ClearRecord();
    EXPECT_EQ(Query("FREQ:STAR 0.5GHZ;STAR?\n"), "5e+08\n");
    lists = Sent(P_FREQUENCY_LIST2);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].RequestValues(), (std::vector<double>{0, 3, 0.5e9, 1414213562, 4e9}));
    EXPECT_TRUE(Sent().empty());

    // One point: no list to send.
    sim->ClearRecord();
    gen.Settings().points = 1;
    gen.BuildLogSweepList();
    EXPECT_TRUE(gen.Lists().frequency.empty());
    EXPECT_EQ(gen.SendList(CGenerator::kFrequencyList), 0);
    EXPECT_TRUE(SimulatedSessionRequests(*sim, QX_SET).empty());
}

TEST_F(FrequencyCommands, ListModeThatDoesNotFitThePowerSweepIsRefusedWithNothingSent)
{
    Query("POW:MODE SWE;MODE?\n");
    sim->ClearRecord();
    Send("FREQ:MODE LIST\n");
    EXPECT_EQ(Query("SYST:ERR?\n"), "-226,\"Lists not same length\"\n");
    EXPECT_EQ(Query("FREQ:MODE?\n"), "FIXed\n");  // the instrument still works in CW
    EXPECT_TRUE(Sent(P_FREQUENCY_LIST2).empty());

    // With the power mode FIXed the list is sent.
    Query("POW:MODE FIX;:FREQ:MODE LIST;MODE?\n");
    const auto lists = Sent(P_FREQUENCY_LIST2);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].RequestValues(), (std::vector<double>{0, 1, 20e9}));
}
