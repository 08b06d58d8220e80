// Reads, writes and clears over a real loopback connection.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/qxvisa/SessionFixture.h"

using namespace qxvisa_test;

namespace {

using Clock = std::chrono::steady_clock;

constexpr ViUInt32 kShortMs = 30;

std::string AllByteValues()
{
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

using SocketIo = SessionFixture;

}  // namespace

TEST_F(SocketIo, BytesTravelExactlyBothWays)
{
    const std::string request = AllByteValues();  // NUL, LF and 0xFF included: no framing, no termination
    ViUInt32 sent = 0;
    EXPECT_EQ(Write(request, &sent), VI_SUCCESS);
    EXPECT_EQ(sent, request.size());
    EXPECT_EQ(peer.Receive(request.size()), request);

    const std::string reply(request.rbegin(), request.rend());
    peer.Send(reply);
    std::string got;
    EXPECT_EQ(Read(static_cast<ViUInt32>(reply.size()), got), VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(got, reply);
}

TEST_F(SocketIo, ReadGathersPiecesAndTakesNoMoreThanAsked)
{
    // A 16-byte header that arrives in three pieces, followed by 3 bytes of data.
    std::thread sender([this] {
        peer.Send("\x55\xAA\x01\x02");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        peer.Send("\x03\x04\x05\x06\x07\x08\x09");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        peer.Send(std::string("\x0A\x0B\x0C\x0D\x00", 5) + "xyz");
    });
    std::string header;
    EXPECT_EQ(Read(16, header), VI_SUCCESS_MAX_CNT);
    sender.join();
    EXPECT_EQ(header, std::string("\x55\xAA\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x00", 16));
    std::string data;
    EXPECT_EQ(Read(3, data), VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(data, "xyz");
    std::string nothing;
    EXPECT_EQ(Read(0, nothing), VI_SUCCESS_MAX_CNT);
}

TEST_F(SocketIo, TimeOutReportsTheBytesDelivered)
{
    SetTimeout(kShortMs);
    peer.Send("abcde");
    std::string got;
    const auto start = Clock::now();
    EXPECT_EQ(Read(16, got), VI_ERROR_TMO);
    EXPECT_GE(MsSince(start), static_cast<long long>(kShortMs) - 1);
    EXPECT_EQ(got, "abcde");

    // Nothing was lost: the rest continues the stream.
    peer.Send("fghijklmnop");
    EXPECT_EQ(Read(11, got), VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(got, "fghijklmnop");

    SetTimeout(VI_TMO_IMMEDIATE);
    EXPECT_EQ(Read(1, got), VI_ERROR_TMO);
    EXPECT_EQ(got, "");
}

TEST_F(SocketIo, LargeWriteCompletesOrTimesOutAgainstAStalledPeer)
{
    std::string block(4u << 20, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<char>(i * 7 / 5);
    }
    std::string received;
    std::thread reader([&] { received = peer.Receive(block.size()); });
    ViUInt32 sent = 0;
    EXPECT_EQ(Write(block, &sent), VI_SUCCESS);
    reader.join();
    EXPECT_EQ(sent, block.size());
    EXPECT_TRUE(received == block);

    // The peer reads no more: the write fills the socket buffers and gives up in time.
    SetTimeout(kShortMs);
    const std::string flood(32u << 20, 'f');
    EXPECT_EQ(Write(flood, &sent), VI_ERROR_TMO);
    EXPECT_GT(sent, 0u);
    EXPECT_LT(sent, flood.size());
}

TEST_F(SocketIo, PeerClosingIsAConnectionLoss)
{
    peer.Send("abc");
    peer.Close();
    std::string got;
    EXPECT_EQ(Read(16, got), VI_ERROR_CONN_LOST);  // at once, not after the time-out
    EXPECT_EQ(got, "abc");
    EXPECT_EQ(Read(16, got), VI_ERROR_CONN_LOST);
    ViUInt32 sent = 99;
    EXPECT_EQ(Write("request", &sent), VI_ERROR_CONN_LOST);
    EXPECT_EQ(sent, 0u);
    EXPECT_EQ(viClear(vi), VI_ERROR_CONN_LOST);
}

TEST_F(SocketIo, PeerGoneWhileIdleShowsAtTheReadOfTheReply)
{
    peer.Close();
    ViUInt32 sent = 0;
    // Nothing has been read since the peer went: the request is taken, unless the system
    // already knows the connection is reset.
    const ViStatus written = Write("request", &sent);
    EXPECT_TRUE(written == VI_SUCCESS || written == VI_ERROR_CONN_LOST) << written;
    std::string got;
    EXPECT_EQ(Read(16, got), VI_ERROR_CONN_LOST);  // not a time-out: the loss is told at once
    EXPECT_EQ(Write("request", &sent), VI_ERROR_CONN_LOST);
    EXPECT_EQ(sent, 0u);
}

TEST_F(SocketIo, ClearDiscardsPendingInput)
{
    peer.Send(std::string(20000, 's'));  // several discard chunks' worth of a late reply
    std::string got;
    ASSERT_EQ(Read(1, got), VI_SUCCESS_MAX_CNT);  // it has arrived
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    EXPECT_EQ(viClear(vi), VI_SUCCESS);  // nothing pending: returns at once

    SetTimeout(kShortMs);
    peer.Send("fresh");
    EXPECT_EQ(Read(16, got), VI_ERROR_TMO);
    EXPECT_EQ(got, "fresh");
}

TEST_F(SocketIo, NoDelayIsOnAndReadFromTheSocket)
{
    ViBoolean noDelay = VI_FALSE;
    ASSERT_EQ(viGetAttribute(vi, VI_ATTR_TCPIP_NODELAY, &noDelay), VI_SUCCESS);
    EXPECT_EQ(noDelay, VI_TRUE);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TCPIP_NODELAY, VI_FALSE), VI_SUCCESS);
    ASSERT_EQ(viGetAttribute(vi, VI_ATTR_TCPIP_NODELAY, &noDelay), VI_SUCCESS);
    EXPECT_EQ(noDelay, VI_FALSE);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TCPIP_NODELAY, 2), VI_ERROR_NSUP_ATTR_STATE);
}

TEST_F(SocketIo, TimeoutAttribute)
{
    ViUInt32 timeout = 0;
    ASSERT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &timeout), VI_SUCCESS);
    EXPECT_EQ(timeout, qxvisa::kDefaultTimeoutMs);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, qxvisa::kMaxTimeoutMs), VI_SUCCESS);
    // No call may wait without limit.
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, VI_TMO_INFINITE), VI_ERROR_NSUP_ATTR_STATE);
    ASSERT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &timeout), VI_SUCCESS);
    EXPECT_EQ(timeout, qxvisa::kMaxTimeoutMs);

    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, nullptr), VI_ERROR_NSUP_ATTR_STATE);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TERMCHAR, &timeout), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viGetAttribute(rm, VI_ATTR_TMO_VALUE, &timeout), VI_ERROR_NSUP_ATTR);
    EXPECT_EQ(viSetAttribute(rm, VI_ATTR_TMO_VALUE, 100), VI_ERROR_NSUP_ATTR);
}
