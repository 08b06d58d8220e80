/*
 * Checks CDevCommand and CDevParameter as buffers of bytes. It covers deep copies through
 * ClonePacket, buffer resizing, the parameter code and value accessors, and the reading of
 * received replies. Reply builds packets from exact bytes, so the tests include replies whose
 * header disagrees with the bytes present. Reads outside the held data give 0, and writes outside
 * it change nothing. The last test shows when a reply's effective status comes from its last data
 * word instead of the header.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/link/PacketBytes.h"

namespace {

// A packet holding exactly the given bytes, as the transport leaves a received reply.
std::unique_ptr<CDevCommand> Reply(const std::string& hex)
{
    auto packet = std::make_unique<CDevCommand>(QX_TEST);
    const std::vector<std::uint8_t> bytes = Hex(hex);
    // Assign replaces the whole buffer, header included, so the QX_TEST type given at construction
    // does not survive; the stub below reads as QX_RUN.
    packet->Assign(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return packet;
}

}  // namespace

TEST(PacketObject, CopiesAreDeepAndKeepClassAndReplyLimit)
{
    std::unique_ptr<CObj> root;
    {
        CDevParameter original(P_FREQUENCY, 1, 6, 0, QX_SET);
        original.SetValue(0, 20e9);
        original.SetReplyTimeout(5000);
        std::unique_ptr<CBasePacket> clone = original.ClonePacket();
        // The clone was taken before these changes, so a shared buffer would show value 1 or
        // status 0 in the copy.
        original.SetValue(0, 1);
        original.SetStatus(0);

        auto* copy = dynamic_cast<CDevParameter*>(clone.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->GetClassName(), "CDevParameter");
        EXPECT_EQ(copy->GetReplyTimeout(), 5000);
        EXPECT_EQ(copy->GetValue(0), 20e9);
        // The copy keeps the request status set at construction, not the 0 given to the original
        // afterwards.
        EXPECT_EQ(copy->GetStatus(), kRequestStatus);
        EXPECT_NE(copy->GetBuffer(), original.GetBuffer());
        // Ownership moves to a CObj pointer, so the reset below deletes the packet through its
        // root class.
        root.reset(clone.release());
    }
    // Deleting through the root frees the whole packet (the sanitizer build checks for leaks).
    root.reset();

    const CDataBlock empty(0);
    EXPECT_EQ(empty.GetSize(), 0u);
    // Replicate keeps the most-derived class even for a block of size 0.
    EXPECT_STREQ(std::unique_ptr<CDataBlock>(empty.Replicate())->GetClassName(), "CDataBlock");
    EXPECT_EQ(CDevCommand(QX_RUN).GetReplyTimeout(), CDevCommand::kDefaultReplyTimeout);
}

TEST(PacketObject, SetSizeReplacesTheBufferOnlyWhenTheSizeChanges)
{
    CDevParameter packet(P_MODE, 1, 2, 0, QX_SET);
    packet.SetValue(0, 7);
    // The packet is already 20 bytes (16 + 4), so this SetSize keeps the buffer and the value 7;
    // the change to 24 replaces the buffer with zeros.
    packet.SetSize(20);
    EXPECT_EQ(packet.GetValue(0), 7.0);
    packet.SetSize(24);
    EXPECT_EQ(Bytes(packet), std::vector<std::uint8_t>(24, 0));
}

TEST(PacketObject, ParamCodeNeedsTwoDataBytes)
{
    CDevCommand header(QX_RESET);
    // A bare header has no data area: the code reads as 0xFFFF, the data pointer is null, and
    // SetParamCode cannot write.
    EXPECT_EQ(header.GetParamCode(), 0xFFFF);
    EXPECT_EQ(header.GetData(), nullptr);
    EXPECT_EQ(header.GetDataSize(), 0u);
    header.SetParamCode(P_MODE);  // no room: nothing written
    EXPECT_EQ(header.GetSize(), kPacketHeaderSize);
    EXPECT_EQ(CDevParameter(P_RF_OUT2, 5, 6, 2, QX_SET).GetParamCode(), P_RF_OUT2);
}

TEST(PacketObject, ValuesOutsideTheDataAreAbsent)
{
    // A reply carrying only its code.
    EXPECT_EQ(Reply("AA 55 04 00 00 00 02 00 01 20 00 00 00 00 00 00 03 00")->GetValue(0), 0.0);
    // Element size 0: no values at all.
    EXPECT_EQ(Reply("AA 55 04 00 00 00 04 00 01 00 00 00 00 00 00 00 03 00 01 00")->GetValue(0), 0.0);

    CDevParameter request(P_SYNC_OUT, 2, 2, 0, QX_SET);
    // Two 2-byte values make index 1 the last slot; the refused writes at 2 and SIZE_MAX must
    // leave the bytes unchanged.
    EXPECT_TRUE(request.SetValue(1, 9));
    const std::vector<std::uint8_t> before = Bytes(request);
    EXPECT_FALSE(request.SetValue(2, 1));
    EXPECT_FALSE(request.SetValue(SIZE_MAX, 1));  // index arithmetic must not wrap
    EXPECT_EQ(request.GetValue(SIZE_MAX), 0.0);
    EXPECT_EQ(Bytes(request), before);
}

TEST(PacketObject, RepliesDecodeWithTheirOwnFormat)
{
    // Request: 1 x 2 bytes; reply: 3 x 4 bytes of scale 0 (the frequency-range answer shape).
    auto reply = Reply("AA 55 04 00 00 00 0E 00 03 40 00 00 00 00 00 00 00 00 "
                       "10 00 00 00 FF FF FF FF 00 80 00 00");
    // The reply's own count 3 and format 0x40 (4-byte values) decide the reading, and the shape of
    // the request plays no part; index 3 lies past the count.
    EXPECT_EQ(reply->GetParamCode(), P_FREQUENCY);
    EXPECT_EQ(reply->GetValue(0), 16.0);
    EXPECT_EQ(reply->GetValue(1), 4294967295.0);  // integers read unsigned
    EXPECT_EQ(reply->GetValue(2), 32768.0);
    EXPECT_EQ(reply->GetValue(3), 0.0);
    EXPECT_EQ(reply->GetStatus(), QX_NO_ERROR);
}

TEST(PacketObject, MalformedRepliesAreReadWithinTheirBytes)
{
    // The header announces 100 data bytes; only 4 are present.
    auto overlong = Reply("AA 55 06 00 00 00 64 00 01 20 00 00 00 00 00 00 00 00 07 80");
    // GetDataLength reports the header's 100, while GetDataSize counts the 4 bytes actually held.
    // In format 0x20, the value after the code is 07 80, which is 0x8007 = 32775.
    EXPECT_EQ(overlong->GetDataLength(), 100);
    EXPECT_EQ(overlong->GetDataSize(), 4u);
    EXPECT_EQ(overlong->GetValue(0), 32775.0);
    EXPECT_EQ(overlong->GetValue(1), 0.0);
    // The last word would sit at the announced end, past the held bytes. It is absent, so the
    // effective status falls back to the header's 0.
    EXPECT_FALSE(overlong->GetLastDataWord().has_value());
    EXPECT_EQ(overlong->GetEffectiveStatus(), 0);  // the announced last word is not there

    // Shorter than a header: header fields read as far as present, writes do nothing.
    auto stub = Reply("AA 55 06");
    EXPECT_EQ(stub->GetType(), QX_RUN);
    EXPECT_EQ(stub->GetStatus(), 0);
    EXPECT_EQ(stub->GetParamCode(), 0xFFFF);
    EXPECT_EQ(stub->GetValue(0), 0.0);
    // Status sits at bytes 4-5, which a 3-byte buffer lacks, so SetStatus writes nothing.
    stub->SetStatus(SE_READ_TIMEOUT);
    EXPECT_EQ(Bytes(*stub), Hex("AA 55 06"));

    auto nothing = Reply("");
    EXPECT_EQ(nothing->GetHeader().signature, 0);
    EXPECT_EQ(nothing->GetEffectiveStatus(), 0);
}

TEST(PacketObject, RunRepliesAreJudgedByTheirLastWord)
{
    struct Case {
        const char* name;
        const char* reply;
        std::uint16_t effective;
    };
    // Only a QX_RUN (type 6) reply with header status 0 takes its effective status from the last
    // data word, 0x8007 here. A nonzero header status, or any other type, keeps the header's
    // value.
    const Case cases[] = {
        {"status 0, last word unlocked", "AA 55 06 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00 07 80", 0x8007},
        {"status 0, no data", "AA 55 06 00 00 00 00 00 00 00 00 00 00 00 00 00", 0},
        {"header status wins when not 0", "AA 55 06 00 06 00 02 00 00 00 00 00 00 00 00 00 07 80", 6},
        {"other types keep their status", "AA 55 03 00 00 00 02 00 00 00 00 00 00 00 00 00 07 80", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Reply(c.reply)->GetEffectiveStatus(), c.effective) << c.name;
    // A status taken from a run reply is classified like any other, so 0x8007 counts as an error.
    EXPECT_TRUE(IsErrorStatus(Reply(cases[0].reply)->GetEffectiveStatus()));
}
