// The shell's runner against a simulated generator, through the product library.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/SimServer.h"
#include "tools/qrg-shell/Exchange.h"
#include "tools/qrg-shell/PowerUnitNote.h"
#include "tools/qrg-shell/ScriptRunner.h"

namespace {

constexpr std::uint32_t kShortLimitMs = 200;  // the time limit of tests that want a line to time out

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class ShellSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sim.Start(), "");
        ASSERT_EQ(session.Open(sim.ResourceName() + "::QRG", 5000), VI_SUCCESS);
    }

    // Runs the lines as a script with a fresh runner, to the end; true when it did not fail.
    bool Run(const std::vector<std::string>& lines, RunnerSettings settings = {}, bool withSimulator = true)
    {
        out.str("");
        err.str("");
        CScriptRunner runner(session, settings, out, err, withSimulator ? ControlsOf(sim) : SimulatorControls{});
        std::size_t next = 0;
        runner.RunAll([&](std::string& line) {
            if (next == lines.size()) {
                return false;
            }
            line = lines[next++];
            return true;
        });
        runner.Finish();
        return !runner.Failed();
    }

    static RunnerSettings Limit(std::uint32_t ms)
    {
        RunnerSettings settings;
        settings.limitMs = ms;
        return settings;
    }

    qxsim::CSimServer sim{qxsim::SimOptions{}};
    CVisaSession session;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ShellSession, AQueryPrintsOneLineAndAGoodLineLeavesNoErrors)
{
    EXPECT_TRUE(Run({"*IDN?", "# a comment", "", "*CLS"}));
    const std::string printed = out.str();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_EQ(err.str(), "");
}

TEST_F(ShellSession, EachErrorNamesTheLineThatQueuedIt)
{
    EXPECT_FALSE(Run({"*CLS", "# blank lines and comments count", "BOGUS:HEADER 1", "*IDN?", "LIST:FREQ 1GHZ,,2GHZ"}));
    EXPECT_EQ(err.str(), "line 3: BOGUS:HEADER 1: -113,\"Undefined header\"\n"
                         "line 5: LIST:FREQ 1GHZ,,2GHZ: -113,\"Undefined header\"\n");
    EXPECT_TRUE(Run({"SYST:ERR:COUN?"})) << "the shell has emptied the queue";
    EXPECT_EQ(out.str(), "0\n");

    RunnerSettings typed;
    typed.typed = true;
    EXPECT_FALSE(Run({"BOGUS"}, typed));
    EXPECT_EQ(err.str(), "error: -113,\"Undefined header\"\n") << "the line just typed needs no number";
}

TEST_F(ShellSession, WithoutErrorReportsTheErrorStaysQueuedButStillFailsTheRun)
{
    RunnerSettings quiet;
    quiet.reportErrors = false;
    EXPECT_FALSE(Run({"BOGUS:HEADER 1"}, quiet));
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(Run({"SYST:ERR?"}, quiet));
    EXPECT_EQ(out.str(), "-113,\"Undefined header\"\n");
}

TEST_F(ShellSession, TimingIsShownForEachExchange)
{
    RunnerSettings timed;
    timed.timing = true;
    EXPECT_TRUE(Run({"*CLS", "SYST:ERR:COUN?"}, timed));
    const std::string text = err.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find(" ms]\n"), std::string::npos) << text;
}

TEST_F(ShellSession, StatusShowsATableAndTakesOnlyItsOwnErrors)
{
    EXPECT_TRUE(Run({":status"}));
    const std::string table = out.str();
    EXPECT_EQ(table.rfind("errors     pending 0\n", 0), 0u) << table;
    for (const char* subsystem : {"\nfrequency ", "\npower ", "\nsweep ", "\nlists ", "\noutput ", "\ntrigger ",
                                  "\npulse ", "\nreference "}) {
        EXPECT_NE(table.find(subsystem), std::string::npos) << subsystem << " in\n" << table;
    }
    EXPECT_TRUE(Run({"SYST:ERR:COUN?"}));
    EXPECT_EQ(out.str(), "0\n") << "queries the generator could not answer left nothing queued";

    // An error of the user's stays queued and is counted in the table.
    RunnerSettings quiet;
    quiet.reportErrors = false;
    Run({"BOGUS", ":status"}, quiet);
    EXPECT_EQ(out.str().rfind("errors     pending 1\n", 0), 0u) << out.str();
    EXPECT_TRUE(Run({"SYST:ERR?"}, quiet));
    EXPECT_EQ(out.str(), "-113,\"Undefined header\"\n") << "the oldest entry is still the user's";
}

