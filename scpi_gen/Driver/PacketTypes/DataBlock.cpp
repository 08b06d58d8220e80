/*
 * Keeps a packet's bytes in a vector that changes only by a zero-filled resize or a full copy.
 */
#include "scpi_gen/Driver/PacketTypes/DataBlock.h"

CDataBlock::CDataBlock(std::uint32_t size) : m_Buffer(size, 0) {}

void CDataBlock::SetSize(std::uint32_t size)
{
    if (size != GetSize())
        m_Buffer.assign(size, 0);
}

void CDataBlock::Assign(const std::uint8_t* bytes, std::uint32_t size)
{
    m_Buffer.assign(bytes, bytes + size);
}
