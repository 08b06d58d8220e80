/*
 * Writes and reads the packet header field by field at the HeaderOffset positions, with multi-byte
 * fields little-endian; both reserved fields are carried through unchanged.
 */
#include "scpi_gen/Driver/PacketHeader.h"

#include <algorithm>

#include "scpi_gen/Driver/LittleEndian.h"

void EncodeHeader(const PacketHeader& header, std::uint8_t* out)
{
    StoreLe16(out + HeaderOffset::kSignature, header.signature);
    StoreLe16(out + HeaderOffset::kType, header.type);
    StoreLe16(out + HeaderOffset::kStatus, header.status);
    StoreLe16(out + HeaderOffset::kDataLength, header.dataLength);
    // Single-byte fields need no byte order.
    out[HeaderOffset::kCount] = header.count;
    out[HeaderOffset::kFormat] = header.format;
    StoreLe16(out + HeaderOffset::kReservedA, header.reservedA);
    StoreLe32(out + HeaderOffset::kReservedB, header.reservedB);
}

PacketHeader DecodeHeader(const std::uint8_t* bytes, std::size_t available)
{
    // This is a zeroed copy of at most kPacketHeaderSize bytes. With null or too few bytes, fields
    // past the end decode as zero instead of being read out of bounds.
    std::uint8_t raw[kPacketHeaderSize] = {};
    if (bytes != nullptr)
        std::copy_n(bytes, std::min(available, kPacketHeaderSize), raw);
    PacketHeader header;
    header.signature = LoadLe16(raw + HeaderOffset::kSignature);
    header.type = LoadLe16(raw + HeaderOffset::kType);
    header.status = LoadLe16(raw + HeaderOffset::kStatus);
    header.dataLength = LoadLe16(raw + HeaderOffset::kDataLength);
    header.count = raw[HeaderOffset::kCount];
    header.format = raw[HeaderOffset::kFormat];
    header.reservedA = LoadLe16(raw + HeaderOffset::kReservedA);
    header.reservedB = LoadLe32(raw + HeaderOffset::kReservedB);
    return header;
}
