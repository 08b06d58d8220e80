#include "SCPI_core/StatusRegisters.h"

#include "SCPI_core/ErrorTable.h"

std::string StatusRegisters::ReadStatusByte()
{
    std::string bits(8, '0');
    for (int bit = 0; bit < 8; ++bit) {
        if ((m_status >> bit) & 1u) {
            bits[static_cast<std::size_t>(bit)] = '1';
        }
    }
    m_status = 0;
    return bits;
}

void StatusRegisters::OnErrorReported(std::int32_t code)
{
    SetStatusBit(kErrorQueueBit);
    const int bit = StandardEventBitForError(code);
    if (bit >= 0) {
        SetEventBit(bit);
    }
}

void StatusRegisters::SetServiceEnable(std::uint8_t mask)
{
    m_serviceEnable = static_cast<std::uint8_t>(mask & ~(1u << kMasterSummaryBit));
}

std::uint8_t StatusRegisters::SummaryStatusByte(bool errorQueued, bool messageAvailable) const
{
    unsigned byte = errorQueued ? 1u << kErrorQueueBit : 0u;
    if (messageAvailable) {
        byte |= 1u << kMessageAvailableBit;
    }
    if ((m_event & m_eventEnable) != 0) {
        byte |= 1u << kEventSummaryBit;
    }
    if ((byte & m_serviceEnable) != 0) {
        byte |= 1u << kMasterSummaryBit;
    }
    return static_cast<std::uint8_t>(byte);
}
