// Power levels in watts (W, MW, UW, NW) as well as dBm, and the unit of a power given without
// one: dBm in the instrument's answer form, the UNIT:POWer unit in the standard form. What
// travels to the instrument is always dBm.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

using Values = std::vector<double>;

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();  // -222, nothing sent

class PowerUnits : public GeneratorCommands {
protected:
    void UseForm(ViAttrState form) { ASSERT_EQ(viSetAttribute(vi, QRG_ATTR_ANSWERS, form), VI_SUCCESS); }

    // Sets the CW power with command: the dBm sent to the instrument, or kRefused after
    // checking that the command gave -222, sent nothing and left the power as it was.
    double CwPowerSent(const std::string& command)
    {
        const std::string before = Query("POW?\n");
        sim->ClearRecord();
        const std::string error = Do(command);
        const Values sent = LastSet(P_RF_OUT2);
        if (error == kOutOfRange && sent.empty() && Query("POW?\n") == before)
            return kRefused;
        EXPECT_EQ(error, kNoError) << command;
        return sent.size() > 4 ? sent[4] : -1000;
    }
    static void ExpectSent(double sent, double dbm, const std::string& command)
    {
        if (std::isnan(dbm))
            EXPECT_TRUE(std::isnan(sent)) << command << " sent " << sent;
        else
            EXPECT_NEAR(sent, dbm, 1e-4) << command;
    }
};

// A power with its unit means the same in either answer form and either UNIT:POWer.
TEST_F(PowerUnits, APowerWithItsUnitTravelsInDbmInEitherForm)
{
    const struct {
        const char* command;
        double dbm;
    } cases[] = {
        {"POW 1MW", 0},          {"POW 0.001W", 0},   {"POW 10UW", -20},     {"POW 1NW", -60},
        {"POW 100mw", 20},       {"POW 2 MW", 3.0103},  {"POW 1E-7W", -40},    {"POW -10DBM", -10},
        {"POW 0W", kRefused},    {"POW -1MW", kRefused},  {"POW 0NW", kRefused},
        {"POW 1W", kRefused},    // 30 dBm, above the range
        {"POW 0.5NW", kRefused},  // -63 dBm, below it
    };
    for (const ViAttrState form : {QRG_ANSWERS_INSTRUMENT, QRG_ANSWERS_STANDARD}) {
        UseForm(form);
        for (const char* unit : {"DBM", "W"}) {
            EXPECT_EQ(Do(std::string("UNIT:POW ") + unit), kNoError);
            for (const auto& c : cases) {
                const std::string trace = std::string(c.command) + " (form " + std::to_string(form) + ", " + unit + ")";
                ExpectSent(CwPowerSent(c.command), c.dbm, trace);
            }
        }
    }
}

TEST_F(PowerUnits, APowerWithoutAUnitIsInDbmExceptInTheStandardFormWithUnitW)
{
    const struct {
        ViAttrState form;
        const char* unit;
        const char* command;
        double dbm;
        const char* answer;  // POW? afterwards, in the unit
    } cases[] = {
        {QRG_ANSWERS_INSTRUMENT, "DBM", "POW -30", -30, "-30"},
        {QRG_ANSWERS_INSTRUMENT, "W", "POW -30", -30, "1e-06"},
        {QRG_ANSWERS_INSTRUMENT, "W", "POW 1e-6", 0, "0.001"},  // 1e-6 dBm, on the 0.01 dB grid
        {QRG_ANSWERS_STANDARD, "DBM", "POW -30", -30, "-30"},
        {QRG_ANSWERS_STANDARD, "W", "POW 1e-6", -30, "1e-06"},
        {QRG_ANSWERS_STANDARD, "W", "POW 0.01", 10, "0.01"},
        {QRG_ANSWERS_STANDARD, "W", "POW -30DBM", -30, "1e-06"},
        {QRG_ANSWERS_STANDARD, "W", "POW MAX", 20, "0.1"},
        {QRG_ANSWERS_STANDARD, "W", "POW -30", kRefused, "0.1"},
        {QRG_ANSWERS_STANDARD, "W", "POW 0", kRefused, "0.1"},
    };
    for (const auto& c : cases) {
        const std::string trace = std::string(c.command) + " (form " + std::to_string(c.form) + ", " + c.unit + ")";
        UseForm(c.form);
        EXPECT_EQ(Do(std::string("UNIT:POW ") + c.unit), kNoError);
        ExpectSent(CwPowerSent(c.command), c.dbm, trace);
        EXPECT_EQ(Query("POW?\n"), std::string(c.answer) + "\n") << trace;
    }
}

TEST_F(PowerUnits, SweepLimitsAndTheListTakeWattsAndTheSpanStaysInDb)
{
    UseForm(QRG_ANSWERS_STANDARD);
    ExpectAnswers({
        {"UNIT:POW W;:POW:STAR 10UW;STOP 10MW;:UNIT:POW DBM;:POW:STAR?;STOP?", "-20;10"},
        {"POW:CENT 1MW;CENT?;SPAN?", "0;30"},
        {"UNIT:POW W;:POW:SPAN 10;:UNIT:POW DBM;:POW:SPAN?", "10"},  // dB, not watts
    });
    Send("POW:SPAN 1MW\n");
    EXPECT_EQ(FirstError(), "-131,\"Invalid suffix\"\n");

    Gen().Settings().powerMode = SettingMode::kList;
    for (const ViAttrState form : {QRG_ANSWERS_INSTRUMENT, QRG_ANSWERS_STANDARD}) {
        UseForm(form);
        sim->ClearRecord();
        // With UNIT:POW W, the -5 without a unit is dBm only in the instrument's form.
        const std::string list = form == QRG_ANSWERS_STANDARD ? "1MW,10UW,3.16227766E-4,-5DBM" : "1MW,10UW,-5,-5DBM";
        EXPECT_EQ(Do("UNIT:POW W;:LIST:POW " + list), kNoError) << form;
        const auto sent = Sent(P_RF_OUT_LIST2);
        ASSERT_EQ(sent.size(), 1u);
        const Values values = sent[0].RequestValues();
        ASSERT_EQ(values.size(), 10u);
        ExpectSent(values[6], 0, list);
        ExpectSent(values[7], -20, list);
        ExpectSent(values[8], -5, list);
        ExpectSent(values[9], -5, list);
    }
    ExpectEachRefused({"LIST:POW 1MW,0W", "LIST:POW -1UW", "LIST:POW -5"}, "-222,\"Data out of range\"",
                      "LIST:POW:POIN?");
}

}  // namespace
