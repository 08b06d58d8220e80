// No failure is reported as success: values the instrument refuses, lists it cannot hold, mode
// changes that send nothing, resets and rounds that fail all reach the error queue, on the
// simulated generator (lists of at most 2500 entries).
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/gen/GeneratorCommands.h"
#include "tests/support/Patience.h"

namespace {

class FailureReports : public GeneratorCommands {};

// "first,first+step,..." with n numbers.
std::string NumberList(std::size_t n, double first, double step)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += (i == 0 ? "" : ",") + std::to_string(first + step * static_cast<double>(i));
    return text;
}

}  // namespace

TEST_F(FailureReports, AValueTheInstrumentRefusesIsReportedAsDataOutOfRange)
{
    const struct {
        const char* command;
        std::uint16_t parameter;
    } cases[] = {
        {"FREQ 2GHZ", P_FREQUENCY},
        {"POW -10", P_RF_OUT2},
        {"POW:MODE SWE", P_RF_OUT2},
        {"POW:ATT:MODE VSWR", P_RF_OUT2},
        {"OUTP ON", P_RF_OUT2},
        {"PHAS 10", P_PHASE},
        {"SWE:DWEL 1MS", P_INTERVAL},
        {"ROSC:EXT:FREQ 100MHZ", P_EXT_REF_GEN},
        {"TRIG:SOUR EXT", P_SYNC_IN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        sim->InjectFault(StatusFault(c.parameter, StatusWord(QX_PARAMETER_INCORRECT)));
        EXPECT_EQ(Do(c.command), kOutOfRange);
        EXPECT_EQ(Query("*ESR?\n"), "16\n");  // an execution error
    }
}

// Chunks that would pass the 2500 entries the instrument holds are refused: the transfer ends at
// the first refused one, and the list is what the instrument holds, the earlier chunks.
TEST_F(FailureReports, AListLongerThanTheInstrumentHoldsIsReportedAndCutToWhatItTook)
{
    EXPECT_EQ(Do("FREQ:MODE LIST"), kNoError);
    sim->ClearRecord();
    EXPECT_EQ(Do("LIST:FREQ " + NumberList(3000, 1e9, 1e6)), kOutOfRange);
    EXPECT_EQ(Sent(P_FREQUENCY_LIST2).size(), 16u);  // 15 of 165 entries taken, the 16th refused
    EXPECT_EQ(Query("LIST:FREQ:POIN?\n"), "2475\n");

    EXPECT_EQ(Do("FREQ:MODE CW;:POW:MODE LIST"), kNoError);
    sim->ClearRecord();
    EXPECT_EQ(Do("LIST:POW " + NumberList(2600, -50, 0.01)), kOutOfRange);
    EXPECT_EQ(Sent(P_RF_OUT_LIST2).size(), 11u);  // 10 of 245 entries taken
    EXPECT_EQ(Query("LIST:POW:POIN?\n"), "2450\n");
}

// When the instrument refuses the first chunk it keeps the list it had, and so does the model.
TEST_F(FailureReports, AListRefusedFromItsFirstChunkLeavesThePreviousList)
{
    EXPECT_EQ(Do("FREQ:MODE LIST;:LIST:FREQ 1GHZ,2GHZ,3GHZ"), kNoError);
    sim->InjectFault(StatusFault(P_FREQUENCY_LIST2, StatusWord(QX_PARAMETER_INCORRECT)));
    EXPECT_EQ(Do("LIST:FREQ 4GHZ,5GHZ"), kOutOfRange);
    EXPECT_EQ(Query("LIST:FREQ:POIN?\n"), "3\n");
    EXPECT_EQ(Gen().Lists().frequency, (std::vector<double>{1e9, 2e9, 3e9}));
}

// Every failure reaches the error queue: one whose number has no row of its own as -300 with the
// status named (or its number, when it has no name); statuses with a row keep their row; what is
// no failure and has no row (a correction, an ignored value, a warning) stays silent.
TEST_F(FailureReports, AFailureWithoutAnErrorNumberIsReportedAsDeviceSpecificWithItsStatus)
{
    const struct {
        std::int32_t status;
        const char* error;
    } cases[] = {
        {QX_UNKNOWN_COMMAND, "-300,\"Device-specific error;QX_UNKNOWN_COMMAND\"\n"},
        {QX_NO_PARAMETERS, "-300,\"Device-specific error;QX_NO_PARAMETERS\"\n"},
        {-999, "-300,\"Device-specific error;-999\"\n"},
        {SE_CANT_EXTRACT_MEMORY, "-300,\"Device-specific error;SE_CANT_EXTRACT_MEMORY\"\n"},
        {QX_CRITICAL_ERROR, "-300,\"Device-specific error\"\n"},
        {QX_UNKNOWN_PARAMETER, kNotAllowed},
        {QX_TIMEOUT, "103,\"Measurement timeout\"\n"},
        {QX_PARAMETER_CORRECTED, kNoError},
        {QX_PARAMETER_IGNORED, kNoError},
        {QX_NO_SIGNAL_WARNING, kNoError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        sim->InjectFault(StatusFault(P_FREQUENCY, StatusWord(c.status)));
        EXPECT_EQ(Do("FREQ 3GHZ"), c.error);
        EXPECT_EQ(Query("SYST:ERR?\n"), kNoError);
    }
}

// A bus trigger sends the power settings after a frequency the instrument only corrected or
// ignored; a frequency result that is reported, a warning with an error number as much as a
// failure, leaves the power unsent.
TEST_F(FailureReports, ABusTriggerSendsThePowerOnlyAfterAFrequencyWithNothingToReport)
{
    const struct {
        std::int32_t status;
        const char* error;
        std::size_t powers;
    } cases[] = {
        {QX_PARAMETER_CORRECTED, kNoError, 1},
        {QX_PARAMETER_IGNORED, kNoError, 1},
        {QX_TIMEOUT, "103,\"Measurement timeout\"\n", 0},
        {QX_UNLEVEL, "106,\"Source power unlevel\"\n", 0},
        {QX_NOT_FINISH, "121,\"Operation not complete\"\n", 0},
        {QX_UNKNOWN_COMMAND, "-300,\"Device-specific error;QX_UNKNOWN_COMMAND\"\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        sim->ClearRecord();
        sim->InjectFault(StatusFault(P_FREQUENCY, StatusWord(c.status)));
        EXPECT_EQ(Do("TRIG"), c.error);
        EXPECT_EQ(Sent(P_FREQUENCY).size(), 1u);
        EXPECT_EQ(Sent(P_RF_OUT2).size(), c.powers);
    }
}

// *OPC? answers as ever; SYSTem:ERRor? then tells what ended the rounds.
TEST_F(FailureReports, ARoundThatFailsIsReportedOnceItHasEnded)
{
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10000), VI_SUCCESS);
    EXPECT_EQ(Do("TRIG:SOUR IMM"), kNoError);  // a round has 1000 ms to answer
    const struct {
        const char* fault;
        const char* error;
    } cases[] = {
        {"QX_RUN:noanswer:times=1", "206,\"Read timeout\""},
        {"QX_RUN:status=QX_LO1_NO_PLL:times=1", "307,\"LO1 no PLL\""},
        {"QX_RUN:status=QX_UNKNOWN_COMMAND:times=1", "-300,\"Device-specific error;QX_UNKNOWN_COMMAND\""},
        {"QX_RUN:drop:times=1", "226,\"Connection lost\""},  // last: the link is gone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        sim->InjectFault(Fault(c.fault));
        EXPECT_EQ(Query("INIT;*OPC?;:SYST:ERR?;ERR?\n"), "+1;" + std::string(c.error) + ";" + kNoError);
    }
    // Without *OPC?, the next message finds it reported (the link is gone: rounds fail at once).
    Send("INIT\n");
    EXPECT_TRUE(Eventually([&] { return Query("SYST:ERR:COUN?\n") == "1\n"; }));
    EXPECT_EQ(Query("SYST:ERR?\n"), "226,\"Connection lost\"\n");
}

// Rounds that the library ends itself (an abort, a setting that halts them) are no failure.
TEST_F(FailureReports, RoundsEndedByTheLibraryReportNothing)
{
    EXPECT_EQ(Do("TRIG:SOUR EXT"), kNoError);  // a round waits for its trigger without limit
    for (const char* end : {"ABOR", "FREQ 1GHZ", "PHAS 5"}) {
        SCOPED_TRACE(end);
        Send("INIT\n");
        ASSERT_TRUE(sim->WaitUntilArmed(kSessionPatienceMs));
        EXPECT_EQ(Query(std::string(end) + ";*OPC?;:SYST:ERR:COUN?\n"), "+1;0\n");
    }
}

// A link lost while rounds run is reported by what found it lost, and no round is started on it
// again to report it once more.
TEST_F(FailureReports, NoRoundRestartsOnALostLink)
{
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10000), VI_SUCCESS);
    EXPECT_EQ(Do("TRIG:SOUR IMM;:FREQ:MODE SWE;:INIT:CONT ON"), kNoError);
    CRunThread* rounds = Gen().RunThread();
    ASSERT_NE(rounds, nullptr);
    ASSERT_TRUE(rounds->IsRunning());

    // Lost in the set's own exchange: the set reports it, and the rounds stay halted.
    sim->InjectFault(Fault("QX_SET/P_RF_OUT2:drop:times=1"));
    Send("POW -10\n");
    EXPECT_EQ(Query("*OPC?;:SYST:ERR?;ERR?\n"), "+1;226,\"Connection lost\";" + std::string(kNoError));
    EXPECT_FALSE(rounds->IsRunning());
}

TEST_F(FailureReports, ALinkLostInARoundIsReportedByTheRoundAndTheNextSetOnly)
{
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10000), VI_SUCCESS);
    EXPECT_EQ(Do("TRIG:SOUR IMM;:FREQ:MODE SWE"), kNoError);
    sim->InjectFault(Fault("QX_RUN:drop:times=1"));
    EXPECT_EQ(Query("INIT:CONT ON;*OPC?;:SYST:ERR?\n"), "+1;226,\"Connection lost\"\n");

    // The set finds the link lost too; the rounds it would resume are not started.
    Send("POW -10\n");
    EXPECT_EQ(Query("*OPC?;:SYST:ERR?;ERR?\n"), "+1;226,\"Connection lost\";" + std::string(kNoError));
    EXPECT_FALSE(Gen().RunThread()->IsRunning());
}
