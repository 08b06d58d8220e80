// QX_RUN rounds: their length, the lock result, trigger waits, and the panel changed while the
// simulator runs.
#include <chrono>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/sim/SimClient.h"

using namespace simtest;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sets up a sweep of points points with dwell ms per point and the given trigger-input mode.
void Configure(SimClient& client, double points, double dwellMs, double triggerMode)
{
    ASSERT_NE(client.Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {1e9, points, 1e6, 1e9 + (points - 1) * 1e6})),
              nullptr);
    ASSERT_NE(client.Exchange(Param(QX_SET, P_INTERVAL, 4, 0, {0, dwellMs * 1e6})), nullptr);
    ASSERT_NE(client.Exchange(Param(QX_SET, P_SYNC_IN, 1, 0, {triggerMode, 0, 0, 0, 2})), nullptr);
}

// Sends a round that waits for a trigger (input mode 1 external, 2 per point, 4 bus) and waits
// until the simulator is waiting for it.
void StartTriggeredRound(qxsim::CSimServer& server, SimClient& client, double points, double triggerMode)
{
    Configure(client, points, 0, triggerMode);
    ASSERT_TRUE(client.Send(CDevCommand(QX_RUN)));
    ASSERT_TRUE(server.WaitUntilArmed(kAnswerMs));
}

std::uint16_t RoundResult(const CDevCommand& answer)
{
    EXPECT_EQ(answer.GetType(), QX_RUN);
    EXPECT_EQ(answer.GetStatus(), QX_NO_ERROR);
    EXPECT_EQ((answer.GetDataLength() - 2) % 12, 0);
    return answer.GetLastDataWord().value_or(0xFFFF);
}

}  // namespace

TEST_F(SimTest, RoundLastsPointsTimesDwellAndReportsTheLock)
{
    Start();
    auto client = Connect();
    Configure(*client, 5, 4, 0);
    const auto start = Clock::now();
    const auto locked = client->Exchange(CDevCommand(QX_RUN));
    ASSERT_NE(locked, nullptr);
    EXPECT_GE(MsSince(start), 20.0);
    EXPECT_EQ(RoundResult(*locked), QX_NO_ERROR);

    Server().SetLocked(false);
    const auto unlocked = client->Exchange(CDevCommand(QX_RUN));
    ASSERT_NE(unlocked, nullptr);
    EXPECT_EQ(RoundResult(*unlocked), StatusWord(QX_LO1_NO_PLL));
    // The lock probe of a client sees the same.
    const auto probe = client->Exchange(Param(QX_GET, P_FREQUENCY, 4, 0, {0, 0, 0}));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->GetStatus(), StatusWord(QX_LO1_NO_PLL));
}

TEST_F(SimTest, LongRoundIsCutAtTheRoundLimit)
{
    qxsim::SimOptions options;
    options.personality.maxRoundMs = 30;
    Start(options);
    auto client = Connect();
    Configure(*client, 1000, 1000, 0);  // 1000 s as configured
    const auto start = Clock::now();
    ASSERT_NE(client->Exchange(CDevCommand(QX_RUN)), nullptr);
    EXPECT_GE(MsSince(start), 30.0);
}

TEST_F(SimTest, ExternalAndBusTriggeredRoundsWaitForATrigger)
{
    Start();
    for (double mode : {1, 4}) {
        SCOPED_TRACE(mode);
        auto client = Connect();
        StartTriggeredRound(Server(), *client, 2, mode);
        EXPECT_EQ(client->ReadPacket(50), nullptr);  // nothing before the trigger
        Server().FireTrigger();
        const auto answer = client->ReadPacket();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(RoundResult(*answer), QX_NO_ERROR);
    }
}

TEST_F(SimTest, PointTriggeredRoundNeedsATriggerPerPoint)
{
    Start();
    auto client = Connect();
    StartTriggeredRound(Server(), *client, 3, 2);
    Server().FireTrigger();
    EXPECT_EQ(client->ReadPacket(50), nullptr);  // one of three points done
    std::unique_ptr<CDevCommand> answer;
    for (int i = 0; i < 500 && !answer; ++i) {
        Server().FireTrigger();
        answer = client->ReadPacket(10);
    }
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(RoundResult(*answer), QX_NO_ERROR);
}

TEST_F(SimTest, RequestDuringARoundEndsItWithoutAnAnswer)
{
    Start();
    auto client = Connect();
    StartTriggeredRound(Server(), *client, 2, 1);
    const auto mode = client->Exchange(Param(QX_GET, P_MODE, 2, 0, {0}));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetType(), QX_GET);  // the answer to the new request, not a late round
    const auto record = Server().Record();
    const auto run = std::find_if(record.begin(), record.end(),
                                  [](const qxsim::ExchangeEntry& e) { return !e.IsEvent() && e.Type() == QX_RUN; });
    ASSERT_NE(run, record.end());
    EXPECT_FALSE(run->answered);
    EXPECT_NE(run->note.find("given up"), std::string::npos);
}

TEST_F(SimTest, RfButtonChangesWhileRunning)
{
    Start();
    auto client = Connect();
    const auto button = [&] {
        const auto answer = client->Exchange(Param(QX_GET, P_RF_BUTTON, 2, 0, {0}));
        EXPECT_NE(answer, nullptr);
        return answer ? answer->GetValue(0) : -1;
    };
    EXPECT_EQ(button(), 0);
    Server().SetRfButton(true);
    EXPECT_EQ(button(), 1);
    Server().SetRfButton(false);
    EXPECT_EQ(button(), 0);
}
