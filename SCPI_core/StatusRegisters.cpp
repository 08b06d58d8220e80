#include "SCPI_core/StatusRegisters.h"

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
    struct Range {
        std::int32_t low, high;
        int bit;
    };
    static constexpr Range kRanges[] = {
        {-500, -400, kQueryError}, {-399, -300, kDeviceError}, {300, 399, kDeviceError},
        {-299, -200, kExecutionError}, {-199, -100, kCommandError},
    };
    for (const Range& range : kRanges) {
        if (code >= range.low && code <= range.high) {
            SetEventBit(range.bit);
        }
    }
}
