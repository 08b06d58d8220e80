#pragma once
// A request or reply packet with accessors for its header and data area. A request is built
// here, sent, overwritten in place with the reply, read and deleted.
//
// Every accessor is bounded by the bytes the packet holds (GetSize), never by what the header
// announces, so a short or malformed reply cannot make a reader look past the buffer: missing
// header bytes read as 0, a missing value reads as 0.0, writes outside the buffer do nothing.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "scpi_gen/Driver/PacketHeader.h"
#include "scpi_gen/Driver/PacketTypes/DataBlock.h"

class CDevCommand : public CDataBlock {
public:
    static constexpr std::int32_t kDefaultReplyTimeout = -1;  // the transaction's default limit

    // A request: header (signature, type, status 0x8000, the data length rounded up to even,
    // count, format, reserved fields) and a zero-filled data area for the caller to fill.
    explicit CDevCommand(std::uint16_t type, std::uint16_t dataLength = 0, std::uint8_t count = 0,
                         std::uint8_t format = 0, std::uint32_t reservedB = 0, std::uint16_t reservedA = 0);
    CDevCommand(const CDevCommand& other) = default;  // deep copy, reply limit included

    const char* GetClassName() const override { return "CDevCommand"; }
    CDevCommand* Replicate() const override { return new CDevCommand(*this); }

    PacketHeader GetHeader() const { return DecodeHeader(GetBuffer(), GetSize()); }
    std::uint16_t GetType() const { return GetHeader().type; }
    std::uint16_t GetStatus() const { return GetHeader().status; }
    void SetStatus(std::uint16_t status);
    // What the header announces; see GetDataSize for what is present.
    std::uint16_t GetDataLength() const { return GetHeader().dataLength; }

    // The data area, 16 bytes after the start; nullptr when the packet is not longer than a header.
    std::uint8_t* GetData();
    const std::uint8_t* GetData() const;
    // Data bytes present in the buffer.
    std::uint32_t GetDataSize() const;

    std::int32_t GetReplyTimeout() const { return m_nReplyTimeout; }
    void SetReplyTimeout(std::int32_t milliseconds) { m_nReplyTimeout = milliseconds; }

    // The first two data bytes; 0xFFFF when the packet holds fewer.
    std::uint16_t GetParamCode() const;
    void SetParamCode(std::uint16_t code);

    // Values use the packet's own header format (element size, scale). SetValue returns false
    // when the value lies outside the data area (nothing is written) or had to be clamped or
    // was NaN (see ValueCodec.h); SetValues writes indices 0, 1, ... and returns false if any did.
    bool SetValue(std::size_t index, double value);
    bool SetValues(std::initializer_list<double> values);
    // 0.0 for a value outside the data present, and for every value when the element size is 0.
    double GetValue(std::size_t index) const;
    // As GetValue, but a scale-0 value is read as a signed number too (a downward sweep's step).
    double GetSignedValue(std::size_t index) const;

    // The last 2-byte word of the announced data area, if the header announces at least 2 bytes
    // and the word is present.
    std::optional<std::uint16_t> GetLastDataWord() const;
    // The status a reply is judged by: the header status, except that a QX_RUN reply with
    // status 0 reports its result in its last data word.
    std::uint16_t GetEffectiveStatus() const;

private:
    // Buffer offset of value index, if the whole value lies inside the data present.
    std::optional<std::size_t> ValueOffset(std::size_t index, unsigned size) const;
    double ReadValue(std::size_t index, bool isSigned) const;

    std::int32_t m_nReplyTimeout = kDefaultReplyTimeout;  // ms
};
