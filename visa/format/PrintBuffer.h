#pragma once
// A formatted write buffer: holds what prints put and hands it on through a sender, with END
// when a format ends a message, and without END whenever the buffer is full. Without a sender it
// only collects (the prints into a caller's string).
#include <cstddef>
#include <functional>
#include <string>

#include "visa/format/PrintSink.h"

class CPrintBuffer final : public IPrintSink {
public:
    using Sender = std::function<FormatStatus(const char* bytes, std::size_t count, bool end)>;
    static constexpr std::size_t kDefaultCapacity = 4096;  // VISA's default formatted buffer size

    explicit CPrintBuffer(Sender send = nullptr, std::size_t capacity = kDefaultCapacity);

    FormatStatus Put(const char* bytes, std::size_t count) override;
    FormatStatus EndMessage() override { return Flush(true); }

    // Hands what is held to the sender (with END when end) and empties the buffer; the sender's
    // status. The bytes are gone even when sending failed, so that they are never sent twice.
    FormatStatus Flush(bool end);
    void Discard() { m_Bytes.clear(); }
    void SetCapacity(std::size_t capacity) { m_nCapacity = capacity > 0 ? capacity : 1; }
    const std::string& Held() const { return m_Bytes; }

private:
    Sender m_Send;
    std::size_t m_nCapacity;
    std::string m_Bytes;
};
