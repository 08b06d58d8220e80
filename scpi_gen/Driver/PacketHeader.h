#pragma once
// The 16-byte header that starts every packet, request or reply, and the rules for the fields
// that describe the data area behind it. A packet on the wire is exactly the header followed
// by dataLength data bytes; nothing else frames it.
#include <cstddef>
#include <cstdint>

constexpr std::size_t kPacketHeaderSize = 16;
constexpr std::uint16_t kPacketSignature = 0x55AA;  // bytes AA 55
constexpr std::uint16_t kRequestStatus = 0x8000;    // status of every request we send

// Byte offsets of the header fields.
namespace HeaderOffset {
constexpr std::size_t kSignature = 0;
constexpr std::size_t kType = 2;
constexpr std::size_t kStatus = 4;
constexpr std::size_t kDataLength = 6;
constexpr std::size_t kCount = 8;
constexpr std::size_t kFormat = 9;
constexpr std::size_t kReservedA = 10;
constexpr std::size_t kReservedB = 12;
}  // namespace HeaderOffset

struct PacketHeader {
    std::uint16_t signature = kPacketSignature;
    std::uint16_t type = 0;
    std::uint16_t status = kRequestStatus;
    std::uint16_t dataLength = 0;  // data bytes after the header
    std::uint8_t count = 0;        // number of values (low 8 bits) in parameter packets
    std::uint8_t format = 0;       // element size in the high nibble, fraction bytes in the low
    std::uint16_t reservedA = 0;
    std::uint32_t reservedB = 0;
};

// Writes the header's 16 bytes to out.
void EncodeHeader(const PacketHeader& header, std::uint8_t* out);

// Reads a header from the first available bytes; bytes beyond available read as 0, so a
// truncated header never makes the reader look past its buffer.
PacketHeader DecodeHeader(const std::uint8_t* bytes, std::size_t available);

// The format byte: value size in bytes (1 to 15) and number of fraction bytes (the scale).
constexpr std::uint8_t MakeFormat(unsigned size, unsigned scale)
{
    return static_cast<std::uint8_t>(((size & 0xFu) << 4) | (scale & 0xFu));
}
constexpr unsigned FormatSize(std::uint8_t format) { return format >> 4u; }
constexpr unsigned FormatScale(std::uint8_t format) { return format & 0xFu; }

// The data length announced for contentLength bytes of content: odd contents get one zero pad
// byte. The field has 16 bits, so longer contents saturate at 65535 (left unpadded, and what
// lies beyond is not part of the packet).
constexpr std::uint16_t PaddedDataLength(std::uint32_t contentLength)
{
    const std::uint32_t even = contentLength + (contentLength & 1u);
    return static_cast<std::uint16_t>(even > 0xFFFFu ? 0xFFFFu : even);
}