// In the instrument's answer form UNIT:POW W changes only the answers: a power set without a unit
// is still dBm, which the shell points out.
TEST_F(ShellSession, APowerWithoutAUnitWhileTheUnitIsWGetsANote)
{
    const std::string note = std::string("line 2: POW 1e-9: ") + kPowerUnitNote + "\n";
    EXPECT_TRUE(Run({"UNIT:POW W", "POW 1e-9", "POW 1NW", "POW? MIN"}));
    EXPECT_EQ(err.str(), note);
    EXPECT_EQ(out.str(), "1e-09\n");

    RunnerSettings typed;
    typed.typed = true;
    EXPECT_TRUE(Run({"POW -30;:OUTP OFF"}, typed));
    EXPECT_EQ(err.str(), std::string(kPowerUnitNote) + "\n");

    RunnerSettings standard;
    standard.standardAnswers = true;
    ASSERT_EQ(session.SetOwnAttribute(QRG_ATTR_ANSWERS, QRG_ANSWERS_STANDARD), VI_SUCCESS);
    EXPECT_TRUE(Run({"POW 1e-6", "POW?"}, standard));
    EXPECT_EQ(err.str(), "") << "the standard form takes it in watts";
    EXPECT_EQ(out.str(), "1e-06\n");
    ASSERT_EQ(session.SetOwnAttribute(QRG_ATTR_ANSWERS, QRG_ANSWERS_INSTRUMENT), VI_SUCCESS);

    EXPECT_FALSE(Run({"POW 99"}));
    EXPECT_EQ(err.str(), "line 1: POW 99: -222,\"Data out of range\"\n") << "no power was set: no note";
    EXPECT_TRUE(Run({"UNIT:POW DBM", "POW -30"}));
    EXPECT_EQ(err.str(), "");
}

TEST_F(ShellSession, QuitEndsTheRunAndLaterLinesAreNotSent)
{
    EXPECT_TRUE(Run({"*CLS", ":quit", "BOGUS"}));
    EXPECT_EQ(err.str(), "");
}

TEST_F(ShellSession, ScriptLinesMayEndInCarriageReturns)
{
    EXPECT_TRUE(Run({"SYST:ERR:COUN?\r"}));
    EXPECT_EQ(out.str(), "0\n");
}

// A query that times out still answers later. Its answer, and the answers queued behind it,
// are shown as late, each with its line; the line being run gets its own answer.
TEST_F(ShellSession, AnswersThatComeLateAreShownAsLateAndLaterLinesKeepTheirOwn)
{
    EXPECT_FALSE(Run({"TRIG:SOUR EXT", "INIT", "*OPC?", "*IDN?", ":trigger", "SYST:ERR:COUN?"}, Limit(kShortLimitMs)));
    const std::vector<std::string> printed = LinesOf(out.str());
    ASSERT_EQ(printed.size(), 3u) << out.str();
    EXPECT_EQ(printed[0], "late answer to line 3: +1");
    EXPECT_EQ(printed[1].rfind("late answer to line 4: ", 0), 0u) << printed[1];
    EXPECT_NE(printed[1], "late answer to line 4: +1");
    EXPECT_EQ(printed[2], "0") << "the last line's own answer, and no error was queued";

    const std::string notes = err.str();
    EXPECT_NE(notes.find("line 3: *OPC?: no answer within 200 ms (VI_ERROR_TMO: "), std::string::npos) << notes;
    EXPECT_NE(notes.find("line 3 (*OPC?) waits without limit: a round waits for a trigger"), std::string::npos)
        << notes;
    EXPECT_NE(notes.find("line 4: *IDN?: no answer within 200 ms"), std::string::npos) << notes;
    EXPECT_NE(notes.find("trigger fired\n"), std::string::npos) << notes;
    EXPECT_EQ(notes.find("error"), std::string::npos) << "the shell's own error reads never got a late answer: "
                                                      << notes;
}

// A unit that fails ends its message: the query after it answers nothing. Its error is read
// once the line has answered, and is the late line's, not the line that was running then.
TEST_F(ShellSession, ALineWhoseQueryNeverRunsAnswersNothingLateAndKeepsItsError)
{
    qxsim::FaultRule lateDrop;
    // The instrument goes away only after line 1's time limit, and well before line 2's has passed.
    ASSERT_EQ(qxsim::ParseFaultRule("QX_SET/P_FREQUENCY:drop:delay=1500", lateDrop), "");
    sim.InjectFault(lateDrop);
    EXPECT_FALSE(Run({"FREQ 2GHZ;FREQ?", "SYST:VERS?"}, Limit(1000)));
    EXPECT_EQ(out.str(), "\"1999.0\"\n") << "no late answer for line 1, and line 2 has its own";
    const std::vector<std::string> notes = LinesOf(err.str());
    ASSERT_EQ(notes.size(), 2u) << err.str();
    EXPECT_EQ(notes[0].rfind("line 1: FREQ 2GHZ;FREQ?: no answer within 1000 ms", 0), 0u) << notes[0];
    EXPECT_EQ(notes[1].rfind("line 1: FREQ 2GHZ;FREQ?: ", 0), 0u) << notes[1];
    EXPECT_NE(notes[1].find("226,\"Connection lost\""), std::string::npos) << notes[1];
}

