/*
 * Sizes a parameter packet from its value count and element size, then writes the parameter code
 * into the first data bytes.
 */
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"

#include "scpi_gen/Driver/ValueCodec.h"

namespace {

// A size above 15 becomes 0, which leaves the packet with no value slots and keeps the format
// byte's size nibble truthful.
unsigned UsableSize(std::uint8_t size) { return size <= 15 ? size : 0u; }

std::uint16_t ContentLength(std::uint16_t count, std::uint8_t size)
{
    return PaddedDataLength(static_cast<std::uint32_t>(count) * UsableSize(size) + kFirstValueOffset);
}

}  // namespace

CDevParameter::CDevParameter(std::uint16_t code, std::uint16_t count, std::uint8_t size,
                             std::uint8_t scale, std::uint16_t type)
    : CDevCommand(type, ContentLength(count, size), static_cast<std::uint8_t>(count),
                  MakeFormat(UsableSize(size), scale))
{
    SetParamCode(code);
}
