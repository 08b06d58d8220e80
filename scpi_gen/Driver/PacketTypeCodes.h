#pragma once
// Packet types: the header's type field. A reply carries the type of its request.
#include <cstdint>
#include <string_view>

#include "scpi_gen/Driver/CodeTable.h"

#define QRG_PACKET_TYPES(NAME, VALUE) \
    VALUE(QX_TEST, 0)                 \
    NAME(QX_RESET)                    \
    NAME(QX_INIT)                     \
    NAME(QX_SET)                      \
    NAME(QX_GET)                      \
    NAME(QX_GET_LIST)                 \
    NAME(QX_RUN)                      \
    NAME(QX_EXEC)

enum QxPacketType : std::uint16_t { QRG_PACKET_TYPES(QRG_CODE_ENUM_NAME, QRG_CODE_ENUM_VALUE) };

const CodeTable& PacketTypeCodes();
// "QX_RESET" for 1; empty for a type without a name.
std::string_view PacketTypeName(std::uint16_t type);
