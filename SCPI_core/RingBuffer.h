#pragma once
// Fixed-size byte queue that recognises where a program or response message ends: at an LF
// that does not lie inside IEEE 488.2 definite-length block data (#<d><d digits><bytes>).
// A block header that declares as many bytes as the queue holds, or more, is not taken for a
// block. A queue that fills up without a message end counts as holding one complete message.
#include <cstddef>
#include <cstdint>

class CRingBuffer {
public:
    static constexpr std::int32_t kCapacity = 160144;

    // Appends up to length bytes; returns how many fit.
    std::size_t Write(const void* source, std::size_t length);
    // Removes up to maximum bytes, never past the scanned region (so never past the end of
    // the first complete message); returns how many were taken.
    std::size_t Read(void* destination, std::size_t maximum);

    // Drops everything stored.
    void Clear();

    bool IsComplete() const { return m_bComplete; }
    std::size_t Count() const { return static_cast<std::size_t>(m_nCount); }
    std::size_t FreeSpace() const { return static_cast<std::size_t>(kCapacity - m_nCount); }

private:
    enum : std::int32_t { kStateNormal = 0, kStateInBlock = 1, kStateAfterHash = 11 };

    void Scan();
    void ScanByte(unsigned char byte);
    void Copy(std::int32_t from, void* destination, std::int32_t length) const;

    std::int32_t m_nBlockCount = 0;  // block length being read, then block bytes still to skip
    unsigned char m_Data[kCapacity] = {};
    std::int32_t m_nCount = 0;       // bytes stored
    std::int32_t m_nScanned = 0;     // bytes from the read position that the scanner has seen
    bool m_bComplete = false;        // the last scanned byte is the end of a message
    std::int32_t m_nScanState = kStateNormal;  // 2..10: reading length digits (digits left + 1)
    std::int32_t m_nWritePos = 0;
    std::int32_t m_nReadPos = 0;
};
