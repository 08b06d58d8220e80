#include "SCPI_core/MessageScanner.h"

#include <cstring>

bool CMessageScanner::Feed(unsigned char byte)
{
    // The length-digit and block states fall back to the normal state for a byte that does
    // not belong to them; that same byte is then examined as a normal byte.
    if (m_nState == kStateAfterHash) {
        if (byte >= '1' && byte <= '9') {
            m_nBlockCount = 0;
            m_nState = byte - '0' + 1;
            return false;
        }
        m_nState = kStateNormal;
    } else if (m_nState >= 2 && m_nState <= 10) {
        if (byte >= '0' && byte <= '9') {
            m_nBlockCount = m_nBlockCount * 10 + (byte - '0');  // nine digits at most: fits
            --m_nState;
            if (m_nState == kStateInBlock && m_nBlockCount >= m_nBlockLimit) {
                // Ordinary text instead; the executor reports it when the message has ended.
                Reset();
            }
            return false;
        }
        m_nState = kStateNormal;
    } else if (m_nState == kStateInBlock) {
        if (m_nBlockCount > 0) {
            --m_nBlockCount;
            return false;
        }
        m_nState = kStateNormal;
    }

    if (byte == '#') {
        m_nState = kStateAfterHash;
        return false;
    }
    return byte == '\n';
}

void CMessageScanner::Reset()
{
    m_nState = kStateNormal;
    m_nBlockCount = 0;
}

std::size_t CMessageScanner::FindEnd(const unsigned char* bytes, std::size_t length)
{
    std::size_t at = 0;
    while (at < length) {
        if (m_nState == kStateNormal) {
            // Outside a block only an LF or a '#' changes anything.
            const void* lf = std::memchr(bytes + at, '\n', length - at);
            const std::size_t end = lf != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - bytes) : length;
            const void* hash = std::memchr(bytes + at, '#', end - at);
            if (hash == nullptr) {
                return lf != nullptr ? end + 1 : kNoEnd;
            }
            at = static_cast<std::size_t>(static_cast<const unsigned char*>(hash) - bytes);
        }
        if (Feed(bytes[at++])) {
            return at;
        }
    }
    return kNoEnd;
}
