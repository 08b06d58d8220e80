// Writing faster than the session's worker runs the messages: viWrite waits for room instead of
// dropping what does not fit, so each call takes everything or times out, an upload is taken
// whole or not at all, and what is written after the uploads (an OUTP OFF) reaches the
// instrument. Ten frequency lists of 2500 points (27.5 KB each, 275 KB against a 160 KB input
// queue) and then OUTP OFF, from one thread, through the VISA functions on the simulated
// generator.
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/SimulatedSession.h"
#include "tests/support/SimSession.h"
#include "tests/support/SimulatedRequests.h"

namespace {

constexpr int kUploads = 10;
constexpr int kPoints = 2500;
const std::string kNoError = "+0,\"No error\"\n";

// LIST:FREQ with 2500 frequencies of ten digits each, different for each upload.
std::string ListUpload(int n)
{
    std::string message = "LIST:FREQ ";
    for (int i = 0; i < kPoints; ++i)
        message += std::to_string(1000000000 + i * 100000 + n) + (i + 1 < kPoints ? "," : "\n");
    return message;
}

class ListUploads : public SimSessionTest {
protected:
    ViStatus Write(const std::string& message, ViUInt32& taken)
    {
        return viWrite(vi, reinterpret_cast<const ViByte*>(message.data()), static_cast<ViUInt32>(message.size()), &taken);
    }
    // The output is on, and the instrument's record starts after that.
    void OutputOn(const std::string& setUp)
    {
        ASSERT_EQ(Query(setUp + "OUTP ON;SYST:ERR?\n"), kNoError);
        sim->ClearRecord();
    }
};

}  // namespace

TEST_F(ListUploads, WithTimeEnoughEveryUploadIsTakenAndTheOutputOffReachesTheInstrument)
{
    OutputOn("");
    for (int n = 0; n < kUploads; ++n) {
        const std::string upload = ListUpload(n);
        ViUInt32 taken = 0;
        EXPECT_EQ(Write(upload, taken), VI_SUCCESS) << n;
        EXPECT_EQ(taken, upload.size()) << n;
    }
    Send("OUTP OFF\n");
    EXPECT_EQ(Query("LIST:FREQ:POIN?;:SYST:ERR?\n"), "2500;" + kNoError);
    EXPECT_EQ(SimulatedSettingsIn(sim->Record(), P_RF_OUT2, 0), 1u);
}

TEST_F(ListUploads, WhenTheTimeRunsOutFirstAnUploadIsTakenWholeOrNotAtAll)
{
    // In list mode each upload travels to the instrument in chunks of 165 points, and the first
    // chunk takes it 2 s: meanwhile the input queue stays full.
    OutputOn("FREQ:MODE LIST;");
    sim->InjectFault(Fault("QX_SET/P_FREQUENCY_LIST2:delay=2000:times=1"));
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 50), VI_SUCCESS);
    int timedOut = 0;
    for (int n = 0; n < kUploads; ++n) {
        const std::string upload = ListUpload(n);
        ViUInt32 taken = 99;
        const ViStatus status = Write(upload, taken);
        EXPECT_TRUE(status == VI_SUCCESS ? taken == upload.size() : status == VI_ERROR_TMO && taken == 0)
            << n << ": status " << status << " after " << taken << " bytes";
        timedOut += status == VI_ERROR_TMO ? 1 : 0;
    }
    EXPECT_GE(timedOut, 1);
    ViUInt32 taken = 0;
    EXPECT_EQ(Write("OUTP OFF\n", taken), VI_SUCCESS);  // a short message still finds room

    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kSessionPatienceMs), VI_SUCCESS);
    EXPECT_EQ(Query("SYST:ERR?\n"), kNoError);  // nothing torn ran
    const std::size_t chunks = (kPoints + 164) / 165;
    EXPECT_EQ(SimulatedSessionRequests(*sim, QX_SET, P_FREQUENCY_LIST2).size(), (kUploads - timedOut) * chunks);
    EXPECT_EQ(SimulatedSettingsIn(sim->Record(), P_RF_OUT2, 0), 1u);
}
