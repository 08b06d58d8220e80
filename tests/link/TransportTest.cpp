#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Driver/Transport.h"
#include "tests/link/FakeInstrumentVisa.h"
#include "tests/link/PacketBytes.h"

using Fake = CFakeInstrumentVisa;

namespace {

const std::string kModeSetRequest = "AA 55 03 00 00 80 04 00 01 20 00 00 00 00 00 00 03 00 01 00";
const std::string kModeProbeRequest = "AA 55 04 00 00 80 04 00 01 20 00 00 00 00 00 00 03 00 00 00";
const std::string kResetRequest = "AA 55 01 00 00 80 00 00 00 00 00 00 00 00 00 00";

ByteVector ModeReply(std::uint16_t status, std::uint16_t type = QX_SET)
{
    return ReplyBytes(type, status, Hex("03 00 01 00"), 0x20);
}

class Transport : public ::testing::Test {
protected:
    CDevParameter ModeSet()
    {
        CDevParameter packet(P_MODE, 1, 2, 0, QX_SET);
        packet.SetValue(0, 1);
        return packet;
    }
    std::vector<ByteVector> Expected(std::initializer_list<std::string> hex)
    {
        std::vector<ByteVector> requests;
        for (const std::string& text : hex)
            requests.push_back(Hex(text));
        return requests;
    }

    Fake fake;
    InstrumentVisa visa = Fake::Table();
    StopFlag never;
    CTransport transport{visa, Fake::kVi, never};
    bool connected = true;
};

}  // namespace

TEST_F(Transport, WritesTheRequestWholeAndReadsTheReplyIntoThePacket)
{
    fake.Reply(ReplyBytes(QX_SET, 0, Hex("03 00 05 00"), 0x20));
    CDevParameter packet = ModeSet();

    ASSERT_EQ(transport.Transact(packet, connected, false), VI_SUCCESS);
    EXPECT_EQ(fake.Requests(), Expected({kModeSetRequest}));
    EXPECT_EQ(packet.GetStatus(), 0);
    EXPECT_EQ(packet.GetValue(0), 5.0);
    // Header and data take one read each; the session's time-out is restored afterwards.
    EXPECT_EQ(fake.Count("viRead"), 2u);
    EXPECT_EQ(fake.TmoValue(), 2000u);
    EXPECT_TRUE(connected);
}

TEST_F(Transport, AcceptsTheShapesInWhichAReplyCanArrive)
{
    const ByteVector reply = ReplyBytes(QX_SET, 0, Hex("03 00 05 00 07 00"), 0x20);
    const ByteVector header(reply.begin(), reply.begin() + 16);
    struct Case {
        const char* name;
        Fake::Answer answer;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"header split by a slice time-out",
         {{ByteVector(reply.begin(), reply.begin() + 5), VI_ERROR_TMO}, {ByteVector(reply.begin() + 5, reply.end())}},
         reply},
        {"all data in hand when the slice times out", {{reply, VI_ERROR_TMO}}, reply},
        {"end of message short of the announced data",
         {{header}, {Hex("03 00 05 00"), VI_SUCCESS}},
         ReplyBytes(QX_SET, 0, Hex("03 00 05 00 00 00"), 0x20)},
        {"end of message inside the header", {{Hex("AA 55 03 00 02 00"), VI_SUCCESS}}, Hex("AA 55 03 00 02 00 00 00 00 00 00 00 00 00 00 00")},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake local;
        local.Reply(c.answer);
        CDevParameter packet = ModeSet();
        EXPECT_EQ(transport.Transact(packet, connected, false), VI_SUCCESS);
        EXPECT_EQ(Bytes(packet), c.expected);
        EXPECT_EQ(local.Requests().size(), 1u);
    }
}

