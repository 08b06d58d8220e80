#pragma once
// A parameter packet: the 2-byte parameter code followed by count values of size bytes each,
// fixed point with scale fraction bytes (see ValueCodec.h).
#include <cstdint>

#include "scpi_gen/Driver/PacketTypes/DevCommand.h"

class CDevParameter : public CDevCommand {
public:
    // size is 1 to 15 bytes (a larger size cannot be described by the format byte and gives a
    // packet with no value slots); scale 0 to 3. The header count holds the low 8 bits of count.
    CDevParameter(std::uint16_t code, std::uint16_t count, std::uint8_t size, std::uint8_t scale,
                  std::uint16_t type);
    CDevParameter(const CDevParameter& other) = default;

    const char* GetClassName() const override { return "CDevParameter"; }
    CDevParameter* Replicate() const override { return new CDevParameter(*this); }
};
