#include "scpi_gen/Driver/InstrumentFile.h"

#include <algorithm>
#include <cstring>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/SafeConvert.h"
#include "scpi_gen/Driver/StatusCodes.h"

namespace {

using namespace InstrumentFileLimit;

constexpr std::size_t kPathOffset = 10;          // data offset of the path: code, offset, count
constexpr std::uint8_t kFileFormat = 0x40;       // 4-byte values, no fraction
constexpr std::uint8_t kFileValueCount = 2;

// One answer, checked to be a P_FILE answer for our path.
struct Piece {
    std::int32_t status = 0;
    std::uint32_t announced = 0;  // value 1: file bytes the answer says it carries
    const char* bytes = nullptr;  // behind the echoed path
    std::size_t present = 0;      // bytes actually there behind the echoed path
};

bool ReadPiece(const CDevCommand& answer, const std::string& path, Piece& piece)
{
    const std::size_t data = std::min<std::size_t>(answer.GetDataSize(), answer.GetDataLength());
    if (answer.GetParamCode() != P_FILE || data <= kPathOffset)
        return false;
    const char* text = reinterpret_cast<const char*>(answer.GetData()) + kPathOffset;
    const void* nul = std::memchr(text, 0, data - kPathOffset);
    if (nul == nullptr || static_cast<const char*>(nul) - text != static_cast<std::ptrdiff_t>(path.size()) ||
        path.compare(0, path.size(), text, path.size()) != 0)
        return false;
    piece.status = SignedStatus(answer.GetStatus());
    piece.announced = TruncateToInt<std::uint32_t>(answer.GetValue(1));
    piece.bytes = text + path.size() + 1;
    piece.present = data - kPathOffset - path.size() - 1;
    return true;
}

bool IsFileSystemFault(std::int32_t status)
{
    return status == QX_UNKNOWN_PARAMETER || status == QXAPI_FILE_SYSTEM_ERROR || status == QXAPI_PATH_NOTFOUND ||
           status == QXAPI_FILE_NOTFOUND;
}

// Appends the piece's file bytes up to their first NUL.
void Append(std::string& text, const Piece& piece)
{
    const std::size_t count = std::min<std::size_t>(piece.announced, piece.present);
    const void* nul = std::memchr(piece.bytes, 0, count);
    text.append(piece.bytes, nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - piece.bytes) : count);
}

}  // namespace

std::string ReadInstrumentFile(CInstrumentLink& link, const std::string& path)
{
    if (path.empty() || !link.IsConnected() || path.size() > kPieceBytes)
        return {};
    std::string text;
    std::uint32_t offset = 0;
    bool havePieces = false;
    for (;;) {
        CDevCommand request(QX_GET, static_cast<std::uint16_t>(path.size() + kPathOffset + 1), kFileValueCount,
                            kFileFormat);
        request.SetParamCode(P_FILE);
        request.SetValues({static_cast<double>(offset), static_cast<double>(kPieceBytes)});
        std::memcpy(request.GetData() + kPathOffset, path.c_str(), path.size() + 1);
        Piece piece;
        if (link.Execute(request) != VI_SUCCESS || !ReadPiece(request, path, piece) || IsFileSystemFault(piece.status))
            return {};
        // Once the file has begun, a read past its end is how an instrument says that the file
        // ended on a piece boundary.
        if (havePieces && piece.status < 0)
            return offset != 0 && piece.status == QX_PARAMETER_INCORRECT ? text : std::string();
        if (piece.announced > piece.present)
            return {};
        if (havePieces && piece.status == QX_PARAMETER_CORRECTED && piece.announced < kLastPieceBelow) {
            Append(text, piece);
            return text;
        }
        // A fault, a piece that makes no progress (the next request would be the same one) and
        // a file beyond the limit all end the read.
        if (piece.status < 0 || piece.announced == 0 || piece.announced > kMaxFileBytes - offset)
            return {};
        Append(text, piece);
        havePieces = true;
        offset += piece.announced;
    }
}
