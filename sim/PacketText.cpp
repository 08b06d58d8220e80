/*
 * Turns raw packet bytes into one log line: the type name, or its hex code when it has no name,
 * then any unexpected signature, the status of answers, and a note when bytes are missing. For a
 * parameter packet it adds the P_FILE offset, count and path, or the values with their format.
 * Names that are unknown fall back to four-digit hex.
 */
#include "sim/PacketText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevCommand.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/ParamExchange.h"
#include "sim/TextValues.h"

namespace qxsim {
namespace {

// Longer value lists are cut after this many, with the total appended.
constexpr std::size_t kValuesShown = 12;

std::string Hex(unsigned value, int width)
{
    char text[16];
    // The * takes the width from the argument; for example, 255 with width 4 gives 0x00FF.
    std::snprintf(text, sizeof text, "0x%0*X", width, value);
    return text;
}

std::string Name(std::string_view name, unsigned value)
{
    return name.empty() ? Hex(value, 4) : std::string(name);
}

std::string DescribeFile(const CDevCommand& packet)
{
    const std::uint32_t data = std::min<std::uint32_t>(packet.GetDataSize(), packet.GetDataLength());
    const char* text = reinterpret_cast<const char*>(packet.GetData());
    // 10 is the data offset of the path, after code, offset and count. memchr searches only the
    // data present, so a path without its NUL shows as missing.
    const char* end = data > 10 ? static_cast<const char*>(std::memchr(text + 10, 0, data - 10)) : nullptr;
    std::string line = " offset=" + FormatNumber(packet.GetValue(0)) + " bytes=" + FormatNumber(packet.GetValue(1));
    line += end != nullptr ? " path=" + std::string(text + 10, end) : " (no path)";
    return line;
}

std::string DescribeValues(const CDevCommand& packet)
{
    CParamExchange values(packet);
    const PacketHeader header = packet.GetHeader();
    // For example, three 6-byte values with a count byte of 3 give "[3x6 s" followed by the scale
    // and then "c3]".
    std::string line = " [" + std::to_string(values.Count()) + "x" + std::to_string(FormatSize(header.format)) +
                       " s" + std::to_string(FormatScale(header.format)) + " c" + std::to_string(header.count) + "]";
    for (std::size_t i = 0; i < std::min(values.Count(), kValuesShown); ++i)
        line += (i == 0 ? " " : ", ") + FormatNumber(values.GetSigned(i));
    if (values.Count() > kValuesShown)
        line += ", ... (" + std::to_string(values.Count()) + " values)";
    return line;
}

}  // namespace

std::string StatusText(std::uint16_t status) { return Name(StatusName(status), status); }

std::string DescribePacket(const std::vector<std::uint8_t>& bytes, bool isAnswer)
{
    CDevCommand packet(QX_TEST);
    packet.Assign(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    const PacketHeader header = packet.GetHeader();
    std::string line = Name(PacketTypeName(header.type), header.type);
    if (header.signature != kPacketSignature)
        line += " signature=" + Hex(header.signature, 4);
    if (isAnswer)
        line += " " + StatusText(header.status);
    // A short packet shows how many bytes arrived out of the header plus the declared data length.
    if (bytes.size() < kPacketHeaderSize + header.dataLength)
        line += " (" + std::to_string(bytes.size()) + " of " + std::to_string(kPacketHeaderSize + header.dataLength) +
                " bytes)";
    if ((header.type == QX_SET || header.type == QX_GET) && packet.GetDataSize() >= 2) {
        const std::uint16_t code = packet.GetParamCode();
        line += " " + Name(ParameterName(code), code);
        line += code == P_FILE ? DescribeFile(packet) : DescribeValues(packet);
    } else if (header.type == QX_RUN && isAnswer) {
        // A round's answer carries the synthesizer state in its last data word, shown as a status
        // name.
        if (const auto word = packet.GetLastDataWord())
            line += " result=" + StatusText(*word);
    }
    return line;
}

}  // namespace qxsim
