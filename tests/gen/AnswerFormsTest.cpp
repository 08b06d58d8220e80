// The two answer forms of a session (QRG_ATTR_ANSWERS) on the simulated generator: every answer
// that differs, in both forms, and the IEEE 488.2 common commands of the standard form.
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/GeneratorCommands.h"
#include "tests/support/Patience.h"

namespace {

class AnswerForms : public GeneratorCommands {
protected:
    void UseForm(ViAttrState form) { ASSERT_EQ(viSetAttribute(vi, QRG_ATTR_ANSWERS, form), VI_SUCCESS); }
    ViUInt16 Form(ViSession session)
    {
        ViUInt16 form = 0xFFFF;
        EXPECT_EQ(viGetAttribute(session, QRG_ATTR_ANSWERS, &form), VI_SUCCESS);
        return form;
    }
};

}  // namespace

TEST_F(AnswerForms, TheAttributeIsPerSessionInstrumentByDefaultAndTakesTwoForms)
{
    EXPECT_EQ(Form(vi), QRG_ANSWERS_INSTRUMENT);
    UseForm(QRG_ANSWERS_STANDARD);
    EXPECT_EQ(viSetAttribute(vi, QRG_ATTR_ANSWERS, 2), VI_ERROR_NSUP_ATTR_STATE);
    EXPECT_EQ(Form(vi), QRG_ANSWERS_STANDARD);  // unchanged by the refused value
    ViSession other = 0;
    ASSERT_EQ(Open(other), VI_SUCCESS);
    EXPECT_EQ(Form(other), QRG_ANSWERS_INSTRUMENT);
    viClose(other);
    UseForm(QRG_ANSWERS_INSTRUMENT);
    EXPECT_EQ(Form(vi), QRG_ANSWERS_INSTRUMENT);
}

TEST_F(AnswerForms, EachAnswerThatDiffersInBothForms)
{
    const std::string identity = "Quendrix,QS40,000001";
    const struct {
        const char* message;
        std::string instrument;
        std::string standard;
    } cases[] = {
        {"OUTP ON;OUTP?", "ON", "1"},
        {"OUTP OFF;:OUTP:STAT?", "OFF", "0"},
        {"TRIG:AUX ON;:TRIG:AUX?", "ON", "1"},
        {"TRIG:AUX:OUTP OFF;:TRIG:AUX:OUTP:ENAB?", "OFF", "0"},
        {"INIT:CONT ON;:INIT:CONT?", "on", "1"},
        {"INIT:CONT OFF;:INIT:CONT:ALL?", "off", "0"},
        {"PULM:STAT ON;:PULM:STAT?", "on", "1"},
        {"PULM:STAT OFF;:PULM:STAT?", "off", "0"},
        {"POW:ALC?;ALC:STAT?", "on;on", "1;1"},
        {"POW:ATT:AUTO?", "off", "0"},
        {"*IDN?", identity, identity + "," QRG_VERSION},
        {"*STB?", "00000000", "0"},
        {"*OPC?", "+1", "+1"},  // the same in both
    };
    for (const ViAttrState form : {QRG_ANSWERS_INSTRUMENT, QRG_ANSWERS_STANDARD, QRG_ANSWERS_INSTRUMENT}) {
        UseForm(form);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.message) + (form == QRG_ANSWERS_STANDARD ? " (standard)" : " (instrument)"));
            EXPECT_EQ(Query(std::string(c.message) + "\n"), (form == QRG_ANSWERS_STANDARD ? c.standard : c.instrument) + "\n");
        }
        EXPECT_EQ(Query("SYST:ERR?\n"), kNoError);
    }
}

