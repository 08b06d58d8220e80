#pragma once
// Owns a packet's bytes: the whole packet, header and data area.
#include <cstdint>
#include <vector>

#include "scpi_gen/Driver/PacketTypes/BasePacket.h"

class CDataBlock : public CBasePacket {
public:
    // size zero-filled bytes; 0 gives a block without a buffer.
    explicit CDataBlock(std::uint32_t size);
    CDataBlock(const CDataBlock& other) = default;  // deep copy of the bytes

    const char* GetClassName() const override { return "CDataBlock"; }
    CDataBlock* Replicate() const override { return new CDataBlock(*this); }

    std::uint8_t* GetBuffer() { return m_Buffer.data(); }
    const std::uint8_t* GetBuffer() const { return m_Buffer.data(); }
    std::uint32_t GetSize() const { return static_cast<std::uint32_t>(m_Buffer.size()); }

    // A new zero-filled buffer of size bytes; the old contents are not kept. Nothing happens
    // when the size is unchanged.
    void SetSize(std::uint32_t size);
    // Replaces the contents with a copy of size bytes (a received packet, for example).
    void Assign(const std::uint8_t* bytes, std::uint32_t size);

private:
    std::vector<std::uint8_t> m_Buffer;
};
