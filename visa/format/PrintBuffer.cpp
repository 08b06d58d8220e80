#include "visa/format/PrintBuffer.h"

#include <algorithm>
#include <utility>

CPrintBuffer::CPrintBuffer(Sender send, std::size_t capacity) : m_Send(std::move(send)), m_nCapacity(1)
{
    SetCapacity(capacity);
}

FormatStatus CPrintBuffer::Put(const char* bytes, std::size_t count)
{
    if (!m_Send) {
        m_Bytes.append(bytes, count);
        return kFormatSuccess;
    }
    // A full buffer goes out only when more bytes follow, so that the line feed that fills it
    // still leaves with END.
    while (count > 0) {
        if (m_Bytes.size() >= m_nCapacity) {
            const FormatStatus status = Flush(false);
            if (status != kFormatSuccess)
                return status;
        }
        const std::size_t taken = std::min(count, m_nCapacity - m_Bytes.size());
        m_Bytes.append(bytes, taken);
        bytes += taken;
        count -= taken;
    }
    return kFormatSuccess;
}

FormatStatus CPrintBuffer::Flush(bool end)
{
    if (!m_Send || (m_Bytes.empty() && !end))
        return kFormatSuccess;
    const FormatStatus status = m_Send(m_Bytes.data(), m_Bytes.size(), end);
    m_Bytes.clear();
    return status;
}
