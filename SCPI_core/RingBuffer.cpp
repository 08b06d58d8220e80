#include "SCPI_core/RingBuffer.h"

#include <algorithm>
#include <cstring>

CRingBuffer::CRingBuffer() : m_Data(new unsigned char[kCapacity]) {}

std::size_t CRingBuffer::Write(const void* source, std::size_t length)
{
    const auto accepted = static_cast<std::int32_t>(std::min<std::size_t>(length, FreeSpace()));
    const auto* bytes = static_cast<const unsigned char*>(source);
    const std::int32_t first = std::min(accepted, kCapacity - m_nWritePos);
    std::memcpy(m_Data.get() + m_nWritePos, bytes, static_cast<std::size_t>(first));
    std::memcpy(m_Data.get(), bytes + first, static_cast<std::size_t>(accepted - first));
    m_nCount += accepted;
    m_nWritePos = (m_nWritePos + accepted) % kCapacity;
    Track(bytes, accepted);
    if (!m_bComplete) {
        Scan();
    }
    return static_cast<std::size_t>(accepted);
}

std::size_t CRingBuffer::WriteMessages(const void* source, std::size_t length)
{
    const auto* bytes = static_cast<const unsigned char*>(source);
    std::size_t taken = 0;
    while (taken < length) {
        const std::size_t span = MessageSpan(bytes + taken, length - taken);
        const bool fits = static_cast<std::size_t>(m_nTailLength) + span <= static_cast<std::size_t>(kCapacity);
        if (fits && FreeSpace() < span) {
            break;  // room for it comes as the messages ahead of it are read
        }
        const std::size_t stored = Write(bytes + taken, span);
        taken += stored;
        if (stored < span) {
            break;
        }
    }
    return taken;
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
    // A read may take the first bytes of the message still being written.
    m_nTailLength = std::min(m_nTailLength, m_nCount);
    if (!m_bComplete) {
        Scan();
    }
    return static_cast<std::size_t>(taken);
}

void CRingBuffer::Clear()
{
    m_scan.Reset();
    m_tail.Reset();
    m_nCount = 0;
    m_nScanned = 0;
    m_bComplete = false;
    m_nWritePos = 0;
    m_nReadPos = 0;
    m_nTailLength = 0;
}

void CRingBuffer::Copy(std::int32_t from, void* destination, std::int32_t length) const
{
    auto* out = static_cast<unsigned char*>(destination);
    const std::int32_t first = std::min(length, kCapacity - from);
    std::memcpy(out, m_Data.get() + from, static_cast<std::size_t>(first));
    std::memcpy(out + first, m_Data.get(), static_cast<std::size_t>(length - first));
}

void CRingBuffer::Scan()
{
    while (!m_bComplete && m_nScanned < m_nCount) {
        // The unscanned bytes up to the end of the storage or of what is stored.
        const std::int32_t from = (m_nReadPos + m_nScanned) % kCapacity;
        const std::int32_t piece = std::min(m_nCount - m_nScanned, kCapacity - from);
        const std::size_t end = m_scan.FindEnd(m_Data.get() + from, static_cast<std::size_t>(piece));
        m_bComplete = end != CMessageScanner::kNoEnd;
        m_nScanned += m_bComplete ? static_cast<std::int32_t>(end) : piece;
    }
    if (!m_bComplete && m_nCount == kCapacity) {
        // A full queue without a message end could never be emptied: nothing would read it
        // and nothing more could be written. Hand it on as one (over-long) message, so the
        // reader sees it and reports it, and start the next message afresh.
        m_bComplete = true;
        m_scan.Reset();
    }
}

void CRingBuffer::Track(const unsigned char* bytes, std::int32_t length)
{
    std::size_t at = 0;
    const auto all = static_cast<std::size_t>(length);
    while (at < all) {
        const std::size_t end = m_tail.FindEnd(bytes + at, all - at);
        if (end == CMessageScanner::kNoEnd) {
            m_nTailLength += static_cast<std::int32_t>(all - at);
            break;
        }
        at += end;
        m_nTailLength = 0;
    }
    if (m_nTailLength == kCapacity) {
        // The whole queue is one unfinished message: Scan hands it on as it stands.
        m_tail.Reset();
        m_nTailLength = 0;
    }
}

std::size_t CRingBuffer::MessageSpan(const unsigned char* bytes, std::size_t length) const
{
    CMessageScanner scan = m_tail;
    const std::size_t end = scan.FindEnd(bytes, length);
    return end == CMessageScanner::kNoEnd ? length : end;
}
