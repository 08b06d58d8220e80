#include "visa/format/ScanBuffer.h"

#include <algorithm>
#include <utility>

CScanBuffer::CScanBuffer(Puller pull, std::size_t chunk) : m_Pull(std::move(pull))
{
    SetChunk(chunk);
}

CScanBuffer::CScanBuffer(const char* text, std::size_t length) : m_Bytes(text, length), m_bEnd(true) {}

FormatStatus CScanBuffer::Require(std::size_t count)
{
    while (Held() < count && !m_bEnd) {
        if (!m_Pull) {
            m_bEnd = true;
            break;
        }
        m_Bytes.erase(0, m_nRead);
        m_nRead = 0;
        const std::size_t before = m_Bytes.size();
        m_Bytes.resize(before + m_nChunk);
        std::size_t received = 0;
        bool end = false;
        const FormatStatus status = m_Pull(&m_Bytes[before], m_nChunk, received, end);
        m_Bytes.resize(before + std::min(received, m_nChunk));
        if (status != kFormatSuccess)
            return status;
        m_bEnd = end || received == 0;  // a read that brings nothing would never end the scan
    }
    return kFormatSuccess;
}

void CScanBuffer::Consume(std::size_t count)
{
    m_nRead += std::min(count, Held());
    if (m_nRead == m_Bytes.size()) {
        m_Bytes.clear();
        m_nRead = 0;
    }
}

void CScanBuffer::Discard()
{
    m_Bytes.clear();
    m_nRead = 0;
    m_bEnd = !m_Pull;
}

void CScanBuffer::BeginScan()
{
    if (Held() == 0 && m_Pull)
        m_bEnd = false;
}

void CScanBuffer::EndScan()
{
    const char* const data = Data();
    const bool onlySpace = std::all_of(data, data + Held(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    });
    if (m_bEnd && onlySpace)
        Consume(Held());
}
