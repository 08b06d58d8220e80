// A set the instrument does not take leaves every quantity it touched as the instrument last
// confirmed it: after a refusal, a failure status without an error number of its own, no answer
// and a lost link, the query answers what it answered before and the failure is queued. Every
// case runs on a generator of its own, so that no setting of one case reaches the next.
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/gen/GeneratorCommands.h"
#include "tests/support/FastClock.h"

namespace {

struct FailureKind {
    const char* id;     // names the test
    const char* fault;  // the fault rule after the request it acts on
    const char* error;  // as SYSTem:ERRor? answers it
    bool noAnswer;      // waits out the link's limit (on the fast clock)
};

const FailureKind kKinds[] = {
    {"Refusal", "status=QX_PARAMETER_INCORRECT:times=1", "-222,\"Data out of range\"", false},
    {"FailureWithoutAnErrorNumber", "status=QX_UNKNOWN_COMMAND:times=1",
     "-300,\"Device-specific error;QX_UNKNOWN_COMMAND\"", false},
    {"NoAnswer", "noanswer:times=1", "206,\"Read timeout\"", true},
    {"LostLink", "drop:times=1", "226,\"Connection lost\"", false},
};

struct Setting {
    const char* setup;      // puts the generator where the set goes out; empty for none
    const char* set;
    const char* parameter;  // the parameter whose QX_SET fails
    const char* query;      // what the set touches, and what follows from it
};

const Setting kSettings[] = {
    {"", "FREQ 3GHZ", "P_FREQUENCY", "FREQ?"},
    {"FREQ:MODE SWE", "FREQ:STAR 1GHZ", "P_FREQUENCY", "FREQ:STAR?;STOP?;:SWE:STEP?"},
    {"FREQ:MODE SWE", "FREQ:STOP 2GHZ", "P_FREQUENCY", "FREQ:STAR?;STOP?;:SWE:STEP?"},
    {"FREQ:MODE SWE", "FREQ:CENT 39GHZ", "P_FREQUENCY", "FREQ:STAR?;STOP?;:SWE:STEP?"},
    {"FREQ:MODE SWE", "FREQ:SPAN 1GHZ", "P_FREQUENCY", "FREQ:STAR?;STOP?;:SWE:STEP?"},
    {"FREQ:MODE SWE", "SWE:POIN 11", "P_FREQUENCY", "SWE:POIN?;STEP?"},
    {"FREQ:MODE SWE", "SWE:STEP 1e9", "P_FREQUENCY", "SWE:STEP?;POIN?"},
    {"", "FREQ:MODE SWE", "P_FREQUENCY", "FREQ:MODE?"},
    {"FREQ:MODE SWE", "SWE:SPAC LOG", "P_FREQUENCY_LIST2", "SWE:SPAC?;:LIST:FREQ:POIN?"},
    {"", "POW -10", "P_RF_OUT2", "POW?"},
    {"POW:MODE SWE", "POW:STAR -30", "P_RF_OUT2", "POW:STAR?;STOP?"},
    {"POW:MODE SWE", "POW:STOP 0", "P_RF_OUT2", "POW:STAR?;STOP?"},
    {"POW:MODE SWE", "POW:CENT 0", "P_RF_OUT2", "POW:STAR?;STOP?"},
    {"POW:MODE SWE", "POW:SPAN 10", "P_RF_OUT2", "POW:STAR?;STOP?"},
    {"", "POW:MODE SWE", "P_RF_OUT2", "POW:MODE?"},
    {"", "POW:ATT:MODE VSWR", "P_RF_OUT2", "POW:ATT:MODE?"},
    {"FREQ:MODE LIST", "LIST:FREQ 1GHZ,2GHZ", "P_FREQUENCY_LIST2", "LIST:FREQ:POIN?"},
    {"POW:MODE LIST", "LIST:POW -10,-20", "P_RF_OUT_LIST2", "LIST:POW:POIN?"},
    {"", "SWE:DWEL 5MS", "P_INTERVAL", "SWE:DWEL?"},
    {"", "OUTP ON", "P_RF_OUT2", "OUTP?"},
    {"", "PULM:STAT ON", "P_MODULATION", "PULM:STAT?"},
    {"PULM:INT:PER 10US;PWID 1US;:PULM:STAT ON", "PULM:POL INV", "P_MODULATION", "PULM:POL?;STAT?"},
    {"PULM:STAT ON", "PULM:INT:PWID 2US", "P_MODULATION", "PULM:INT:PWID?;:PULM:STAT?"},
    {"", "TRIG:SOUR EXT", "P_SYNC_IN", "TRIG:SOUR?"},
    {"", "TRIG:SLOP NEG", "P_SYNC_IN", "TRIG:SLOP?"},
    {"FREQ:MODE SWE", "INIT:CONT ON", "P_SYNC_IN", "INIT:CONT?"},
    {"TRIG:SOUR EXT", "LIST:MODE MAN", "P_SYNC_IN", "LIST:MODE?"},
    {"", "POW:CONT EXT", "P_SYNC_IN", "POW:CONT?;:TRIG:SOUR?"},
    {"", "TRIG:AUX ON", "P_SYNC_OUT", "TRIG:AUX?"},
    {"", "TRIG:AUX:INT STEP", "P_SYNC_OUT", "TRIG:AUX:INT?"},
    {"", "TRIG:AUX:OPOL NEG", "P_SYNC_OUT", "TRIG:AUX:OPOL?"},
    {"", "TRIG:AUX:DUR 5US", "P_SYNC_OUT", "TRIG:AUX:DUR?"},
    {"", "TRIG:AUX:PULS:PER 1US", "P_GEN_SYNC", "TRIG:AUX:PULS:PER?;WIDT?"},
    {"", "ROSC:SOUR EXT", "P_EXT_REF_GEN", "ROSC:SOUR?;EXT:FREQ?"},
    {"", "ROSC:EXT:FREQ 100MHZ", "P_EXT_REF_GEN", "ROSC:SOUR?;EXT:FREQ?"},
    {"", "PHAS 45", "P_PHASE", "PHAS?"},
};

void PrintTo(const FailureKind& kind, std::ostream* out)
{
    *out << kind.id;
}

std::string Line(const std::string& message)
{
    return message + "\n";
}

}  // namespace

