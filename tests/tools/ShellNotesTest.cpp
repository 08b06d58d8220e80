// The pieces of text the shell builds its notes from: which line an error belongs to, what a
// waiting line waits for, which line sets a power without a unit, and VISA statuses by name.
#include <gtest/gtest.h>

#include "tools/qrg-shell/ErrorLedger.h"
#include "api/VisaStatusText.h"
#include "tools/qrg-shell/PowerUnitNote.h"
#include "tools/qrg-shell/WaitNote.h"

namespace {

TEST(ErrorLedger, EntriesBelongToTheLineWhoseCountTheyFollow)
{
    CErrorLedger ledger;
    // One entry queued before line 2; line 2 queues two, line 3 none, line 5 one.
    ledger.Answered(2, "BOGUS;BOGUS", 1);
    ledger.Answered(3, "*IDN?", 3);
    ledger.Answered(5, "FREQ 99GHZ", 3);
    std::vector<int> owners;
    for (int i = 0; i < 4; ++i) {
        const CErrorLedger::Line* owner = ledger.TakeEntry();
        owners.push_back(owner != nullptr ? owner->number : 0);
    }
    EXPECT_EQ(owners, (std::vector<int>{0, 2, 2, 5}));

    ledger.Clear();
    ledger.Answered(7, "FREQ?", -1);  // unknown count: read from the start
    ASSERT_NE(ledger.TakeEntry(), nullptr);
    EXPECT_EQ(ledger.FirstCount(), 0);
}

TEST(WaitNote, OnlyOpcAndWaiWaitWithoutLimitAndTheNoteSaysWhatHelps)
{
    for (const char* line : {"*OPC?", "  *opc? ", "TRIG:SOUR EXT;:INIT;*OPC?", "*opc?;*IDN?", "INIT;*wai;*IDN?"}) {
        EXPECT_TRUE(HoldsRoundWait(line)) << line;
    }
    for (const char* line : {"*OPC", "FREQ?", "SYST:ERR?;*OPC?X", "SYST:VERS? \"*OPC?;x\"", "*WAI?",
                             "SYST:VERS? 'it''s;*OPC?'", "LIST:FREQ #18;*OPC?;x"}) {
        EXPECT_FALSE(HoldsRoundWait(line)) << line;
    }

    const Asker opc{Asker::Kind::Line, 3, "INIT;*OPC?"};
    WaitFacts armed;
    armed.simulated = true;
    armed.roundWaitsForTrigger = true;
    EXPECT_EQ(DescribeWait(opc, armed),
              "line 3 (INIT;*OPC?) waits without limit: a round waits for a trigger, and the session runs nothing "
              "else until the rounds end, not even ABOR. :trigger fires one; :reopen opens the session again");
    const std::string elsewhere = DescribeWait(opc, WaitFacts{});
    EXPECT_NE(elsewhere.find("without limit while a round waits for a trigger"), std::string::npos) << elsewhere;
    EXPECT_EQ(elsewhere.find(":trigger"), std::string::npos) << "another instrument has no :trigger";
    EXPECT_EQ(DescribeWait(Asker{Asker::Kind::Line, 4, "FREQ?"}, armed),
              "line 4 (FREQ?) has not answered yet; the lines after it wait behind it");
}

TEST(PowerUnitNote, FindsThePowerLevelsSetWithoutAUnitAsTheInstrumentFindsTheirHeaders)
{
    const HeaderTable headers = GeneratorHeaders();
    for (const char* line : {"POW 1e-9", "pow -30", "SOUR:POW:LEV:IMM:AMPL 5", "POW:STAR -10DBM;STOP 0",
                             "LIST:POW 1MW, -5", "FREQ 1GHZ;:POW:CENT 0", "UNIT:POW W;:POW 1e-9", "*RST;POW 1",
                             "POW 1 ; OUTP ON"}) {
        EXPECT_TRUE(SetsPowerWithoutUnit(line, headers)) << line;
    }
    for (const char* line : {"POW 1NW", "POW -30 DBM", "POW MAX", "POW?", "POW? MIN", "POW:SPAN 10", "POW:MODE LIST",
                             "LIST:POW 1MW,2UW", "UNIT:POW W;POW 1", "FREQ:STAR 1;STOP 2", "SYST:VERS? \"POW 1\"",
                             "OUTP ON;STAT 1", ""}) {
        EXPECT_FALSE(SetsPowerWithoutUnit(line, headers)) << line;
    }
}

TEST(VisaStatusText, NamesAndExplainsEveryStatusAndNeverShowsBareNumbers)
{
    EXPECT_EQ(VisaStatusText(VI_ERROR_TMO), "VI_ERROR_TMO: the time limit passed before the operation completed");
    EXPECT_EQ(VisaStatusText(VI_ERROR_RSRC_NFOUND), "VI_ERROR_RSRC_NFOUND: the resource was not found: nothing answered at that address, or no name matched");
    EXPECT_EQ(VisaStatusText(static_cast<ViStatus>(0xBFFF00FFu)),
              "VISA status 0xBFFF00FF (not one this library gives)");
}

}  // namespace
