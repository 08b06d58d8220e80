// Closing a session with program messages still queued, through the VISA functions on the
// simulated generator: what the application wrote before viClose reaches the instrument, and
// viClose keeps its bound however much is queued. In either pacing setting; real time here.
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/reliability/TimeBounds.h"
#include "tests/support/SimSession.h"
#include "tests/support/SimulatedRequests.h"

using namespace reliability;

namespace {

class CloseWithQueue : public SimSessionTest, public ::testing::WithParamInterface<ViUInt16> {
protected:
    void SetUp() override
    {
        SimSessionTest::SetUp();
        ASSERT_EQ(viSetAttribute(vi, QRG_ATTR_PACING, GetParam()), VI_SUCCESS);
    }

    ViStatus CloseBounded()
    {
        const ViStatus status = WithinLimit(kCloseLimit - kSlack, [&] { return viClose(vi); }, "viClose");
        vi = 0;
        return status;
    }

    // Every frequency setting takes the instrument delayMs from now on.
    void SlowFrequencySettings(std::uint32_t delayMs)
    {
        qxsim::FaultRule slow;
        slow.kind = qxsim::FaultKind::kDelay;
        slow.type = QX_SET;
        slow.parameter = P_FREQUENCY;
        slow.delayMs = delayMs;
        sim->InjectFault(slow);
    }
};

std::string Repeated(const std::string& message, std::size_t times)
{
    std::string all;
    for (std::size_t i = 0; i < times; ++i)
        all += message;
    return all;
}

}  // namespace

TEST_P(CloseWithQueue, AnOutputOffWrittenJustBeforeTheCloseReachesTheInstrument)
{
    // Behind a thousand queued messages too: with a pause after each they would outlast the
    // close's time for them.
    for (const std::size_t ahead : {std::size_t{0}, std::size_t{1000}}) {
        SCOPED_TRACE(ahead);
        if (vi == 0) {
            ASSERT_EQ(Open(vi), VI_SUCCESS);
        }
        ASSERT_EQ(viSetAttribute(vi, QRG_ATTR_PACING, GetParam()), VI_SUCCESS);
        ASSERT_EQ(Query("OUTP ON;SYST:ERR?\n"), "+0,\"No error\"\n");
        sim->ClearRecord();
        Send(Repeated("*CLS\n", ahead) + "OUTP OFF\n");
        EXPECT_EQ(CloseBounded(), VI_SUCCESS);
        EXPECT_TRUE(sim->WaitForRecord([](const auto& record) { return SimulatedSettingsIn(record, P_RF_OUT2, 0) == 1; },
                                       kSessionPatienceMs));
    }
}

TEST_P(CloseWithQueue, AShortOpenTimeoutDoesNotShortenTheTimeForWhatIsQueued)
{
    // One setting the instrument takes 200 ms for: longer than an open timeout of 100 ms, well
    // within the close's own 500 ms for what is queued, even on a machine slowed down by load
    // (a single exchange ahead of the output's, not a long run of them whose overheads add up).
    viClose(vi);
    ASSERT_EQ(viOpen(0, Resource().c_str(), VI_NO_LOCK, 100, &vi), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, QRG_ATTR_PACING, GetParam()), VI_SUCCESS);
    ASSERT_EQ(Query("OUTP ON;SYST:ERR?\n"), "+0,\"No error\"\n");
    SlowFrequencySettings(200);
    sim->ClearRecord();
    Send("FREQ 2GHZ\nOUTP OFF\n");
    EXPECT_EQ(CloseBounded(), VI_SUCCESS);
    EXPECT_EQ(SimulatedSettingsIn(sim->Record(), P_RF_OUT2, 0), 1u);
}

TEST_P(CloseWithQueue, AFullInputQueueOfShortMessagesClosesWithinTheBound)
{
    // Every frequency setting takes the instrument 5 ms: the queue holds far more than the
    // close has time for, so most of it is dropped.
    SlowFrequencySettings(5);
    sim->ClearRecord();
    const std::string flood = Repeated("FREQ 1GHZ\nFREQ 2GHZ\n", 9000);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 100), VI_SUCCESS);
    ViUInt32 accepted = 0;
    ASSERT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>(flood.data()), static_cast<ViUInt32>(flood.size()), &accepted),
              VI_ERROR_TMO);
    ASSERT_GE(accepted, 160140u);  // the input queue full of whole messages, and what was run meanwhile
    ASSERT_EQ(accepted % 10, 0u);
    EXPECT_EQ(CloseBounded(), VI_SUCCESS);
    const std::size_t sent = SimulatedSessionRequests(*sim, QX_SET, P_FREQUENCY).size();
    EXPECT_GE(sent, 1u);
    EXPECT_LT(sent, accepted / 10);
}

TEST_P(CloseWithQueue, AnIdleSessionWithoutATimeLimitClosesAtOnce)
{
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, VI_TMO_INFINITE), VI_SUCCESS);
    ASSERT_EQ(Query("*IDN?\n"), "Quendrix,QS40,000001\n");
    EXPECT_EQ(CloseBounded(), VI_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(BothSettings, CloseWithQueue, ::testing::Values(QRG_PACING_PACED, QRG_PACING_FAST));
