#pragma once
// Fixed-size byte queue that recognises where a program or response message ends: at an LF
// that does not lie inside IEEE 488.2 definite-length block data (#<d><d digits><bytes>).
// A block header that declares as many bytes as the queue holds, or more, is not taken for a
// block. A queue that fills up without a message end counts as holding one complete message.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "SCPI_core/MessageScanner.h"

class CRingBuffer {
public:
    static constexpr std::int32_t kCapacity = 160144;

    CRingBuffer();

    // Appends up to length bytes; returns how many fit.
    std::size_t Write(const void* source, std::size_t length);
    // Appends source without tearing a message the queue can hold: each message is taken whole
    // (through its end, or through the last byte given when its end is still to come) once there
    // is room for all of it, so that a writer that runs out of time never leaves half a message
    // for the next one to be merged with. A message too long for the queue, with what of it is
    // already stored, is taken in pieces as room comes and runs as it stands. Returns how many
    // bytes were taken: fewer than length when the next message has to wait for room.
    std::size_t WriteMessages(const void* source, std::size_t length);
    // Removes up to maximum bytes, never past the scanned region (so never past the end of
    // the first complete message); returns how many were taken.
    std::size_t Read(void* destination, std::size_t maximum);

    // Drops everything stored.
    void Clear();

    bool IsComplete() const { return m_bComplete; }
    std::size_t Count() const { return static_cast<std::size_t>(m_nCount); }
    std::size_t FreeSpace() const { return static_cast<std::size_t>(kCapacity - m_nCount); }
    // Bytes stored after the last message end: the message still being written.
    std::size_t Unfinished() const { return static_cast<std::size_t>(m_nTailLength); }

private:
    void Scan();
    // Follows the bytes just stored to keep m_tail and m_nTailLength up to date.
    void Track(const unsigned char* bytes, std::int32_t length);
    // How many of the bytes belong to the message being written: through its end, or all.
    std::size_t MessageSpan(const unsigned char* bytes, std::size_t length) const;
    void Copy(std::int32_t from, void* destination, std::int32_t length) const;

    CMessageScanner m_scan{kCapacity};  // from the read position on, up to the first message end
    // Left uninitialised: a byte is only ever read after it was written, so the pages of an idle
    // session's queues are never touched and cost no resident memory.
    std::unique_ptr<unsigned char[]> m_Data;
    std::int32_t m_nCount = 0;       // bytes stored
    std::int32_t m_nScanned = 0;     // bytes from the read position that m_scan has seen
    bool m_bComplete = false;        // the last scanned byte is the end of a message
    std::int32_t m_nWritePos = 0;
    std::int32_t m_nReadPos = 0;
    // The message being written: its scanner state at the write position and how many of its
    // bytes are stored (the bytes after the last message end).
    CMessageScanner m_tail{kCapacity};
    std::int32_t m_nTailLength = 0;
};
