// The shell's runner against a simulated generator, through the product library.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/SimServer.h"
#include "tools/qrg-shell/Exchange.h"
#include "tools/qrg-shell/ScriptRunner.h"

namespace {

class ShellSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sim.Start(), "");
        ASSERT_EQ(session.Open(sim.ResourceName() + "::QRG", 5000), VI_SUCCESS);
    }

    // Runs the lines with a fresh runner; true when it did not fail.
    bool Run(const std::vector<std::string>& lines, RunnerSettings settings = {})
    {
        out.str("");
        err.str("");
        CScriptRunner runner(session, settings, out, err);
        std::size_t next = 0;
        runner.RunAll([&](std::string& line) {
            if (next == lines.size()) {
                return false;
            }
            line = lines[next++];
            return true;
        });
        return !runner.Failed();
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

TEST_F(ShellSession, ABadHeaderIsReportedFromTheErrorQueueAndFailsTheRun)
{
    EXPECT_FALSE(Run({"BOGUS:HEADER 1", "*IDN?"}));
    EXPECT_EQ(err.str(), "error: -113,\"Undefined header\"\n");
    EXPECT_TRUE(Run({"SYST:ERR:COUN?"})) << "the shell has emptied the queue";
    EXPECT_EQ(out.str(), "0\n");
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

TEST_F(ShellSession, ExchangeSeparatesTheCountFromTheAnswer)
{
    ExchangeResult result = Exchange(session, "SYST:ERR:COUN?;:SYST:ERR:COUN?");
    EXPECT_EQ(result.status, VI_SUCCESS);
    EXPECT_TRUE(result.answered);
    EXPECT_EQ(result.response, "0;0");
    EXPECT_EQ(result.errorsBefore, 0);

    result = Exchange(session, "*CLS");
    EXPECT_FALSE(result.answered);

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
    EXPECT_NE(err.str().find("VI_ERROR_INV_OBJECT (0xBFFF000E)"), std::string::npos) << err.str();
}

}  // namespace
