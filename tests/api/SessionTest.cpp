// Sessions through the exported VISA functions, with a device that echoes each message.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "api/SessionRegistry.h"
#include "include/qrgvisa.h"
#include "platform/Tick.h"
#include "tests/support/EchoDevice.h"
#include "tests/support/Patience.h"

namespace {

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SessionRegistry::Instance().SetDeviceFactory(CEchoDevice::Factory(script));
        ASSERT_EQ(viOpen(0, "TCPIP0::127.0.0.1::5025::SOCKET::QRG", 0, 2000, &vi), VI_SUCCESS);
    }
    void TearDown() override
    {
        viClose(vi);
        SessionRegistry::Instance().SetDeviceFactory(CEchoDevice::Factory(std::make_shared<CEchoDevice::Script>()));
    }

    void Send(const std::string& text)
    {
        ViUInt32 accepted = 0;
        ASSERT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>(text.data()), static_cast<ViUInt32>(text.size()), &accepted), VI_SUCCESS);
        ASSERT_EQ(accepted, text.size());
    }

    ViStatus Receive(std::string& out, ViUInt32 count = 1000)
    {
        std::vector<ViByte> buf(count + 1);
        ViUInt32 got = 0;
        const ViStatus status = viRead(vi, buf.data(), count, &got);
        out.assign(reinterpret_cast<const char*>(buf.data()), got);
        return status;
    }

    std::shared_ptr<CEchoDevice::Script> script = std::make_shared<CEchoDevice::Script>();
    ViSession vi = 0;
};

}  // namespace

TEST_F(SessionTest, WriteThenReadOneResponse)
{
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 50), VI_SUCCESS);
    Send("*IDN?\n");
    std::string response;
    EXPECT_EQ(Receive(response), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(response, "*IDN?\n");
    // The whole response was taken: the next read finds nothing within its time limit.
    EXPECT_EQ(Receive(response), VI_ERROR_TMO);
    EXPECT_TRUE(response.empty());
}

TEST_F(SessionTest, MessageWithoutLfWaitsForItsEnd)
{
    ViUInt32 tmo = 100;
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, tmo), VI_SUCCESS);
    Send("*IDN?");
    std::string response;
    EXPECT_EQ(Receive(response), VI_ERROR_TMO);
    EXPECT_TRUE(script->executed.empty());
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 2000), VI_SUCCESS);
    Send("\n");
    EXPECT_EQ(Receive(response), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(response, "*IDN?\n");
}

TEST_F(SessionTest, LongResponseInPiecesMaxCountThenTermChar)
{
    Send("+1.23E9\n");
    std::string piece;
    EXPECT_EQ(Receive(piece, 0), VI_ERROR_TMO);  // a count of 0 takes nothing
    EXPECT_EQ(Receive(piece, 4), VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(piece, "+1.2");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Receive(piece, 100), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(piece, "3E9\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

TEST_F(SessionTest, MessagesRunInOrderAndResponsesQueueInOrder)
{
    Send("A\nB\n");
    Send("C\n");
    std::string all, piece;
    // Wait until all three were executed, then the responses sit in order in the queue.
    for (int i = 0; i < 2000; ++i) {
        std::lock_guard<std::mutex> lock(script->lock);
        if (script->executed.size() == 3) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Receive(piece), VI_SUCCESS_TERM_CHAR);
        all += piece;
    }
    EXPECT_EQ(all, "A\nB\nC\n");
    EXPECT_EQ(script->executed, (std::vector<std::string>{"A\n", "B\n", "C\n"}));
}

TEST_F(SessionTest, ReadWaitsForAResponseStillBeingProduced)
{
    // Two messages written back to back: the second read must wait for the second response,
    // not fail because the first one already set the ready signal.
    Send("quiet\n");
    Send("A\n");
    std::string response;
    EXPECT_EQ(Receive(response), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(response, "A\n");
    Send("B\nC\n");
    EXPECT_EQ(Receive(response), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(response, "B\n");
    EXPECT_EQ(Receive(response), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(response, "C\n");
}

TEST_F(SessionTest, BlockDataWithLfIsOneMessage)
{
    Send(std::string("#15a\nbcd\n"));
    std::string response;
    EXPECT_EQ(Receive(response), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(response, "#15a\nbcd\n");
}

// A response completes at its LF only, so no other termination character could end a read:
// it is refused rather than taken and left to make every read time out.
TEST_F(SessionTest, TheTerminationCharacterIsLfAndNothingElse)
{
    for (ViAttrState refused : {ViAttrState{';'}, ViAttrState{'\r'}, ViAttrState{0}, ViAttrState{0x10A}, ViAttrState{0xFF}}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR, refused), VI_ERROR_NSUP_ATTR_STATE);
    }
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR, '\n'), VI_SUCCESS);
    ViUInt8 term = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TERMCHAR, &term), VI_SUCCESS);
    EXPECT_EQ(term, '\n');
    Send("A;B\n");
    std::string response;
    EXPECT_EQ(Receive(response), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(response, "A;B\n");
}

TEST_F(SessionTest, AttributesDefaultsAndErrors)
{
    ViUInt32 tmo = 0;
    ViUInt8 term = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &tmo), VI_SUCCESS);
    EXPECT_EQ(tmo, 1000u);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TERMCHAR, &term), VI_SUCCESS);
    EXPECT_EQ(term, '\n');
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 5000), VI_SUCCESS);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &tmo), VI_SUCCESS);
    EXPECT_EQ(tmo, 5000u);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TERMCHAR_EN, &tmo), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, 1), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, nullptr), VI_ERROR_NSUP_ATTR_STATE);
}

