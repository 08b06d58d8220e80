#pragma once
// Finds where a program or response message ends: at an LF that does not lie inside IEEE 488.2
// definite-length block data (#<d><d digits><bytes>). Fed one byte at a time; the state carries
// over between calls, so a message may arrive in any number of pieces.
#include <cstddef>
#include <cstdint>

class CMessageScanner {
public:
    // A block that declares blockLimit bytes or more could never fit where the messages are kept:
    // it is not taken for a block (it would swallow the message ends after it) but for text.
    explicit CMessageScanner(std::int32_t blockLimit) : m_nBlockLimit(blockLimit) {}

    static constexpr std::size_t kNoEnd = static_cast<std::size_t>(-1);

    // True when byte ends the message.
    bool Feed(unsigned char byte);
    // Feeds bytes up to and including the first that ends the message and returns how many that
    // took, or feeds them all and returns kNoEnd. Plain text is skipped at memchr speed.
    std::size_t FindEnd(const unsigned char* bytes, std::size_t length);
    // Starts afresh, as at the beginning of a message.
    void Reset();

private:
    enum : std::int32_t { kStateNormal = 0, kStateInBlock = 1, kStateAfterHash = 11 };

    std::int32_t m_nBlockLimit;
    std::int32_t m_nBlockCount = 0;            // block length being read, then block bytes still to skip
    std::int32_t m_nState = kStateNormal;      // 2..10: reading length digits (digits left + 1)
};
