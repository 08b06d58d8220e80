#include "SCPI_core/RingBuffer.h"

#include <algorithm>
#include <cstring>

std::size_t CRingBuffer::Write(const void* source, std::size_t length)
{
    const auto accepted = static_cast<std::int32_t>(std::min<std::size_t>(length, FreeSpace()));
    const auto* bytes = static_cast<const unsigned char*>(source);
    const std::int32_t first = std::min(accepted, kCapacity - m_nWritePos);
    std::memcpy(m_Data + m_nWritePos, bytes, static_cast<std::size_t>(first));
    std::memcpy(m_Data, bytes + first, static_cast<std::size_t>(accepted - first));
    m_nCount += accepted;
    m_nWritePos = (m_nWritePos + accepted) % kCapacity;
    if (!m_bComplete) {
        Scan();
    }
    return static_cast<std::size_t>(accepted);
}

std::size_t CRingBuffer::Read(void* destination, std::size_t maximum)
{
    const auto taken = static_cast<std::int32_t>(std::min<std::size_t>(maximum, static_cast<std::size_t>(m_nScanned)));
    if (m_bComplete && taken >= m_nScanned) {
        m_bComplete = false;
    }
    Copy(m_nReadPos, destination, taken);
    m_nCount -= taken;
    m_nScanned -= taken;
    m_nReadPos = (m_nReadPos + taken) % kCapacity;
    if (!m_bComplete) {
        Scan();
    }
    return static_cast<std::size_t>(taken);
}

void CRingBuffer::Clear()
{
    m_nBlockCount = 0;
    m_nCount = 0;
    m_nScanned = 0;
    m_bComplete = false;
    m_nScanState = kStateNormal;
    m_nWritePos = 0;
    m_nReadPos = 0;
}

void CRingBuffer::Copy(std::int32_t from, void* destination, std::int32_t length) const
{
    auto* out = static_cast<unsigned char*>(destination);
    const std::int32_t first = std::min(length, kCapacity - from);
    std::memcpy(out, m_Data + from, static_cast<std::size_t>(first));
    std::memcpy(out + first, m_Data, static_cast<std::size_t>(length - first));
}

void CRingBuffer::Scan()
{
    while (!m_bComplete && m_nScanned < m_nCount) {
        const unsigned char byte = m_Data[(m_nReadPos + m_nScanned) % kCapacity];
        ++m_nScanned;
        ScanByte(byte);
    }
    if (!m_bComplete && m_nCount == kCapacity) {
        // A full queue without a message end could never be emptied: nothing would read it
        // and nothing more could be written. Hand it on as one (over-long) message, so the
        // reader sees it and reports it, and start the next message afresh.
        m_bComplete = true;
        m_nScanState = kStateNormal;
        m_nBlockCount = 0;
    }
}

void CRingBuffer::ScanByte(unsigned char byte)
{
    // The length-digit and block states fall back to the normal state for a byte that does
    // not belong to them; that same byte is then examined as a normal byte.
    if (m_nScanState == kStateAfterHash) {
        if (byte >= '1' && byte <= '9') {
            m_nBlockCount = 0;
            m_nScanState = byte - '0' + 1;
            return;
        }
        m_nScanState = kStateNormal;
    } else if (m_nScanState >= 2 && m_nScanState <= 10) {
        if (byte >= '0' && byte <= '9') {
            m_nBlockCount = m_nBlockCount * 10 + (byte - '0');  // nine digits at most: fits
            --m_nScanState;
            if (m_nScanState == kStateInBlock && m_nBlockCount >= kCapacity) {
                // No message with such a block fits in the queue: taken for a block, it would
                // swallow the message ends of whatever follows. It is ordinary text instead,
                // and the executor reports it when the message has ended.
                m_nScanState = kStateNormal;
                m_nBlockCount = 0;
            }
            return;
        }
        m_nScanState = kStateNormal;
    } else if (m_nScanState == kStateInBlock) {
        if (m_nBlockCount > 0) {
            --m_nBlockCount;
            return;
        }
        m_nScanState = kStateNormal;
    }

    if (byte == '#') {
        m_nScanState = kStateAfterHash;
    } else if (byte == '\n') {
        m_bComplete = true;
    }
}
