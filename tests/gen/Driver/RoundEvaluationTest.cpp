// What the run thread makes of the instrument's round replies, on the scripted fake library.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/RunThread.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/gen/LinkFixture.h"
#include "tests/link/PacketBytes.h"
#include "tests/support/Patience.h"

namespace {

struct RoundReply {
    std::uint16_t status;
    ByteVector data;
};

class RunThreadRounds : public FakeLinkTest {
protected:
    // Scripts the replies (and the instrument reset that follows an error status), runs rounds
    // until the thread ends.
    void RunRounds(std::int32_t rounds, const std::vector<RoundReply>& replies)
    {
        for (const RoundReply& reply : replies) {
            fake.Reply(ReplyBytes(QX_RUN, reply.status, reply.data));
            CDevCommand judged(QX_RUN);
            judged.Assign(ReplyBytes(QX_RUN, reply.status, reply.data).data(),
                          static_cast<std::uint32_t>(16 + reply.data.size()));
            if (IsErrorStatus(judged.GetEffectiveStatus()))
                fake.Reply(ReplyBytes(QX_RESET, 0));
        }
        run.Restart(rounds);
        ASSERT_TRUE(Eventually([&] { return !run.IsRunning(); }));
        EXPECT_TRUE(run.RoundDone().Wait(0));
    }
    std::size_t Rounds() const
    {
        std::size_t n = 0;
        for (std::uint16_t type : RequestTypes())
            n += type == QX_RUN ? 1 : 0;
        return n;
    }

    CRunThread run{link};  // after the link: stopped before it goes
};

const ByteVector kLockedWord = Hex("00 00");
const ByteVector kUnlockedWord = Hex("07 80");

ByteVector Records(std::size_t bytes, const ByteVector& lastWord)
{
    ByteVector data(bytes - 2, 0x11);
    data.insert(data.end(), lastWord.begin(), lastWord.end());
    return data;
}

}  // namespace

struct RoundCase {
    const char* what;
    std::vector<RoundReply> replies;  // one round is asked for per reply
    bool locked;
    std::size_t roundsSent;
};

class RoundEvaluation : public RunThreadRounds, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RoundEvaluation, TheRoundStatusSaysWhetherTheSynthesizerIsLockedAndWhetherRoundsGoOn)
{
    const RoundCase& c = GetParam();
    RunRounds(static_cast<std::int32_t>(c.replies.size()), c.replies);
    EXPECT_EQ(run.IsLocked(), c.locked);
    EXPECT_EQ(Rounds(), c.roundsSent);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RoundEvaluation,
    ::testing::Values(
        RoundCase{"one record then an unlocked word", {{0, Records(14, kUnlockedWord)}}, false, 1},
        RoundCase{"a locked word", {{0, Records(14, kUnlockedWord)}, {0, Records(2, kLockedWord)}}, true, 2},
        RoundCase{"not a record series counts as locked",
                  {{0, Records(14, kUnlockedWord)}, {0, Records(16, kUnlockedWord)}}, true, 2},
        RoundCase{"an unlevelled output says nothing",
                  {{0, Records(2, kUnlockedWord)}, {StatusWord(QX_UNLEVEL), Records(2, kLockedWord)}}, false, 2},
        RoundCase{"an unlocked header ends the rounds", {{StatusWord(QX_LO1_NO_PLL), {}}, {0, {}}}, false, 1},
        RoundCase{"a missing reference ends them, lock unchanged",
                  {{StatusWord(QX_EXTREF_NO_PLL), Records(2, kUnlockedWord)}, {0, {}}}, true, 1}),
    [](const ::testing::TestParamInfo<RoundCase>& param) { return "Case" + std::to_string(param.index); });

TEST_F(RunThreadRounds, AFailedRoundClearsTheLinkResetsTheInstrumentAndEndsTheRounds)
{
    run.SetRoundTimeout(1000);
    fake.NoReply();
    run.Restart(0);
    ASSERT_TRUE(Eventually([&] { return !run.IsRunning(); }));
    EXPECT_TRUE(run.RoundDone().Wait(0));
    const std::vector<std::uint16_t> types = RequestTypes();
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), QX_RUN);
    EXPECT_NE(std::find(types.begin(), types.end(), QX_RESET), types.end());
    EXPECT_EQ(Rounds(), 1u);
    EXPECT_GE(fake.Count("viClear"), 1u);
}
