// Formatted I/O through the flavour's functions against a simulated generator, as a program
// written to the VISA standard uses it: settings printed, answers scanned as numbers and lists.
#include <string>

#include <gtest/gtest.h>

#include "api/DefaultDevice.h"
#include "api/SessionRegistry.h"
#include "include/visa.h"
#include "sim/SimServer.h"

namespace {

class FormattedOnTheSimulator : public ::testing::Test {
protected:
    void SetUp() override
    {
        SessionRegistry::Instance().SetDeviceFactory(MakeDefaultDevice);
        ASSERT_EQ(sim.Start(), "");
        ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
        ASSERT_EQ(viOpen(rm, (sim.ResourceName() + "::QRG").c_str(), VI_NO_LOCK, VI_TMO_IMMEDIATE, &vi), VI_SUCCESS);
    }
    void TearDown() override { viClose(rm); }

    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ViSession rm = VI_NULL;
    ViSession vi = VI_NULL;
};

TEST_F(FormattedOnTheSimulator, PrintfSetsAndQueryfReadsBack)
{
    ASSERT_EQ(viPrintf(vi, "FREQ %f\n", 2.5e9), VI_SUCCESS);
    double frequency = 0.0;
    ASSERT_EQ(viQueryf(vi, "FREQ?\n", "%lf", &frequency), VI_SUCCESS);
    EXPECT_EQ(frequency, 2.5e9);

    int state = -1;
    ASSERT_EQ(viPrintf(vi, "OUTP %d;OUTP?\n", 1), VI_SUCCESS);
    ASSERT_EQ(viScanf(vi, "%d", &state), VI_SUCCESS);
    EXPECT_EQ(state, 1);
}

TEST_F(FormattedOnTheSimulator, PrintfSendsAnArrayAsAList)
{
    // The generator takes a list but does not answer one: the echo sessions' tests read arrays.
    const double sent[] = {1e9, 1.5e9, 2.25e9};
    ASSERT_EQ(viPrintf(vi, "LIST:FREQ %,3lf\n", sent), VI_SUCCESS);
    int points = 0;
    ASSERT_EQ(viQueryf(vi, "LIST:FREQ:POIN?\n", "%d", &points), VI_SUCCESS);
    EXPECT_EQ(points, 3);
    char error[64] = "";
    ASSERT_EQ(viQueryf(vi, "SYST:ERR?\n", "%t", error), VI_SUCCESS);
    EXPECT_STREQ(error, "+0,\"No error\"\n");
}

TEST_F(FormattedOnTheSimulator, ABlockMakesTheRoundTripThroughTheStringForms)
{
    // No command of the generator takes or answers a block: the block goes through the S forms,
    // and a printed command with one in it is refused by the instrument, not by the formatter.
    // The string forms take NUL-terminated text: the block holds no NUL.
    const unsigned char data[] = {0x41, 0xFF, '\n', 0x7F, ','};
    char text[64];
    ASSERT_EQ(viSPrintf(vi, reinterpret_cast<ViPBuf>(text), "%#b;%d", 5, data, 7), VI_SUCCESS);
    EXPECT_EQ(std::string(text), std::string("#15A\xFF\n\x7F,;7"));
    unsigned char back[8] = {};
    int count = sizeof back;
    int after = 0;
    ASSERT_EQ(viSScanf(vi, reinterpret_cast<ViConstBuf>(text), "%#b;%d", &count, back, &after), VI_SUCCESS);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(std::string(back, back + count), std::string(data, data + 5));
    EXPECT_EQ(after, 7);

    ASSERT_EQ(viPrintf(vi, "FREQ %#b\n", 2, data), VI_SUCCESS);
    char error[64] = "";
    ASSERT_EQ(viQueryf(vi, "SYST:ERR?\n", "%t", error), VI_SUCCESS);
    EXPECT_STREQ(error, "-168,\"Block data not allowed\"\n") << "the block reached the instrument whole";
}

TEST_F(FormattedOnTheSimulator, ScanfTimesOutWhenNoAnswerComes)
{
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 100), VI_SUCCESS);
    ASSERT_EQ(viPrintf(vi, "FREQ %f\n", 3e9), VI_SUCCESS);
    double frequency = 0.0;
    EXPECT_EQ(viScanf(vi, "%lf", &frequency), VI_ERROR_TMO);
    EXPECT_EQ(viQueryf(vi, "FREQ?\n", "%lf", &frequency), VI_SUCCESS) << "the session goes on";
    EXPECT_EQ(frequency, 3e9);
}

}  // namespace
