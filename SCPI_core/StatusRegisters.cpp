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
