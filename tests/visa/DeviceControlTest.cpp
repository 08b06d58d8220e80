// A device clear, a serial poll of the status byte and a trigger through the flavour's
// functions, over sessions whose device echoes each message: what a clear discards and how long
// it waits, what a poll sees, and where a trigger falls among the messages. "hold" keeps the
// worker busy until released, so that nothing here depends on timing.
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Patience.h"
#include "tests/visa/FlavourFixture.h"

namespace {

constexpr ViUInt32 kShortMs = 50;  // a wait that is meant to run out

class DeviceControl : public FlavourTest {
protected:
    void SetUp() override
    {
        FlavourTest::SetUp();
        vi = Open(rm);
        SetTimeout(kSessionPatienceMs);
    }
    void TearDown() override
    {
        script->release.Set();
        FlavourTest::TearDown();
    }

    void SetTimeout(ViUInt32 ms) { ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, ms), VI_SUCCESS); }
    void Send(const std::string& text)
    {
        ViUInt32 count = 0;
        ASSERT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>(text.data()), static_cast<ViUInt32>(text.size()), &count), VI_SUCCESS);
    }
    // The next response, or the status of the read that failed.
    std::string Read()
    {
        char answer[64];
        ViUInt32 count = 0;
        const ViStatus status = viRead(vi, reinterpret_cast<ViPBuf>(answer), sizeof answer, &count);
        return status == VI_SUCCESS_TERM_CHAR ? std::string(answer, count) : "status " + std::to_string(status);
    }
    ViUInt16 StatusByte()
    {
        ViUInt16 byte = 0xFFFF;
        EXPECT_EQ(viReadSTB(vi, &byte), VI_SUCCESS);
        return byte;
    }
    bool Executed(const std::string& message, std::size_t times = 1)
    {
        const auto executed = script->Executed();
        return static_cast<std::size_t>(std::count(executed.begin(), executed.end(), message)) >= times;
    }

    ViSession vi = VI_NULL;
};

TEST_F(DeviceControl, AClearDiscardsEveryAnswerStillToComeAndTheNextQueryGetsItsOwn)
{
    // Answers complete and unread.
    Send("a\nb\n");
    ASSERT_TRUE(Eventually([&] { return Executed("b\n"); }));
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    Send("c\n");
    EXPECT_EQ(Read(), "c\n");

    // A message half written.
    Send("par");
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    Send("tial\n");
    EXPECT_EQ(Read(), "tial\n");

    // A message executing and one queued behind it: the read times out, so does the clear
    // (the message still executes), and neither answer ever comes.
    Send("hold\nqueued\n");
    ASSERT_TRUE(Eventually([&] { return Executed("hold\n"); }));
    SetTimeout(kShortMs);
    EXPECT_EQ(Read(), "status " + std::to_string(VI_ERROR_TMO));
    EXPECT_EQ(viClear(vi), VI_ERROR_TMO);
    script->release.Set();
    SetTimeout(kSessionPatienceMs);
    Send("next\n");
    EXPECT_EQ(Read(), "next\n");
    EXPECT_FALSE(Executed("queued\n"));

    // Given the time, the clear returns once the message executing has ended.
    script->release.Reset();
    Send("hold\n");
    ASSERT_TRUE(Eventually([&] { return Executed("hold\n", 2); }));
    std::thread release([&] { script->release.Set(); });
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    release.join();
    Send("last\n");
    EXPECT_EQ(Read(), "last\n");
}

TEST_F(DeviceControl, ASerialPollShowsAWaitingResponseWithoutTakingIt)
{
    EXPECT_EQ(StatusByte(), 0u);
    Send("a\n");
    EXPECT_TRUE(Eventually([&] { return StatusByte() == 16u; }));  // MAV
    EXPECT_EQ(Read(), "a\n");
    EXPECT_EQ(StatusByte(), 0u);

    // The poll is answered between two messages: not while one executes.
    Send("hold\n");
    ASSERT_TRUE(Eventually([&] { return Executed("hold\n"); }));
    SetTimeout(kShortMs);
    ViUInt16 byte = 0;
    EXPECT_EQ(viReadSTB(vi, &byte), VI_ERROR_TMO);
    script->release.Set();
    SetTimeout(kSessionPatienceMs);
    EXPECT_EQ(Read(), "hold\n");

    EXPECT_EQ(viReadSTB(vi, nullptr), VI_ERROR_USER_BUF);
    EXPECT_EQ(viReadSTB(rm, &byte), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClear(rm), VI_ERROR_INV_OBJECT);
}

TEST_F(DeviceControl, ATriggerRunsAfterTheMessagesWrittenBeforeItAndBeforeAHalfWrittenOne)
{
    Send("hold\na\nb");
    ASSERT_EQ(viAssertTrigger(vi, VI_TRIG_PROT_DEFAULT), VI_SUCCESS);
    Send("\n");
    EXPECT_EQ(viAssertTrigger(vi, VI_TRIG_PROT_ON), VI_ERROR_INV_PROT);
    script->release.Set();
    ASSERT_TRUE(Eventually([&] { return Executed("b\n"); }));
    EXPECT_EQ(script->Executed(), (std::vector<std::string>{"hold\n", "a\n", "<trigger>", "b\n"}));

    // A clear drops a trigger that has not run, as it drops the messages.
    script->release.Reset();
    Send("hold\nc\n");
    ASSERT_TRUE(Eventually([&] { return Executed("hold\n", 2); }));
    ASSERT_EQ(viAssertTrigger(vi, VI_TRIG_PROT_DEFAULT), VI_SUCCESS);
    SetTimeout(kShortMs);
    EXPECT_EQ(viClear(vi), VI_ERROR_TMO);
    script->release.Set();
    SetTimeout(kSessionPatienceMs);
    Send("d\n");
    EXPECT_EQ(Read(), "d\n");
    EXPECT_FALSE(Executed("<trigger>", 2));
}

}  // namespace
