// A unit with a leading colon names its header from the root, as every SCPI program writes
// ";:" to start again there; a header the root does not know is still found beside the
// previous one.
#include <gtest/gtest.h>

#include "tests/gen/GeneratorCommands.h"

using LeadingColon = GeneratorCommands;

TEST_F(LeadingColon, NamesTheHeaderFromTheRootBeforeBesideThePreviousOne)
{
    ExpectAnswers({
        {"UNIT:POW W;:POW?", "1e-09"},        // the power (-60 dBm), not the unit
        {"UNIT:POW W;POW?", "W"},             // without the colon: beside UNIT
        {"UNIT:POW DBM;:UNIT:POW?;:POW?", "DBM;-60"},
        {"LIST:POW -10;:POW?", "-60"},        // not LIST:POW?, which has no answer
        {"POW:STAR -20;:POW:STAR?;:STAR?", "-20;-20"},
        // Headers only the previous one knows.
        {"FREQ:STAR 1GHZ;:STOP 2GHZ;:FREQ:STAR?;STOP?", "1e+09;2e+09"},
        {"TRIG:SOUR BUS;:SOUR?", "BUS"},      // the root's SOURce alone is no command
        {"SYST:ERR:COUN?;:NEXT?", "0;+0,\"No error\""},
    });
    EXPECT_EQ(Query("SYST:ERR?\n"), kNoError);
}
