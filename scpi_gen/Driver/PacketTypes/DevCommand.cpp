/*
 * Builds request packets and reads replies in place, with every header and data access checked
 * against the bytes the buffer actually holds. The constructor sizes the buffer from the padded
 * data length and encodes the header once. Later accessors decode the header again on each call,
 * so a reply copied over the buffer is seen at once. Values are located through ValueOffset and
 * converted by the value codec with the format byte the packet itself carries.
 */
#include "scpi_gen/Driver/PacketTypes/DevCommand.h"

#include "scpi_gen/Driver/LittleEndian.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ValueCodec.h"

namespace {
// The parameter code takes the two bytes right after the header, so only a buffer of at least 18
// bytes holds one.
constexpr std::size_t kParamCodeEnd = kPacketHeaderSize + 2;
}

CDevCommand::CDevCommand(std::uint16_t type, std::uint16_t dataLength, std::uint8_t count,
                         std::uint8_t format, std::uint32_t reservedB, std::uint16_t reservedA)
    : CDataBlock(static_cast<std::uint32_t>(kPacketHeaderSize + PaddedDataLength(dataLength)))
{
    PacketHeader header;
    header.type = type;
    // The same padded length as the buffer size above: a dataLength of 5 is announced as 6 in a
    // 22-byte packet.
    header.dataLength = PaddedDataLength(dataLength);
    header.count = count;
    header.format = format;
    header.reservedA = reservedA;
    header.reservedB = reservedB;
    EncodeHeader(header, GetBuffer());
}

void CDevCommand::SetStatus(std::uint16_t status)
{
    if (GetSize() >= HeaderOffset::kStatus + 2)
        StoreLe16(GetBuffer() + HeaderOffset::kStatus, status);
}

std::uint8_t* CDevCommand::GetData()
{
    return GetSize() > kPacketHeaderSize ? GetBuffer() + kPacketHeaderSize : nullptr;
}

const std::uint8_t* CDevCommand::GetData() const
{
    return GetSize() > kPacketHeaderSize ? GetBuffer() + kPacketHeaderSize : nullptr;
}

std::uint32_t CDevCommand::GetDataSize() const
{
    return GetSize() > kPacketHeaderSize ? GetSize() - static_cast<std::uint32_t>(kPacketHeaderSize) : 0;
}

std::uint16_t CDevCommand::GetParamCode() const
{
    return GetSize() >= kParamCodeEnd ? LoadLe16(GetData()) : 0xFFFF;
}

void CDevCommand::SetParamCode(std::uint16_t code)
{
    if (GetSize() >= kParamCodeEnd)
        StoreLe16(GetData(), code);
}

std::optional<std::size_t> CDevCommand::ValueOffset(std::size_t index, unsigned size) const
{
    const std::size_t data = GetDataSize();
    // The size check also keeps the division from dividing by zero. Only whole values count: with
    // 9 bytes after kFirstValueOffset and size 4, 9 / 4 = 2, so indices 0 and 1 fit and index 2 is
    // refused.
    if (size == 0 || data < kFirstValueOffset || index >= (data - kFirstValueOffset) / size)
        return std::nullopt;
    return kPacketHeaderSize + kFirstValueOffset + index * size;
}

bool CDevCommand::SetValue(std::size_t index, double value)
{
    const std::uint8_t format = GetHeader().format;
    const auto offset = ValueOffset(index, FormatSize(format));
    if (!offset)
        return false;
    return EncodeValue(value, FormatSize(format), FormatScale(format), GetBuffer() + *offset);
}

bool CDevCommand::SetValues(std::initializer_list<double> values)
{
    bool all = true;
    std::size_t index = 0;
    // Writing goes on after a failure, so every value that fits is stored even when an earlier one
    // was refused or clamped.
    for (double value : values)
        all = SetValue(index++, value) && all;
    return all;
}

double CDevCommand::GetValue(std::size_t index) const { return ReadValue(index, false); }

double CDevCommand::GetSignedValue(std::size_t index) const { return ReadValue(index, true); }

double CDevCommand::ReadValue(std::size_t index, bool isSigned) const
{
    const std::uint8_t format = GetHeader().format;
    const auto offset = ValueOffset(index, FormatSize(format));
    if (!offset)
        return 0.0;
    return DecodeValue(GetBuffer() + *offset, FormatSize(format), FormatScale(format), isSigned);
}

std::optional<std::uint16_t> CDevCommand::GetLastDataWord() const
{
    const std::size_t announced = GetDataLength();
    // The announced length is used only when the buffer really holds that many data bytes, so the
    // word read always lies inside the buffer.
    if (announced < 2 || announced > GetDataSize())
        return std::nullopt;
    return LoadLe16(GetData() + announced - 2);
}

std::uint16_t CDevCommand::GetEffectiveStatus() const
{
    const PacketHeader header = GetHeader();
    // Only a QX_RUN reply with status 0 defers to its data. Any other reply, or a run reply
    // without a readable last word, keeps its header status.
    if (header.type == QX_RUN && header.status == 0) {
        if (const auto word = GetLastDataWord())
            return *word;
    }
    return header.status;
}