TEST_F(Transport, ResetsTheInstrumentAfterAnErrorStatusButNotAfterAReset)
{
    struct Case {
        std::uint16_t type;
        std::uint16_t status;
        const char* data;
        bool reset;
    } cases[] = {
        {QX_SET, 0, "03 00 01 00", false},
        {QX_SET, QX_PARAMETER_IGNORED, "03 00 01 00", false},
        {QX_SET, 20480, "03 00 01 00", false},
        {QX_SET, 20481, "03 00 01 00", true},
        {QX_SET, StatusWord(QX_PARAMETER_INCORRECT), "03 00 01 00", true},
        {QX_SET, 0x8000, "", true},
        {QX_RESET, 0x8000, "", false},
        {QX_RUN, 0, "00 00 07 80", true},  // a run reply reports its result in its last word
        {QX_RUN, 0, "00 00 06 00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " status " << c.status);
        Fake local;
        local.Reply(ReplyBytes(c.type, c.status, Hex(c.data)));
        local.Reply(ReplyBytes(QX_RESET, 0));
        CDevCommand packet(c.type);

        EXPECT_EQ(transport.Transact(packet, connected, false), VI_SUCCESS);
        EXPECT_EQ(packet.GetStatus(), c.status);  // the instrument's status stays for the caller
        const std::vector<ByteVector> requests = local.Requests();
        ASSERT_EQ(requests.size(), c.reset ? 2u : 1u);
        if (c.reset) {
            EXPECT_EQ(requests[1], Hex(kResetRequest));
        }
    }
}

TEST_F(Transport, WaitsForTheReplyLimitThenClearsProbesAndClearsAgain)
{
    fake.NoReply();
    fake.Reply(ModeReply(0, QX_GET));  // the probe after the clear is answered
    CDevParameter packet = ModeSet();

    EXPECT_EQ(transport.Transact(packet, connected, false), VI_ERROR_TMO);
    EXPECT_EQ(packet.GetStatus(), StatusWord(SE_READ_TIMEOUT));
    EXPECT_TRUE(connected);
    EXPECT_GT(fake.Elapsed(), 10000u);
    EXPECT_LE(fake.Elapsed(), 10500u);
    EXPECT_EQ(fake.Requests(), Expected({kModeSetRequest, kModeProbeRequest}));
    // Cleared before the probe, and once more as the read is abandoned.
    EXPECT_EQ(fake.Count("viClear"), 2u);
    EXPECT_EQ(fake.Calls().back(), "viClear");
}

TEST_F(Transport, ReplyLimitComesFromThePacketOrTheCallersDefault)
{
    struct Case {
        std::int32_t replyTimeout;
        bool viaReceive;
        std::uint32_t limit;
    } cases[] = {
        {CDevCommand::kDefaultReplyTimeout, false, 10000},
        {1500, false, 1500},
        {CDevCommand::kDefaultReplyTimeout, true, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        Fake local;
        CDevCommand packet(QX_RUN);
        packet.SetReplyTimeout(c.replyTimeout);
        bool flag = false;  // no probe: the time measured is the wait alone
        const ViStatus result =
            c.viaReceive ? transport.Receive(packet, c.replyTimeout, flag) : transport.Transact(packet, flag, false);
        EXPECT_EQ(result, VI_ERROR_TMO);
        EXPECT_GT(local.Elapsed(), c.limit);
        EXPECT_LE(local.Elapsed(), c.limit + TransportLimit::kReadSliceMs);
    }
}

TEST_F(Transport, AClearThatFailsAfterATimeOutMarksTheLinkLost)
{
    struct Case {
        bool dataPhase;
        ViStatus clear;
        ViStatus result;
        std::uint16_t status;
        bool connected;
    } cases[] = {
        {false, VI_SUCCESS, VI_ERROR_TMO, StatusWord(SE_READ_TIMEOUT), true},
        {false, VI_ERROR_NIMPL_OPER, VI_ERROR_TMO, StatusWord(SE_READ_TIMEOUT), true},
        {false, VI_ERROR_CONN_LOST, VI_ERROR_CONN_LOST, StatusWord(SE_CONNECTION_LOST), false},
        {false, VI_ERROR_IO, VI_ERROR_CONN_LOST, StatusWord(SE_READ_TIMEOUT), false},
        {true, VI_SUCCESS, VI_ERROR_TMO, StatusWord(SE_READ_TIMEOUT), true},
        {true, VI_ERROR_NIMPL_OPER, VI_ERROR_CONN_LOST, StatusWord(SE_READ_TIMEOUT), false},
        {true, VI_ERROR_CONN_LOST, VI_ERROR_CONN_LOST, StatusWord(SE_CONNECTION_LOST), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.dataPhase ? "data" : "header") << " clear " << std::hex << c.clear);
        Fake local;
        // In the data phase the header arrives, announcing 20 bytes, and 8 of them follow.
        if (c.dataPhase)
            local.Reply(Fake::Answer{{ReplyBytes(QX_SET, 0, ByteVector(8, 0x11), 0x20, 20)}});
        else
            local.NoReply();
        local.NextClear(c.clear);
        local.Reply(ModeReply(0, QX_GET));
        CDevParameter packet = ModeSet();
        bool flag = true;

        EXPECT_EQ(transport.Transact(packet, flag, false), c.result);
        EXPECT_EQ(packet.GetStatus(), c.status);
        EXPECT_EQ(flag, c.connected);
        EXPECT_EQ(local.Requests().size(), c.clear == VI_SUCCESS ? 2u : 1u);  // the probe needs a clean clear
        EXPECT_EQ(local.Count("viClear"), 2u);
    }
}

TEST_F(Transport, AReplyThatKeepsTricklingEndsAtTheLimitWithinItsBuffer)
{
    Fake::Answer trickle{{ReplyBytes(QX_SET, 0, {}, 0x20, 0xFFFF)}};
    for (int k = 0; k < 1000; ++k)
        trickle.push_back({{0x42}, VI_ERROR_TMO});
    fake.Reply(trickle);
    CDevParameter packet = ModeSet();
    bool flag = false;

    EXPECT_EQ(transport.Transact(packet, flag, false), VI_ERROR_TMO);
    EXPECT_LE(fake.Elapsed(), 10500u);
    EXPECT_LE(fake.Count("viRead"), 25u);
    EXPECT_EQ(packet.GetSize(), 16u + 0xFFFFu);  // the most a 16-bit length can announce
    EXPECT_EQ(packet.GetData()[20], 0x42);
    EXPECT_EQ(packet.GetData()[21], 0x00);
}

TEST_F(Transport, AReplyMarkedUnfinishedIsKeptOnlyWithAtLeast555Bytes)
{
    struct Case {
        std::size_t dataBytes;
        ViStatus result;
        std::size_t requests;  // the request, the probe after the clear, and a reset after success
    } cases[] = {{20, VI_ERROR_TMO, 2}, {554, VI_ERROR_TMO, 2}, {555, VI_SUCCESS, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataBytes);
        Fake local;
        const ByteVector reply = ReplyBytes(QX_GET, StatusWord(SE_READ_TIMEOUT), ByteVector(c.dataBytes, 1));
        local.Reply(Fake::Answer{{reply, VI_SUCCESS}});
        local.Reply(ModeReply(0, QX_GET));
        local.Reply(ReplyBytes(QX_RESET, 0));
        CDevCommand packet(QX_GET);

        EXPECT_EQ(transport.Transact(packet, connected, false), c.result);
        EXPECT_EQ(packet.GetStatus(), StatusWord(SE_READ_TIMEOUT));
        EXPECT_EQ(local.Requests().size(), c.requests);
        EXPECT_EQ(local.Elapsed(), 0u);  // given up at once, not waited for
    }
}

TEST_F(Transport, ALostConnectionIsReportedAndClearsTheConnectedFlag)
{
    const ByteVector header = ReplyBytes(QX_SET, 0, {}, 0x20, 4);
    struct Case {
        const char* name;
        ViStatus write;
        Fake::Answer answer;
        ViStatus result;
        std::uint16_t status;
        bool connected;
    } cases[] = {
        {"write", VI_ERROR_CONN_LOST, {}, VI_ERROR_CONN_LOST, StatusWord(SE_CONNECTION_LOST), false},
        {"write fails otherwise", VI_ERROR_IO, {}, VI_ERROR_IO, StatusWord(SE_WRITE_TIMEOUT), true},
        {"header read", VI_SUCCESS, {{Hex("AA 55"), VI_ERROR_CONN_LOST}}, VI_ERROR_CONN_LOST, StatusWord(SE_CONNECTION_LOST), false},
        {"data read", VI_SUCCESS, {{header}, {Hex("03"), VI_ERROR_CONN_LOST}}, VI_ERROR_CONN_LOST, StatusWord(SE_CONNECTION_LOST), false},
        {"other read failure", VI_SUCCESS, {{Hex("AA 55"), VI_ERROR_IO}}, VI_ERROR_IO, kRequestStatus, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake local;
        local.NextWrite(c.write);
        local.Reply(c.answer);
        CDevParameter packet = ModeSet();
        bool flag = true;

        EXPECT_EQ(transport.Transact(packet, flag, false), c.result);
        EXPECT_EQ(packet.GetStatus(), c.status);
        EXPECT_EQ(flag, c.connected);
        EXPECT_EQ(local.Requests().size(), 1u);  // no probe, no reset
        EXPECT_EQ(local.Count("viClear"), c.write == VI_SUCCESS ? 1u : 0u);
    }
}

// A library that says "term character" or "count filled" for a read that left the reply short
// must not make the transaction look like a success: callers would read values from a packet
// that is still the request.
TEST_F(Transport, AReadThatReportsCompletionButLeavesTheReplyShortFails)
{
    const ByteVector header = ReplyBytes(QX_SET, 0, {}, 0x20, 4);
    const Fake::Answer answers[] = {
        {{Hex("AA 55 03"), VI_SUCCESS_TERM_CHAR}},
        {{header}, {Hex("03"), VI_SUCCESS_MAX_CNT}},
    };
    for (const Fake::Answer& answer : answers) {
        Fake local;
        local.Reply(answer);
        CDevParameter packet = ModeSet();
        bool flag = true;
        const ViStatus result = transport.Transact(packet, flag, false);
        EXPECT_EQ(result, VI_ERROR_IO);
        EXPECT_NE(ToTransportCode(result), 0);
        EXPECT_TRUE(flag);
    }
}

TEST_F(Transport, FailsWithoutReadingWhenTheSliceCannotBeSet)
{
    fake.NextSetAttribute(VI_ERROR_NSUP_ATTR_STATE);
    fake.Reply(ModeReply(0));
    CDevParameter packet = ModeSet();

    EXPECT_EQ(transport.Transact(packet, connected, false), VI_ERROR_NSUP_ATTR_STATE);
    EXPECT_EQ(packet.GetStatus(), StatusWord(SE_READ_TIMEOUT));
    EXPECT_EQ(fake.Count("viRead"), 0u);
}

TEST_F(Transport, ResendsAfterAWrongSignatureAtMostThreeTimes)
{
    const ByteVector wrong = Hex("12 34 03 00 00 00 00 00 00 00 00 00 00 00 00 00");
    for (int k = 0; k < 5; ++k)
        fake.Reply(wrong);
    CDevParameter packet = ModeSet();

    EXPECT_EQ(transport.Transact(packet, connected, false), VI_ERROR_RAW_RD_PROT_VIOL);
    EXPECT_EQ(fake.Requests(), Expected({kModeSetRequest, kModeSetRequest, kModeSetRequest, kModeSetRequest}));
    EXPECT_EQ(fake.Count("viClear"), 4u);
    EXPECT_EQ(Bytes(packet), Hex(kModeSetRequest));  // still the request

    Fake second;
    second.Reply(wrong);
    second.Reply(ModeReply(0));
    CDevParameter again = ModeSet();
    EXPECT_EQ(transport.Transact(again, connected, false), VI_SUCCESS);
    EXPECT_EQ(second.Requests(), Expected({kModeSetRequest, kModeSetRequest}));
}

TEST_F(Transport, AProbeNeverProbesAgainNotEvenThroughItsReset)
{
    fake.NoReply();                                          // the request
    fake.Reply(ModeReply(StatusWord(QX_CRITICAL_ERROR), QX_GET));  // the probe: an error, so a reset
    fake.NoReply();                                          // the reset
    CDevParameter packet = ModeSet();

    EXPECT_EQ(transport.Transact(packet, connected, false), VI_ERROR_TMO);
    EXPECT_EQ(fake.Requests(), Expected({kModeSetRequest, kModeProbeRequest, kResetRequest}));
    EXPECT_TRUE(connected);

    Fake silent;  // nothing answers at all: the probe times out and clears without probing
    CDevParameter other = ModeSet();
    EXPECT_EQ(transport.Transact(other, connected, false), VI_ERROR_TMO);
    EXPECT_EQ(silent.Requests(), Expected({kModeSetRequest, kModeProbeRequest}));
    EXPECT_LE(silent.Elapsed(), 21000u);
}

TEST_F(Transport, AStopRequestEndsTheTransaction)
{
    {
        SCOPED_TRACE("set before the start: nothing is sent");
        std::atomic<bool> stop{true};
        const StopFlag flag(stop);
        CDevParameter packet = ModeSet();
        EXPECT_EQ(CTransport(visa, Fake::kVi, flag).Transact(packet, connected, false), VI_ERROR_ABORT);
        EXPECT_EQ(packet.GetStatus(), StatusWord(SE_OPERATION_CANCELED));
        EXPECT_EQ(fake.CallCount(), 0u);
    }
    struct Case {
        const char* name;
        Fake::Answer answer;
    } cases[] = {
        {"while the header is awaited", {}},
        {"while the data is awaited", {{ReplyBytes(QX_SET, 0, Hex("03"), 0x20, 4)}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake local;
        local.Reply(c.answer);
        // Requested 15 s into a wait without limit: seen at the end of the slice running then.
        const StopFlag flag([] { return Fake::Now() - Fake::kClockStart >= 15000; });
        CDevParameter packet = ModeSet();

        EXPECT_EQ(CTransport(visa, Fake::kVi, flag).Transact(packet, connected, true), VI_ERROR_ABORT);
        EXPECT_EQ(local.Elapsed(), 15000u);
        EXPECT_EQ(packet.GetStatus(), StatusWord(SE_OPERATION_CANCELED));
        EXPECT_EQ(local.Requests().size(), 1u);  // no probe, no reset
        EXPECT_EQ(local.Count("viClear"), 1u);   // what arrived is discarded
        EXPECT_TRUE(connected);
    }
    {
        SCOPED_TRACE("raised by a deadline it tells of: seen at the deadline, not a slice later");
        Fake local;
        local.NoReply();
        constexpr std::uint32_t kDue = 15250;
        const auto elapsed = [] { return Fake::Now() - Fake::kClockStart; };
        const StopFlag flag([&] { return elapsed() >= kDue; }, [&] { return elapsed() >= kDue ? 0 : kDue - elapsed(); });
        CDevParameter packet = ModeSet();
        EXPECT_EQ(CTransport(visa, Fake::kVi, flag).Transact(packet, connected, true), VI_ERROR_ABORT);
        EXPECT_EQ(local.Elapsed(), kDue);
    }
}

TEST(TransportCode, MapsTransactionResultsToLinkCodes)
{
    const std::pair<ViStatus, std::uint16_t> cases[] = {
        {VI_SUCCESS, 0},
        {VI_SUCCESS_TERM_CHAR, 0},
        {VI_SUCCESS_MAX_CNT, 0},
        {VI_ERROR_TMO, StatusWord(SE_READ_TIMEOUT)},
        {VI_ERROR_ABORT, StatusWord(SE_OPERATION_CANCELED)},
        {VI_ERROR_CONN_LOST, StatusWord(SE_CONNECTION_LOST)},
        {VI_ERROR_RAW_RD_PROT_VIOL, StatusWord(SE_UNKNOWN_ERROR)},
        {VI_ERROR_IO, StatusWord(SE_UNKNOWN_ERROR)},
    };
    for (const auto& [status, code] : cases)
        EXPECT_EQ(ToTransportCode(status), code) << std::hex << status;
}
