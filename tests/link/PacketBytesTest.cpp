/*
 * Checks the byte layout of packets. This covers the 16-byte little-endian header with its AA 55
 * signature, the decoding of short headers, the padding of the data length to an even count, and
 * the packing of value size and scale into the format byte. Requests are compared byte for byte
 * with wire examples. The oversized-element and oversized-count cases show the builder refusing
 * value slots or saturating the length instead of wrapping it.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketHeader.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "tests/link/PacketBytes.h"

TEST(PacketHeader, FieldsSitAtTheirOffsetsLittleEndian)
{
    PacketHeader header;
    header.type = 0x0102;
    header.status = 0x0304;
    header.dataLength = 0x0506;
    header.count = 0x07;
    header.format = 0x08;
    header.reservedA = 0x090A;
    header.reservedB = 0x0B0C0D0E;
    std::uint8_t bytes[kPacketHeaderSize] = {};
    // Each field is written low byte first at its own offset: type at 2, status at 4, data length
    // at 6, count at 8 and format at 9, followed by the two reserved fields. EncodeHeader supplies
    // the signature itself.
    EncodeHeader(header, bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + sizeof bytes),
              Hex("AA 55 02 01 04 03 06 05 07 08 0A 09 0E 0D 0C 0B"));

    const PacketHeader back = DecodeHeader(bytes, sizeof bytes);
    EXPECT_EQ(back.signature, kPacketSignature);
    EXPECT_EQ(back.type, header.type);
    EXPECT_EQ(back.status, header.status);
    EXPECT_EQ(back.dataLength, header.dataLength);
    EXPECT_EQ(back.count, header.count);
    EXPECT_EQ(back.format, header.format);
    EXPECT_EQ(back.reservedA, header.reservedA);
    EXPECT_EQ(back.reservedB, header.reservedB);
}

TEST(PacketHeader, TruncatedHeaderReadsMissingBytesAsZero)
{
    // Missing bytes decode as zero, so the data length keeps its low byte FF and gets 0 as its
    // high byte.
    const std::vector<std::uint8_t> bytes = Hex("AA 55 06 00 00 80 FF");  // 7 of 16 bytes
    const PacketHeader header = DecodeHeader(bytes.data(), bytes.size());
    EXPECT_EQ(header.type, QX_RUN);
    EXPECT_EQ(header.status, 0x8000);
    EXPECT_EQ(header.dataLength, 0x00FF);  // high byte missing
    EXPECT_EQ(header.count, 0);
    EXPECT_EQ(DecodeHeader(nullptr, 16).signature, 0);
}

TEST(PacketHeader, DataLengthPadsToEvenWithinSixteenBits)
{
    EXPECT_EQ(PaddedDataLength(0), 0);
    // An odd length gains one pad byte; 0xFFFF has no room for one, and larger lengths are clamped
    // to 0xFFFF.
    EXPECT_EQ(PaddedDataLength(7), 8);
    EXPECT_EQ(PaddedDataLength(8), 8);
    EXPECT_EQ(PaddedDataLength(0xFFFE), 0xFFFE);
    EXPECT_EQ(PaddedDataLength(0xFFFF), 0xFFFF);   // no room for a pad byte
    EXPECT_EQ(PaddedDataLength(0x10002), 0xFFFF);  // never wraps to a short length
    // Size 6 goes in the high nibble and scale 2 in the low one, giving 0x62, and FormatSize and
    // FormatScale split the byte again.
    EXPECT_EQ(MakeFormat(6, 2), 0x62);
    EXPECT_EQ(FormatSize(0x62), 6u);
    EXPECT_EQ(FormatScale(0x62), 2u);
}

TEST(RequestBytes, MatchTheWireExamples)
{
    EXPECT_EQ(Bytes(CDevCommand(QX_RESET)), Hex("AA 55 01 00 00 80 00 00 00 00 00 00 00 00 00 00"));

    CDevParameter mode(P_MODE, 1, 2, 0, QX_SET);
    // One 2-byte value gives count 1, format 0x20 and data length 4: the 2-byte code 03 00 plus
    // the value slot, which starts as zero.
    EXPECT_EQ(Bytes(mode), Hex("AA 55 03 00 00 80 04 00 01 20 00 00 00 00 00 00 03 00 00 00"));
    EXPECT_TRUE(mode.SetValue(0, 1));
    EXPECT_EQ(Bytes(mode), Hex("AA 55 03 00 00 80 04 00 01 20 00 00 00 00 00 00 03 00 01 00"));

    // 5 one-byte values after the code: 7 bytes, padded to 8 with a zero byte.
    CDevParameter syncIn(P_SYNC_IN, 5, 1, 0, QX_SET);
    EXPECT_TRUE(syncIn.SetValues({1, 2, 3, 4, 255}));
    // Count 5 with format 0x10 means one-byte values, so 255 is written as the single byte FF.
    EXPECT_EQ(Bytes(syncIn), Hex("AA 55 03 00 00 80 08 00 05 10 00 00 00 00 00 00 07 00 01 02 03 04 FF 00"));

    // Frequency as one 6-byte integer, RF output with 4-byte values of scale 2.
    CDevParameter frequency(P_FREQUENCY, 1, 6, 0, QX_SET);
    EXPECT_TRUE(frequency.SetValue(0, 2e9));
    // 2e9 is 0x77359400, written as six little-endian bytes after the code; the data length is 2 +
    // 6 = 8.
    EXPECT_EQ(Bytes(frequency), Hex("AA 55 03 00 00 80 08 00 01 60 00 00 00 00 00 00 00 00 00 94 35 77 00 00"));
    CDevParameter rfOut(P_RF_OUT, 2, 4, 2, QX_SET);
    EXPECT_TRUE(rfOut.SetValues({1, -20}));
    // Two 4-byte values give data length 2 + 2 * 4 = 10 (0x0A) and format 0x42, which holds size 4
    // and scale 2.
    EXPECT_EQ(Bytes(rfOut),
              Hex("AA 55 03 00 00 80 0A 00 02 42 00 00 00 00 00 00 0C 00 00 00 01 00 00 00 EC FF"));
}

TEST(RequestBytes, FileRequestCarriesOffsetCountAndPaddedPath)
{
    const char path[] = "\\fram\\type.txt";  // 14 characters
    const auto pathLength = static_cast<std::uint16_t>(std::strlen(path));
    // The data holds the 2-byte code, two 4-byte values and the 15-byte path with its NUL. That is
    // 2 + 8 + 15 = 25 = pathLength + 11, padded to 26, so the whole packet is 16 + 26 = 42 bytes.
    CDevCommand request(QX_GET, static_cast<std::uint16_t>(pathLength + 11), 2, 0x40);
    request.SetParamCode(P_FILE);
    EXPECT_TRUE(request.SetValues({0, 64000}));
    // The path starts at data offset 10, after the code and the two values; the copy takes the NUL
    // along.
    std::memcpy(request.GetData() + 10, path, pathLength + 1u);

    EXPECT_EQ(request.GetDataLength(), 26);
    EXPECT_EQ(request.GetSize(), 42u);
    std::vector<std::uint8_t> expected = Hex("AA 55 04 00 00 80 1A 00 02 40 00 00 00 00 00 00 0A 00 "
                                             "00 00 00 00 00 FA 00 00");
    expected.insert(expected.end(), path, path + pathLength);
    expected.push_back(0);  // terminating NUL
    expected.push_back(0);  // pad byte
    EXPECT_EQ(Bytes(request), expected);
}

TEST(RequestBytes, ParameterSizesOutsideTheFormatGiveNoValueSlots)
{
    // A 16-byte element cannot be described by the format nibble.
    CDevParameter odd(P_MODE, 3, 16, 0, QX_SET);
    // With no value slots, the data holds only the 2-byte code and the format stays 0, so SetValue
    // has nowhere to write.
    EXPECT_EQ(odd.GetDataLength(), 2);
    EXPECT_EQ(odd.GetHeader().format, 0x00);
    EXPECT_FALSE(odd.SetValue(0, 1));
    EXPECT_EQ(odd.GetParamCode(), P_MODE);

    // count * size beyond the 16-bit length saturates instead of wrapping to a short packet.
    CDevParameter huge(P_FREQUENCY_LIST2, 0xFFFF, 6, 0, QX_SET);
    // 0xFFFF values of 6 bytes would need far more than 16 bits of length, so the data length
    // stops at 0xFFFF and the one-byte count field holds 0xFF.
    EXPECT_EQ(huge.GetDataLength(), 0xFFFF);
    EXPECT_EQ(huge.GetHeader().count, 0xFF);
    EXPECT_TRUE(huge.SetValue(10921, 1));   // last value that fits: 2 + 10922 * 6 = 65534
    EXPECT_FALSE(huge.SetValue(10922, 1));  // would end past the data area
}
