// Sweep points, spacing and step through the VISA functions, against the simulated generator's
// record (its points run from 1 to 10001).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/GeneratorCommands.h"

namespace {

using Values = std::vector<double>;

}  // namespace

using SweepCommands = GeneratorCommands;

TEST_F(SweepCommands, PointsWithinTheLimitsOrTheirKeywords)
{
    ExpectAnswers({{"SWE:POIN?;POIN? MIN;POIN? MAX;POIN? DEF", "501;1;10001;10001"},
                   {"SWE:POIN MIN;POIN?", "1"},
                   {"SWE:POIN DEF;POIN?", "10001"},
                   {"SWE:POIN 7;POIN?", "7"},
                   {"SWE:POIN MAX;POIN?", "10001"}});
    ExpectEachRefused({"SWE:POIN 0", "SWE:POIN 10002", "SWE:POIN -5"}, "-222,\"Data out of range\"", "SWE:POIN?");
}

TEST_F(SweepCommands, PointsSetBothStepsAndResendTheSweep)
{
    ExpectAnswers({{"FREQ:STAR 1GHZ;STOP 2GHZ;MODE SWE;:POW:STAR -20;STOP 10;:FREQ:MODE?", "SWEep"}});
    sim->ClearRecord();
    ExpectAnswers({{"SWE:POIN 101;STEP?", "1e+07"}});
    EXPECT_DOUBLE_EQ(Gen().Settings().powerStep, 0.3);
    const auto sweeps = Sent(P_FREQUENCY);
    ASSERT_EQ(sweeps.size(), 1u);
    EXPECT_EQ(sweeps[0].RequestValues(), (Values{1e9, 101, 1e7, 2e9}));
}

TEST_F(SweepCommands, StepSetsThePoints)
{
    ExpectAnswers({{"FREQ:STAR 1GHZ;STOP 2GHZ;:SWE:STEP 3000000;POIN?;STEP?", "334;3e+06"}});
    ExpectEachRefused({"SWE:STEP 0", "SWE:STEP 1E-9"}, "-222,\"Data out of range\"", "SWE:POIN?;STEP?");
    ExpectEachRefused({"SWE:STEP MIN", "SWE:STEP MAX", "SWE:STEP DEF"}, "-224,\"Illegal parameter value\"",
                      "SWE:POIN?;STEP?");
    ExpectAnswers({{"SWE:STEP? MAX", "3e+06"}});  // the query answers the step
}

TEST_F(SweepCommands, LogarithmicSpacingSendsTheSweepPointsAsAList)
{
    ExpectAnswers({{"FREQ:STAR 1GHZ;STOP 4GHZ;MODE SWE;:SWE:POIN 3;SPAC?", "LINear"}});
    sim->ClearRecord();
    ExpectAnswers({{"SWE:SPAC LOG;SPAC?", "LOGarithmic"}, {"LIST:FREQ:POIN?", "3"}});
    const auto lists = Sent(P_FREQUENCY_LIST2);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].RequestValues(), (Values{0, 3, 1e9, 2e9, 4e9}));
    EXPECT_TRUE(Sent(P_FREQUENCY).empty());

    // Back to linear spacing: the linear sweep again.
    sim->ClearRecord();
    ExpectAnswers({{"SWE:SPAC LIN;SPAC?", "LINear"}});
    EXPECT_EQ(Sent(P_FREQUENCY).size(), 1u);
    EXPECT_TRUE(Sent(P_FREQUENCY_LIST2).empty());
}