TEST_F(SessionTest, PacingIsAUInt16OfTwoValues)
{
    // Exactly two bytes are written: the rest of a wider destination is left alone.
    ViUInt16 pacing[2] = {0xAAAA, 0xBBBB};
    EXPECT_EQ(viGetAttribute(vi, QRG_ATTR_PACING, pacing), VI_SUCCESS);
    EXPECT_EQ(pacing[0], QRG_PACING_PACED);
    EXPECT_EQ(pacing[1], 0xBBBB);
    EXPECT_EQ(viSetAttribute(vi, QRG_ATTR_PACING, QRG_PACING_FAST), VI_SUCCESS);
    EXPECT_EQ(viGetAttribute(vi, QRG_ATTR_PACING, pacing), VI_SUCCESS);
    EXPECT_EQ(pacing[0], QRG_PACING_FAST);
    for (ViAttrState refused : {ViAttrState{2}, ViAttrState{0xFFFF}, ViAttrState{0x10000}, ViAttrState{0x10001}}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(viSetAttribute(vi, QRG_ATTR_PACING, refused), VI_ERROR_NSUP_ATTR_STATE);
        EXPECT_EQ(viGetAttribute(vi, QRG_ATTR_PACING, pacing), VI_SUCCESS);
        EXPECT_EQ(pacing[0], QRG_PACING_FAST);
    }
    EXPECT_EQ(viSetAttribute(vi, QRG_ATTR_PACING, QRG_PACING_PACED), VI_SUCCESS);
    EXPECT_EQ(viGetAttribute(vi, QRG_ATTR_PACING, pacing), VI_SUCCESS);
    EXPECT_EQ(pacing[0], QRG_PACING_PACED);
}

// Longer than the queue: taken in pieces as the worker makes room, the first queue-full run as
// it stands (there is no message end to wait for), the rest kept for the end still to come.
TEST_F(SessionTest, AMessageLongerThanTheQueueIsTakenInPiecesAsRoomComes)
{
    const std::string big(200000, 'x');
    ViUInt32 accepted = 0;
    EXPECT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>(big.data()), static_cast<ViUInt32>(big.size()), &accepted), VI_SUCCESS);
    EXPECT_EQ(accepted, big.size());
    Send("\n");
    ASSERT_TRUE(Eventually([&] { return script->Executed().size() == 2; }));
    EXPECT_EQ(script->Executed()[0], big.substr(0, CRingBuffer::kCapacity));
    EXPECT_EQ(script->Executed()[1], big.substr(CRingBuffer::kCapacity) + "\n");
}

