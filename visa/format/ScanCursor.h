#pragma once
// The reading position of one scan over its input: looks ahead, moves on, counts what it took
// (for %n) and keeps the first failure (of the input, or of a block that broke off).
#include <cstddef>

#include "visa/format/ScanBuffer.h"

class CScanCursor {
public:
    explicit CScanCursor(CScanBuffer& input) : m_Input(input) {}

    // The byte offset bytes ahead (0 to 255), or -1 when the message ends before it or the
    // input failed.
    int Peek(std::size_t offset = 0);
    // How many bytes, up to wanted, are held from the position on: at least one unless the
    // message has ended there (or the input failed). Data() shows them.
    std::size_t Ready(std::size_t wanted);
    const char* Data() const { return m_Input.Data(); }
    void Advance(std::size_t count);

    std::size_t Consumed() const { return m_nConsumed; }
    FormatStatus Failure() const { return m_Failure; }
    void Fail(FormatStatus status);

private:
    CScanBuffer& m_Input;
    std::size_t m_nConsumed = 0;
    FormatStatus m_Failure = kFormatSuccess;
};
