#pragma once
// Reading a text file from the instrument's file system (P_FILE), in pieces.
#include <cstdint>
#include <string>

#include "scpi_gen/Driver/InstrumentLink.h"

namespace InstrumentFileLimit {
constexpr std::uint32_t kPieceBytes = 64000;        // asked for in every request
constexpr std::uint32_t kLastPieceBelow = 900;      // a corrected piece shorter than this ends the file
constexpr std::uint32_t kMaxFileBytes = 1u << 20;   // a longer file is refused, never buffered
}  // namespace InstrumentFileLimit

// The file's text (each piece cut at its first NUL byte), or an empty text when the file cannot
// be read: link not connected, a failed transaction, an answer that is not for this path, a
// file-system fault, a piece that makes no progress, or a file above kMaxFileBytes. Runs its
// transactions with the link's Execute, so it belongs on the worker thread.
std::string ReadInstrumentFile(CInstrumentLink& link, const std::string& path);