class FailedSetReadback : public ::testing::TestWithParam<FailureKind> {};

TEST_P(FailedSetReadback, EveryQuantityKeepsWhatTheInstrumentLastConfirmed)
{
    const FailureKind& kind = GetParam();
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.set);
        std::optional<FastClock> fast;  // made before the session, gone after it
        if (kind.noAnswer)
            fast.emplace();
        SimulatedSession session{qxsim::SimOptions()};
        ASSERT_EQ(session.openStatus, VI_SUCCESS);
        if (kind.noAnswer) {  // the session's limit stays well beyond the link's on the fast clock
            ASSERT_EQ(viSetAttribute(session.vi, VI_ATTR_TMO_VALUE, FastClock::kRate * kSessionPatienceMs), VI_SUCCESS);
        }
        if (*s.setup != '\0') {
            SendTo(session.vi, Line(s.setup));
            ASSERT_EQ(session.Query("SYST:ERR?\n"), kNoError);
        }
        const std::string before = session.Query(Line(s.query));

        session.sim.InjectFault(Fault(std::string("QX_SET/") + s.parameter + ":" + kind.fault));
        SendTo(session.vi, Line(s.set));
        EXPECT_EQ(session.Query("SYST:ERR?;ERR?\n"), std::string(kind.error) + ";" + kNoError);
        EXPECT_EQ(session.Query(Line(s.query)), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailedSetReadback, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<FailureKind>& kind) { return std::string(kind.param.id); });

using FailedSetSteps = GeneratorCommands;

// A command that goes out in steps keeps the steps the instrument took before one failed.
TEST_F(FailedSetSteps, TheStepsTheInstrumentTookStay)
{
    // The frequency sweep takes the points, the power sweep refuses them.
    EXPECT_EQ(Do("FREQ:MODE SWE;:POW:MODE SWE"), kNoError);
    const std::string power = Query("POW:STAR?;STOP?\n");
    sim->InjectFault(StatusFault(P_RF_OUT2, StatusWord(QX_PARAMETER_INCORRECT)));
    EXPECT_EQ(Do("SWE:POIN 11"), kOutOfRange);
    EXPECT_EQ(Query("SWE:POIN?;:POW:STAR?;STOP?\n"), "11;" + power);

    // The pulse is switched off, then refused with the new width: it is off, with the old width.
    EXPECT_EQ(Do("PULM:INT:PER 10US;PWID 1US;:PULM:STAT ON"), kNoError);
    qxsim::FaultRule switchOn = StatusFault(P_MODULATION, StatusWord(QX_PARAMETER_INCORRECT));
    switchOn.skip = 1;
    sim->InjectFault(switchOn);
    EXPECT_EQ(Do("PULM:INT:PWID 2US"), kOutOfRange);
    EXPECT_EQ(Query("PULM:STAT?;INT:PWID?\n"), "off;1e-06\n");
}
