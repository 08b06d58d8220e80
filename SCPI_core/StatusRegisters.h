#pragma once
// The IEEE 488.2 standard event status register and status byte of one session.
// The instrument's answer form keeps a status byte whose bits are set as things happen and
// cleared when it is read, the event summary bit computed at the read. The standard answer form
// computes the whole status byte from the registers and the two enable masks (*ESE, *SRE)
// whenever it is read, and reading changes nothing; a serial poll of the full VISA flavour adds
// MAV, and its service requests follow bit 6.
#include <cstdint>
#include <string>

class StatusRegisters {
public:
    // Event register bits.
    static constexpr int kOperationComplete = 0;  // *OPC
    static constexpr int kQueryError = 2;       // errors -499..-400
    static constexpr int kDeviceError = 3;      // errors -399..-300 and 300..399; synthesizer unlocked
    static constexpr int kExecutionError = 4;   // errors -299..-200
    static constexpr int kCommandError = 5;     // errors -199..-100
    static constexpr int kRfButton = 7;         // the instrument's RF button is set
    // Status byte bits.
    static constexpr int kErrorQueueBit = 2;
    static constexpr int kMessageAvailableBit = 4;  // MAV: a response waits to be read
    static constexpr int kEventSummaryBit = 5;
    static constexpr int kMasterSummaryBit = 6;

    void SetEventBit(int bit) { m_event = static_cast<std::uint8_t>(m_event | (1u << bit)); }
    void ClearEventBit(int bit) { m_event = static_cast<std::uint8_t>(m_event & ~(1u << bit)); }
    void ClearEvents() { m_event = 0; }
    std::uint8_t Events() const { return m_event; }
    void SetStatusBit(int bit) { m_status = static_cast<std::uint8_t>(m_status | (1u << bit)); }
    std::uint8_t StatusByte() const { return m_status; }

    // Eight characters '1'/'0' for bits 0..7, least significant first; clears the status byte.
    std::string ReadStatusByte();
    // Clears the event register and the status byte; the enable masks stay.
    void ClearAll() { m_event = m_status = 0; }

    void SetEventEnable(std::uint8_t mask) { m_eventEnable = mask; }
    std::uint8_t EventEnable() const { return m_eventEnable; }
    // Bit 6 of the mask is not kept: the master summary cannot summarise itself.
    void SetServiceEnable(std::uint8_t mask);
    std::uint8_t ServiceEnable() const { return m_serviceEnable; }
    // The status byte as the standard answer form reads it: bit 2 when errorQueued, bit 4 when
    // messageAvailable, bit 5 when the event register and the event enable mask share a bit,
    // bit 6 when those bits and the service enable mask share one.
    std::uint8_t SummaryStatusByte(bool errorQueued, bool messageAvailable) const;
    // Called for every reported error: status byte bit 2 plus the event bit of the code's range.
    void OnErrorReported(std::int32_t code);

private:
    std::uint8_t m_event = 0;
    std::uint8_t m_status = 0;
    std::uint8_t m_eventEnable = 0;
    std::uint8_t m_serviceEnable = 0;
};
