// The status registers and the common commands that look at the instrument, end to end.
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/GeneratorCommands.h"

using StatusCommands = GeneratorCommands;

TEST_F(StatusCommands, EventRegisterAndStatusByteFollowTheErrors)
{
    struct Step {
        const char* message;
        const char* response;
    } steps[] = {
        {"*ESR?\n", "0\n"},
        {"*STB?\n", "00000000\n"},
        // A rejected header: error-queue bit and event summary; the second read finds the
        // summary still there because the event register keeps its command-error bit.
        {"BOGUS?\n", "\n"},
        {"*STB?\n", "00100100\n"},
        {"*STB?\n", "00000100\n"},
        {"*CLS;BOGUS?\n", "\n"},
        {"*ESR?\n", "32\n"},
        {"*STB?\n", "00100000\n"},  // bit 2 only: *ESR? emptied the event register
        {"*ESR?\n", "0\n"},
        // Reading the error queue empty does not clear the error-queue bit.
        {"BOGUS?\n", "\n"},
        {"SYST:ERR?\n", "-113,\"Undefined header\"\n"},
        {"*STB?\n", "00100100\n"},
        {"BOGUS?\n", "\n"},
        {"*CLS;SYST:ERR?;*ESR?;*STB?\n", "+0,\"No error\";0;00000000\n"},
    };
    for (const Step& step : steps)
        EXPECT_EQ(Query(step.message), step.response) << "after " << step.message;
}

TEST_F(StatusCommands, FormsThatDoNotExistAreUndefinedHeaders)
{
    // The common commands of the standard answer form among them: the default form lacks them.
    for (const std::string header : {"*RST?", "*CLS?", "*ESR", "*STB", "*IDN", "*OPC", "SYST:VERS", "*ESE 4", "*ESE?",
                                     "*SRE 4", "*SRE?", "*WAI", "*TST?", "*TRG", "SYST:ERR:ALL?"}) {
        SCOPED_TRACE(header);
        if (header.back() == '?')
            EXPECT_EQ(Query(header + "\n"), "\n");  // a failed query still ends its response
        else
            Send(header + "\n");
        EXPECT_EQ(Query("SYST:ERR?\n"), "-113,\"Undefined header\"\n");
    }
}

TEST_F(StatusCommands, InstrumentLockAndRfButtonSetTheirEventBits)
{
    sim->SetLocked(false);
    EXPECT_EQ(Query("*ESR?\n"), "8\n");
    EXPECT_EQ(Query("*STB?\n"), "00000100\n");  // still unlocked: the summary bit, no error
    sim->SetLocked(true);
    EXPECT_EQ(Query("*ESR?\n"), "0\n");

    // The RF button counts only with the output on; with it off nothing is asked.
    sim->SetRfButton(true);
    sim->ClearRecord();
    EXPECT_EQ(Query("*ESR?\n"), "0\n");
    EXPECT_TRUE(SimulatedSessionRequests(*sim, QX_GET, P_RF_BUTTON).empty());
    Gen().Settings().outputState = 1;
    EXPECT_EQ(Query("*ESR?\n"), "128\n");
    sim->SetRfButton(false);
    EXPECT_EQ(Query("*ESR?\n"), "0\n");
}

TEST_F(StatusCommands, AFailedProbeReportsTheLinkError)
{
    sim->InjectFault(Fault("QX_GET/P_FREQUENCY:drop"));
    // *ESR? still answers, with 0; *STB? answers nothing. Both report the lost connection, which
    // marks the event register's device bit.
    EXPECT_EQ(Query("*ESR?\n"), "0\n");
    EXPECT_EQ(Query("SYST:ERR?\n"), "226,\"Connection lost\"\n");
    EXPECT_EQ(Query("*STB?\n"), "\n");
    EXPECT_EQ(Query("SYST:ERR?\n"), "226,\"Connection lost\"\n");
    EXPECT_EQ(Query("*CLS;*IDN?\n"), "Quendrix,QS40,000001\n");
}

TEST_F(StatusCommands, ResetSendsAResetAndChangesNoSetting)
{
    EXPECT_EQ(Query("BOGUS?\n"), "\n");
    Gen().Settings().cwPower = -7.5;
    sim->ClearRecord();
    Send("*RST\n");
    EXPECT_EQ(Query("*ESR?\n"), "32\n");
    EXPECT_EQ(SimulatedSessionRequests(*sim, QX_RESET).size(), 1u);
    EXPECT_EQ(Gen().Settings().cwPower, -7.5);
    EXPECT_EQ(Query("SYST:ERR:COUN?\n"), "1\n");

    // A reset that never reaches the instrument is reported; the message ends there.
    sim->InjectFault(Fault("QX_RESET:drop"));
    Send("*RST;SYST:ERR:COUN?\n");
    EXPECT_EQ(Query("SYST:ERR:COUN?;:SYST:ERR?;ERR?\n"), "2;-113,\"Undefined header\";226,\"Connection lost\"\n");
}
