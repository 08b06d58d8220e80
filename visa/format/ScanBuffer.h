#pragma once
// The input scans read: a formatted read buffer that holds the bytes not consumed yet, knows
// whether they end a message (the END of the read that brought them), and reads more when a scan
// needs more. What a scan leaves stays for the next one.
#include <cstddef>
#include <functional>
#include <string>

#include "visa/format/FormatStatus.h"

class CScanBuffer {
public:
    // Reads more input into buffer, room bytes at most: sets received and whether they end a
    // message, and returns kFormatSuccess or the failure (a time-out, an I/O error), which the
    // scan then returns.
    using Puller = std::function<FormatStatus(char* buffer, std::size_t room, std::size_t& received, bool& end)>;
    static constexpr std::size_t kDefaultChunk = 4096;  // VISA's default formatted buffer size

    // The read buffer of a session: pull refills it, chunk bytes at most a time.
    explicit CScanBuffer(Puller pull, std::size_t chunk = kDefaultChunk);
    // Fixed input (the string of viSScanf): the text is the whole message.
    CScanBuffer(const char* text, std::size_t length);

    const char* Data() const { return m_Bytes.data() + m_nRead; }
    std::size_t Held() const { return m_Bytes.size() - m_nRead; }
    // Whether the message ends with the last byte held.
    bool EndHeld() const { return m_bEnd; }

    // Reads until at least count bytes are held or the message has ended; the puller's failure.
    FormatStatus Require(std::size_t count);
    void Consume(std::size_t count);
    // Drops everything held (viFlush with VI_READ_BUF_DISCARD, viClear).
    void Discard();
    void SetChunk(std::size_t chunk) { m_nChunk = chunk > 0 ? chunk : 1; }

    // A scan calls these first and last. At the start an emptied buffer forgets the END of the
    // message it held, so that the scan reads the next message. At the end a rest of nothing but
    // white space up to END is the terminator of a response already read, and goes with it:
    // the next scan reads the next response instead of that line feed.
    void BeginScan();
    void EndScan();

private:
    Puller m_Pull;
    std::size_t m_nChunk = kDefaultChunk;
    std::string m_Bytes;
    std::size_t m_nRead = 0;
    bool m_bEnd = false;
};
