#include "visa/format/ScanCursor.h"

#include <algorithm>

int CScanCursor::Peek(std::size_t offset)
{
    if (m_Input.Held() <= offset && m_Failure == kFormatSuccess) {
        const FormatStatus status = m_Input.Require(offset + 1);
        if (status != kFormatSuccess)
            Fail(status);
    }
    if (m_Input.Held() <= offset)
        return -1;
    return static_cast<unsigned char>(m_Input.Data()[offset]);
}

std::size_t CScanCursor::Ready(std::size_t wanted)
{
    if (wanted == 0 || Peek() < 0)
        return 0;
    return std::min(wanted, m_Input.Held());
}

void CScanCursor::Advance(std::size_t count)
{
    m_Input.Consume(count);
    m_nConsumed += count;
}

void CScanCursor::Fail(FormatStatus status)
{
    if (m_Failure == kFormatSuccess)
        m_Failure = status;
}