TEST_F(AnswerForms, StandardStatusByteIsDecimalSummarisesThroughTheMasksAndReadingClearsNothing)
{
    UseForm(QRG_ANSWERS_STANDARD);
    EXPECT_EQ(Query("BOGUS?\n"), "\n");
    ExpectAnswers({
        {"*STB?", "4"},  // an error queued; no event summary while *ESE is 0
        {"*STB?", "4"},
        {"*ESE 32;*STB?", "36"},
        {"*SRE 32;*STB?", "100"},  // master summary: bit 5 is enabled
        {"*ESR?", "32"},
        {"*STB?", "4"},
        {"*SRE 4;*STB?", "68"},
        {"SYST:ERR?", "-113,\"Undefined header\""},
        {"*STB?", "0"},
        {"*ESE 1;*OPC;*STB?", "32"},  // no rounds run: *OPC completes at once
        {"*ESR?", "1"},
        {"*CLS;*STB?;*ESE?;*SRE?", "0;1;4"},  // *CLS keeps the masks
    });
}

TEST_F(AnswerForms, MasksTakeWholeNumbersFrom0To255)
{
    UseForm(QRG_ANSWERS_STANDARD);
    ExpectAnswers({
        {"*ESE?;*SRE?", "0;0"},
        {"*ESE 254.6;*ESE?", "255"},
        {"*ESE 0.4;*ESE?", "0"},
        {"*SRE 255;*SRE?", "191"},  // bit 6 is not kept
        {"*SRE 64;*SRE?", "0"},
        {"*ESE 36;*ESE?", "36"},
    });
    ExpectEachRefused({"*ESE 256", "*ESE -1", "*ESE 255.5", "*SRE 256", "*SRE -0.6"}, "-222,\"Data out of range\"",
                      "*ESE?;*SRE?");
    // A mask has no MINimum, MAXimum or DEFault.
    ExpectEachRefused({"*ESE MAX", "*SRE DEF", "*SRE MIN"}, "-224,\"Illegal parameter value\"", "*ESE?;*SRE?");
    const std::pair<const char*, const char*> errors[] = {
        {"*ESE", "-109,\"Missing parameter\""},
        {"*SRE", "-109,\"Missing parameter\""},
        {"*ESE? 1", "-108,\"Parameter not allowed\""},
        {"*ESE 1HZ", "-138,\"Suffix not allowed\""},
        {"*TST", "-113,\"Undefined header\""},
        {"*WAI?", "-113,\"Undefined header\""},
    };
    for (const auto& e : errors) {
        const std::string message = std::string(e.first) + "\n";
        SCOPED_TRACE(e.first);
        if (message.find('?') != std::string::npos)
            EXPECT_EQ(Query(message), "\n");  // a failed query still ends its response
        else
            Send(message);
        EXPECT_EQ(FirstError(), std::string(e.second) + "\n");
    }
    EXPECT_EQ(Query("*ESE?;*TST?\n"), "36;0\n");
}

TEST_F(AnswerForms, OpcSetsItsBitWhenThePassEndsAndClsForgetsIt)
{
    UseForm(QRG_ANSWERS_STANDARD);
    EXPECT_EQ(Do("TRIG:SOUR EXT"), kNoError);  // one round waits for its trigger
    Send("INIT\n");
    ASSERT_TRUE(sim->WaitUntilArmed(kSessionPatienceMs));
    EXPECT_EQ(Query("*OPC;*ESR?\n"), "0\n");
    sim->FireTrigger();
    EXPECT_EQ(Query("*OPC?\n"), "+1\n");  // the pass has ended
    EXPECT_EQ(Query("*ESR?\n"), "1\n");

    Send("INIT\n");
    ASSERT_TRUE(sim->WaitUntilArmed(kSessionPatienceMs));
    EXPECT_EQ(Query("*OPC;*CLS;*ESR?\n"), "0\n");
    sim->FireTrigger();
    EXPECT_EQ(Query("*OPC?\n"), "+1\n");
    EXPECT_EQ(Query("*ESR?\n"), "0\n");

    // *WAI holds the message until the pass ends, so the *OPC behind it completes at once.
    Send("INIT;*WAI;*OPC;*ESR?\n");
    ASSERT_TRUE(sim->WaitUntilArmed(kSessionPatienceMs));
    sim->FireTrigger();
    EXPECT_EQ(Query(""), "1\n");
    EXPECT_EQ(Query("SYST:ERR?\n"), kNoError);
}