TEST_F(ShellSession, ReopenGivesUpTheWaitingLinesAndStartsAfresh)
{
    EXPECT_FALSE(Run({"TRIG:SOUR EXT", "INIT", "*OPC?", ":reopen", "TRIG:SOUR?"}, Limit(kShortLimitMs)));
    EXPECT_EQ(out.str(), "BUS\n") << "the start-up setting, and nothing late";
    const std::string notes = err.str();
    EXPECT_NE(notes.find("line 3: *OPC?: no answer: the session was closed\n"), std::string::npos) << notes;
    EXPECT_NE(notes.find("reopened " + sim.ResourceName() + "::QRG"), std::string::npos) << notes;
}

TEST_F(ShellSession, TheFrontPanelIsTheSimulatedGeneratorsOnly)
{
    EXPECT_TRUE(Run({":rf"}));
    EXPECT_EQ(err.str(), "RF button on\n");
    EXPECT_TRUE(sim.RfButton());

    EXPECT_TRUE(Run({":trigger", ":rf"}, Limit(kShortLimitMs), false));
    const std::string notes = err.str();
    EXPECT_NE(notes.find(":trigger needs the simulated generator"), std::string::npos) << notes;
    EXPECT_NE(notes.find(":rf needs the simulated generator"), std::string::npos) << notes;
    EXPECT_TRUE(sim.RfButton());
}

TEST_F(ShellSession, StatusDoesNotQueueBehindALineStillWaiting)
{
    EXPECT_FALSE(Run({"TRIG:SOUR EXT", "INIT", "*OPC?", ":status"}, Limit(kShortLimitMs)));
    EXPECT_NE(err.str().find(":status would wait behind line 3"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

// A query of the shell's own that has not answered holds up what comes after it; the notes
// name it, not a line 0 that was never typed. The session is kept busy by a second message
// written with line 2 (behind an LF of its own), which has no ticket: the line answers, and
// the shell's SYST:ERR? after it waits behind the *OPC? without limit.
TEST_F(ShellSession, AQueryOfTheShellsOwnThatHasNotAnsweredIsNamedAsSuch)
{
    EXPECT_FALSE(Run({"TRIG:SOUR EXT", "*CLS\n:INIT;*OPC?", ":status", "*IDN?"}, Limit(kShortLimitMs)));
    const std::string notes = err.str();
    EXPECT_EQ(notes.find("line 0"), std::string::npos) << notes;
    EXPECT_NE(notes.find(":status would wait behind the shell's own query SYST:ERR?, which has not answered yet"),
              std::string::npos)
        << notes;
    EXPECT_NE(notes.find("line 4: *IDN?: no answer within 200 ms"), std::string::npos) << notes;
    EXPECT_NE(notes.find("the shell's own query SYST:ERR? has not answered yet; the lines after it wait behind it\n"),
              std::string::npos)
        << notes;
}

TEST_F(ShellSession, ExchangeSeparatesTheCountFromTheAnswer)
{
    CAnswerQueue queue(session, 1000);
    ExchangeResult result = Exchange(queue, "SYST:ERR:COUN?;:SYST:ERR:COUN?", Asker{});
    EXPECT_EQ(result.status, VI_SUCCESS);
    EXPECT_TRUE(result.answered);
    EXPECT_EQ(result.response, "0;0");
    EXPECT_EQ(result.errorsBefore, 0);

    result = Exchange(queue, "*CLS", Asker{});
    EXPECT_FALSE(result.answered);
    EXPECT_FALSE(queue.AnyOpen());

    EXPECT_EQ(CountedMessage("  syst:err?"), ":SYST:ERR:COUN?;:syst:err?");
    EXPECT_EQ(CountedMessage("*IDN?"), ":SYST:ERR:COUN?;*IDN?");
    EXPECT_EQ(CountedMessage(":FREQ?"), ":SYST:ERR:COUN?;:FREQ?");
}

TEST(ShellWithoutSession, AFailedVisaCallIsReportedAndFailsTheRun)
{
    CVisaSession never;  // not opened: every call answers that the handle is not a session
    std::ostringstream out;
    std::ostringstream err;
    CScriptRunner runner(never, {}, out, err);
    EXPECT_TRUE(runner.RunLine("*IDN?"));
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "line 1: *IDN?: VI_ERROR_INV_OBJECT: not a session or other object of this library, or a resource name it does not serve\n");
}

}  // namespace