// While the worker is held, the queue fills: a write takes the whole messages that fit and
// times out on the first that does not, leaving no piece of it behind; a caller that goes on
// from the count gets every message through, each whole and in order.
TEST_F(SessionTest, AWriteTakesWholeMessagesAndWaitsForRoomForTheRest)
{
    Send("hold\n");
    ASSERT_TRUE(Eventually([&] { return script->Executed().size() == 1; }));
    std::vector<std::string> expected = {"hold\n"};
    std::string all;
    for (int i = 0; i < 20; ++i) {
        expected.push_back(std::to_string(i % 10) + std::string(9998, 'x') + "\n");
        all += expected.back();
    }
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 50), VI_SUCCESS);
    ViUInt32 accepted = 0;
    EXPECT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>(all.data()), static_cast<ViUInt32>(all.size()), &accepted), VI_ERROR_TMO);
    EXPECT_EQ(accepted, 160000u);  // sixteen messages; the seventeenth does not fit beside them

    script->release.Set();
    std::size_t written = accepted;
    while (written < all.size()) {
        const ViStatus status = viWrite(vi, reinterpret_cast<const ViByte*>(all.data() + written),
                                        static_cast<ViUInt32>(all.size() - written), &accepted);
        ASSERT_TRUE(status == VI_SUCCESS || status == VI_ERROR_TMO) << status;
        written += accepted;
        ASSERT_EQ(written % 10000, 0u);  // never part of a message
    }
    ASSERT_TRUE(Eventually([&] { return script->Executed().size() == expected.size(); }));
    EXPECT_EQ(script->Executed(), expected);
}

// viClose does the close itself, whoever else holds the session: a call inside the session (as
// the exported functions hold it, between finding the session and returning) gives up at once
// with VI_ERROR_ABORT, here while the close still waits for the held worker; later calls find no
// session.
TEST_F(SessionTest, CallsInsideTheSessionGiveUpWhenAnotherThreadClosesIt)
{
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kSessionPatienceMs), VI_SUCCESS);
    Send("hold\n");
    ASSERT_TRUE(Eventually([&] { return script->Executed().size() == 1; }));
    Send(std::string(CRingBuffer::kCapacity - 2, 'f') + "\n");  // room for one byte is left

    const std::shared_ptr<CIOBuffer> session = SessionRegistry::Instance().Find(vi);
    ASSERT_NE(session, nullptr);
    std::atomic<ViStatus> read{VI_SUCCESS};
    std::atomic<ViStatus> write{VI_SUCCESS};
    std::atomic<ViUInt32> written{99};
    std::thread reader([&] {
        ViByte buf[16];
        read = session->Read(buf, sizeof buf, nullptr);
    });
    std::thread writer([&] {
        ViUInt32 n = 0;
        write = session->Write(reinterpret_cast<const ViByte*>("OUTP OFF\n"), 9, &n);
        written = n;
    });
    qrg::SleepMs(100);  // both wait by now, for an answer and for room (or come in once closed)
    std::thread closer([&] { EXPECT_EQ(viClose(vi), VI_SUCCESS); });
    reader.join();
    writer.join();
    EXPECT_EQ(read.load(), VI_ERROR_ABORT);
    EXPECT_EQ(write.load(), VI_ERROR_ABORT);
    EXPECT_EQ(written.load(), 0u);
    script->release.Set();
    closer.join();
    EXPECT_EQ(script->closeCount.load(), 1);
    ViByte buf[16];
    EXPECT_EQ(viRead(vi, buf, sizeof buf, nullptr), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClose(vi), VI_ERROR_INV_OBJECT);
}

TEST_F(SessionTest, NullBuffersAndCountOutputs)
{
    ViByte buf[16];
    ViUInt32 count = 77;
    EXPECT_EQ(viWrite(vi, nullptr, 3, &count), VI_ERROR_USER_BUF);
    EXPECT_EQ(viRead(vi, nullptr, 3, &count), VI_ERROR_USER_BUF);
    EXPECT_EQ(count, 77u);
    EXPECT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>("Q\n"), 2, nullptr), VI_SUCCESS);
    EXPECT_EQ(viRead(vi, buf, sizeof buf, nullptr), VI_SUCCESS_TERM_CHAR);
}
