#pragma once
// The IEEE 488.2 standard event status register and status byte of one session.
// There are no enable registers and no service request: the event summary bit of the status
// byte is computed when the status byte is read.
#include <cstdint>
#include <string>

class StatusRegisters {
public:
    // Event register bits.
    static constexpr int kQueryError = 2;       // errors -499..-400
    static constexpr int kDeviceError = 3;      // errors -399..-300 and 300..399; synthesizer unlocked
    static constexpr int kExecutionError = 4;   // errors -299..-200
    static constexpr int kCommandError = 5;     // errors -199..-100
    static constexpr int kRfButton = 7;         // the instrument's RF button is set
    // Status byte bits.
    static constexpr int kErrorQueueBit = 2;
    static constexpr int kEventSummaryBit = 5;

    void SetEventBit(int bit) { m_event = static_cast<std::uint8_t>(m_event | (1u << bit)); }
    void ClearEventBit(int bit) { m_event = static_cast<std::uint8_t>(m_event & ~(1u << bit)); }
    void ClearEvents() { m_event = 0; }
    std::uint8_t Events() const { return m_event; }
    void SetStatusBit(int bit) { m_status = static_cast<std::uint8_t>(m_status | (1u << bit)); }
    std::uint8_t StatusByte() const { return m_status; }

    // Eight characters '1'/'0' for bits 0..7, least significant first; clears the status byte.
    std::string ReadStatusByte();
    void ClearAll() { m_event = m_status = 0; }
    // Called for every reported error: status byte bit 2 plus the event bit of the code's range.
    void OnErrorReported(std::int32_t code);

private:
    std::uint8_t m_event = 0;
    std::uint8_t m_status = 0;
};
