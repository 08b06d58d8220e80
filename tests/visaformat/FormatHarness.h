#pragma once
// Runs the writer and the reader as the VISA functions will: through a real variable argument
// list, into a write buffer that collects, from a string or from input read in pieces.
#include <algorithm>
#include <cstdarg>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "visa/format/FormatReader.h"
#include "visa/format/FormatWriter.h"
#include "visa/format/PrintBuffer.h"

struct Printed {
    FormatStatus status;
    std::string bytes;
};

// Prints as viSPrintf does: everything collected, nothing sent.
inline Printed Print(const char* format, ...)
{
    CPrintBuffer buffer;
    va_list args;
    va_start(args, format);
    const FormatStatus status = FormatPrint(buffer, format, args);
    va_end(args);
    return {status, buffer.Held()};
}

// Scans text as viSScanf does.
inline ScanOutcome Scan(const std::string& text, const char* format, ...)
{
    CScanBuffer input(text.data(), text.size());
    va_list args;
    va_start(args, format);
    const ScanOutcome outcome = FormatScan(input, format, args);
    va_end(args);
    return outcome;
}

// What a session's reads return, one piece each: bytes, whether they end the message, or a failure.
struct ReadPiece {
    std::string bytes;
    bool end = false;
    FormatStatus status = kFormatSuccess;
};

// A read buffer fed with pieces as a device would deliver them; a piece longer than the buffer's
// chunk comes in several reads, END with its last.
class CScriptedInput {
public:
    explicit CScriptedInput(std::deque<ReadPiece> pieces, std::size_t chunk = 64)
        : m_Pieces(std::move(pieces)), m_Buffer([this](char* to, std::size_t room, std::size_t& got, bool& end) {
              return Pull(to, room, got, end);
          }, chunk)
    {
    }

    CScanBuffer& Buffer() { return m_Buffer; }
    int Reads() const { return m_nReads; }
    void Add(ReadPiece piece) { m_Pieces.push_back(std::move(piece)); }

private:
    FormatStatus Pull(char* to, std::size_t room, std::size_t& got, bool& end)
    {
        ++m_nReads;
        if (m_Pieces.empty())
            return static_cast<FormatStatus>(0xBFFF0015u);  // VI_ERROR_TMO: nothing more comes
        ReadPiece& piece = m_Pieces.front();
        if (piece.status != kFormatSuccess) {
            const FormatStatus status = piece.status;
            m_Pieces.pop_front();
            return status;
        }
        got = std::min(room, piece.bytes.size());
        piece.bytes.copy(to, got);
        piece.bytes.erase(0, got);
        end = piece.bytes.empty() && piece.end;
        if (piece.bytes.empty())
            m_Pieces.pop_front();
        return kFormatSuccess;
    }

    std::deque<ReadPiece> m_Pieces;
    int m_nReads = 0;
    CScanBuffer m_Buffer;
};

constexpr FormatStatus kTimeout = static_cast<FormatStatus>(0xBFFF0015u);  // VI_ERROR_TMO
