// Numeric answers read back the value held: the fewest digits (in the style of "%g", at least
// its six of precision) that stand for it at the precision at which it is held. A value the
// instrument holds in a fixed-point field answers the shortest decimal that travels as the same
// field value; one held as a double answers the shortest text that reads back as that double.
// The simulated generator puts powers and phases on a 0.01 grid and takes times in whole ns.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ValueCodec.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

struct Readback {
    const char* setting;  // a message that sets the quantity
    const char* query;
    const char* answer;
};

class Readbacks : public GeneratorCommands {
protected:
    void ExpectReadbacks(std::initializer_list<Readback> cases)
    {
        for (const Readback& c : cases) {
            SCOPED_TRACE(c.setting);
            Send(std::string(c.setting) + "\n");
            EXPECT_EQ(Query(std::string(c.query) + "\n"), std::string(c.answer) + "\n");
        }
        EXPECT_EQ(Query("SYST:ERR:COUN?\n"), "0\n");
    }
};

double ReadBack(const std::string& answer)
{
    return std::strtod(answer.c_str(), nullptr);
}

}  // namespace

// Frequencies travel in whole hertz and are kept as doubles: every digit the value has.
TEST_F(Readbacks, FrequenciesAnswerEveryDigitOfTheValueHeld)
{
    ExpectReadbacks({
        {"FREQ 2.123456789GHZ", "FREQ?", "2123456789"},
        {"FREQ 12345678901", "FREQ?", "12345678901"},
        {"FREQ 2019999000", "FREQ?", "2.019999e+09"},
        {"FREQ 12.3456789MHZ", "FREQ?", "12345678"},
        {"FREQ 2GHZ", "FREQ?", "2e+09"},
        {"FREQ 1.5GHZ", "FREQ?", "1.5e+09"},
        {"FREQ:STAR 1000000001;STOP 2GHZ", "FREQ:CENT?;SPAN?", "1500000000.5;999999999"},
        {"SWE:POIN 4", "SWE:STEP?", "333333333"},
        {"FREQ:STAR 1GHZ", "SWE:STEP?", "333333333.3333333"},
        {"ROSC:EXT:FREQ 100MHZ", "ROSC:EXT:FREQ?", "1e+08"},
    });
    const GeneratorSettings& s = Gen().Settings();
    EXPECT_EQ(ReadBack(Query("FREQ?\n")), s.cwFrequency);
    EXPECT_EQ(ReadBack(Query("FREQ:CENT?\n")), s.startFrequency + (s.stopFrequency - s.startFrequency) / 2);
    EXPECT_EQ(ReadBack(Query("SWE:STEP?\n")), s.frequencyStep);
}

// Powers are held at 1/65536 dB: the decimal that travels as the same value, in dBm and in W
// (a power in W stands for the dBm it converts back to). Keyword answers follow the same rule.
TEST_F(Readbacks, PowersAnswerTheShortestDecimalOfTheFixedPointValue)
{
    ExpectReadbacks({
        {"POW -12.34", "POW?", "-12.34"},
        {"POW 7.77", "POW?", "7.77"},
        {"POW -0.01", "POW?", "-0.01"},
        {"POW:STAR -12.34;STOP 7.77", "POW:STAR?;STOP?;CENT?;SPAN?", "-12.34;7.77;-2.285;20.11"},
        {"UNIT:POW W;POW -30", "POW?", "1e-06"},
        {"POW -12.34", "POW?", "5.83446e-05"},
        {"POW -59.99", "POW?", "1.002304e-09"},
        {"POW -0.01", "POW?", "0.0009977"},
        {"POW 13.01", "POW?", "0.0199986"},
        {"POW MIN", "POW?;POW? MAX", "1e-09;0.1"},
    });
    const std::string answer = Query("UNIT:POW DBM;:POW 7.77;POW?\n");
    const double held = Gen().Settings().cwPower;
    EXPECT_NE(held, 7.77);  // 7.77 dBm is no multiple of 1/65536 dB
    EXPECT_EQ(FixedPointSteps(ReadBack(answer), 2), FixedPointSteps(held, 2));
}

// The phase travels with 16 fraction bits.
TEST_F(Readbacks, PhaseAnswersTheShortestDecimalOfTheFixedPointValue)
{
    ExpectReadbacks({
        {"PHAS 0.1", "PHAS?", "0.1"},
        {"PHAS 0.123456789", "PHAS?", "0.12"},
        {"PHAS -179.99", "PHAS?", "-179.99"},
        {"PHAS 45", "PHAS?", "45"},
    });
    EXPECT_EQ(Query("PHAS 0.1;PHAS?\n"), "0.1\n");
    EXPECT_NE(Gen().Settings().phase, 0.1);  // held as 6554/65536
}

// Dwell and pulse times are held in whole nanoseconds (the auxiliary trigger length in whole
// microseconds), also where the model adds them up (a pulse period is on time + off time).
TEST_F(Readbacks, TimesAnswerTheWholeUnitsTheyTravelIn)
{
    ExpectReadbacks({
        {"SWE:DWEL 12.3456789MS", "SWE:DWEL?;:LIST:DWEL?", "0.012345679;0.012345679"},
        {"LIST:DWEL 0.25", "SWE:DWEL?", "0.25"},
        {"LIST:DWEL 1.1", "SWE:DWEL?;:LIST:DWEL? MAX", "1.1;4"},
        {"PULM:INT:PWID 100NS;PER 300NS;:PULM:STAT ON", "PULM:INT:PER?;PWID?", "3e-07;1e-07"},
        {"PULM:INT:PWID 123.456789NS", "PULM:INT:PWID?", "1.23e-07"},
        {"PULM:STAT OFF;:PULM:INT:TRA:OFFT 1.23456789e-7,2e-7,7.0000001US",
         "PULM:INT:TRA:OFFT?", "1.23e-07,2e-07,7e-06"},
        {"PULM:INT:TRA:REP 3,1,2", "PULM:INT:TRA:REP?", "3,1,2"},
        {"TRIG:AUX:PULS:PER 123.4567NS", "TRIG:AUX:PULS:PER?", "1.23e-07"},
        {"TRIG:AUX:DUR 2.5US", "TRIG:AUX:DUR?", "2e-06"},
    });
}