TEST_F(AnswerForms, OpcCompletesWithAPassThatEndedWhileTheNextOneBegan)
{
    UseForm(QRG_ANSWERS_STANDARD);
    EXPECT_EQ(Do("FREQ:MODE SWE"), kNoError);
    EXPECT_EQ(Do("TRIG:SOUR EXT"), kNoError);
    EXPECT_EQ(Do("INIT:CONT ON"), kNoError);  // rounds back to back, each waiting for a trigger
    ASSERT_TRUE(sim->WaitUntilArmed(kSessionPatienceMs));
    EXPECT_EQ(Query("*OPC;*ESR?\n"), "0\n");
    sim->FireTrigger();
    ASSERT_TRUE(Eventually([&] { return !SimulatedSessionRequests(*sim, QX_RUN).empty(); }));  // answered
    ASSERT_TRUE(sim->WaitUntilArmed(kSessionPatienceMs));  // the next pass waits: the first one is over
    EXPECT_EQ(Query("*ESR?\n"), "1\n");
}

TEST_F(AnswerForms, ResetSwitchesTheOutputOffInTheStandardFormOnly)
{
    EXPECT_EQ(Do("OUTP ON"), kNoError);
    sim->ClearRecord();
    EXPECT_EQ(Query("*RST;OUTP?\n"), "ON\n");
    EXPECT_TRUE(Sent(P_RF_OUT2).empty());

    UseForm(QRG_ANSWERS_STANDARD);
    sim->ClearRecord();
    EXPECT_EQ(Query("*RST;OUTP?\n"), "0\n");
    const auto resets = SimulatedSessionRequests(*sim, QX_RESET);
    const auto outputs = Sent(P_RF_OUT2);
    ASSERT_EQ(resets.size(), 1u);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs.front().RequestValues().at(0), 0);
    EXPECT_LT(resets.front().sequence, outputs.front().sequence);  // off after the reset
    EXPECT_EQ(Query("SYST:ERR?\n"), kNoError);
}

TEST_F(AnswerForms, ErrorAllTakesEveryEntryAsErrorNextWritesIt)
{
    UseForm(QRG_ANSWERS_STANDARD);
    ExpectAnswers({{"SYST:ERR:ALL?", "+0,\"No error\""}});
    Send("BOGUS\n");
    Send("POW 99\n");
    Send("*ESE 300\n");
    ExpectAnswers({
        {"SYST:ERR:COUN?;ALL?;COUN?", "3;-113,\"Undefined header\",-222,\"Data out of range\",-222,\"Data out of range\";0"},
        {"SYST:ERR:ALL?", "+0,\"No error\""},
        {"SYST:ERR?", "+0,\"No error\""},
    });
    EXPECT_EQ(Do("SYST:ERR:ALL"), "-113,\"Undefined header\"\n");  // a query only
}

TEST_F(AnswerForms, CommonTriggerIsTheBusTriggerOfTrig)
{
    UseForm(QRG_ANSWERS_STANDARD);
    EXPECT_EQ(Do("FREQ 2GHZ;:POW -10"), kNoError);  // BUS is the source after start-up
    sim->ClearRecord();
    EXPECT_EQ(Do("*TRG"), kNoError);
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> frequencyThenPower = {{QX_SET, P_FREQUENCY},
                                                                                   {QX_SET, P_RF_OUT2}};
    EXPECT_EQ(Requests(), frequencyThenPower);
    EXPECT_EQ(LastSet(P_FREQUENCY), (std::vector<double>{2e9}));

    EXPECT_EQ(Do("TRIG:SOUR IMM"), kNoError);
    sim->ClearRecord();
    EXPECT_EQ(Do("*TRG"), kNoError);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Do("INIT:CONT ON;*TRG"), "-211,\"Trigger ignored\"\n");
}
