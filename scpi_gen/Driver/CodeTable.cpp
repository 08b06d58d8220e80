/*
 * Builds three constant lookup tables, for packet types, statuses and parameters. Each X-macro
 * list is expanded into {value, name} entries, and free functions expose each table and a name
 * lookup. The lookup scans a table linearly and compares each value cut to 16 bits.
 */
#include "scpi_gen/Driver/CodeTable.h"

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"

std::string_view CodeTable::NameOf(std::uint16_t word) const
{
    // The first match wins, so when two entries share a value the earlier name is returned.
    for (const CodeEntry& entry : *this) {
        // The int32 value -1 becomes 0xFFFF, so it matches the word 65535.
        if (static_cast<std::uint16_t>(entry.value) == word)
            return entry.name;
    }
    return {};
}

namespace {
constexpr CodeEntry kPacketTypes[] = {QRG_PACKET_TYPES(QRG_CODE_TABLE_NAME, QRG_CODE_TABLE_VALUE)};
constexpr CodeEntry kStatuses[] = {QRG_STATUS_CODES(QRG_CODE_TABLE_NAME, QRG_CODE_TABLE_VALUE)};
constexpr CodeEntry kParameters[] = {QRG_PARAMETER_CODES(QRG_CODE_TABLE_NAME, QRG_CODE_TABLE_VALUE)};
constexpr CodeTable kPacketTypeTable(kPacketTypes);
constexpr CodeTable kStatusTable(kStatuses);
constexpr CodeTable kParameterTable(kParameters);
}  // namespace

const CodeTable& PacketTypeCodes() { return kPacketTypeTable; }
const CodeTable& StatusCodes() { return kStatusTable; }
const CodeTable& ParameterCodes() { return kParameterTable; }

std::string_view PacketTypeName(std::uint16_t type) { return kPacketTypeTable.NameOf(type); }
std::string_view StatusName(std::uint16_t word) { return kStatusTable.NameOf(word); }
std::string_view ParameterName(std::uint16_t code) { return kParameterTable.NameOf(code); }
