// P_FILE: the instrument's file system, read in pieces.
//   request: code, offset (4 bytes), bytes wanted (4 bytes), path with its NUL
//   answer:  code, offset, bytes in this answer, the path echoed with its NUL, the bytes
// An answer shorter than asked carries QX_PARAMETER_CORRECTED; a read at or past the end of a
// non-empty file gets QX_PARAMETER_INCORRECT with no bytes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "scpi_gen/Driver/LittleEndian.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/ParamTable.h"

namespace qxsim {
namespace {

constexpr std::size_t kPathOffset = 10;  // data offset of the path, after code, offset and count
constexpr std::size_t kMaxContent = 0xFFFE;

void Answer(CParamExchange& x, const std::string& path, std::uint32_t offset, const char* bytes, std::uint32_t count,
            std::uint16_t status)
{
    const std::size_t content = kPathOffset + path.size() + 1 + count;
    const std::uint16_t dataLength = PaddedDataLength(static_cast<std::uint32_t>(content));
    std::vector<std::uint8_t> packet(kPacketHeaderSize + dataLength, 0);
    PacketHeader header = x.Request().GetHeader();
    header.status = status;
    header.dataLength = dataLength;
    EncodeHeader(header, packet.data());
    std::uint8_t* data = packet.data() + kPacketHeaderSize;
    StoreLe16(data, x.Code());
    StoreLe32(data + 2, offset);
    StoreLe32(data + 6, count);
    std::memcpy(data + kPathOffset, path.c_str(), path.size() + 1);
    std::copy_n(bytes, count, data + kPathOffset + path.size() + 1);
    x.Answer().Assign(packet.data(), static_cast<std::uint32_t>(packet.size()));
    x.SetStatus(status);
}

}  // namespace

void GetFile(SimContext& c, CParamExchange& x)
{
    const std::uint32_t data = std::min<std::uint32_t>(x.Request().GetDataSize(), x.Request().GetDataLength());
    const char* text = reinterpret_cast<const char*>(x.Request().GetData());
    const char* end = data > kPathOffset ? static_cast<const char*>(std::memchr(text + kPathOffset, 0, data - kPathOffset))
                                         : nullptr;
    if (x.Size() != 4 || end == nullptr) {
        x.SetStatus(StatusWord(QX_PARAMETER_INCORRECT));
        return;
    }
    const std::string path(text + kPathOffset, end);
    const auto offset = static_cast<std::uint32_t>(x.Get(0));
    const auto wanted = static_cast<std::uint32_t>(x.Get(1));
    const auto file = c.personality.files.find(path);
    if (file == c.personality.files.end()) {
        Answer(x, path, offset, "", 0, StatusWord(QXAPI_FILE_NOTFOUND));
        return;
    }
    const std::string& contents = file->second;
    if (offset > contents.size() || (offset == contents.size() && !contents.empty())) {
        Answer(x, path, offset, "", 0, StatusWord(QX_PARAMETER_INCORRECT));
        return;
    }
    const std::size_t room = kMaxContent - kPathOffset - path.size() - 1;
    const auto count = static_cast<std::uint32_t>(
        std::min<std::size_t>({wanted, contents.size() - offset, c.personality.filePiece, room}));
    Answer(x, path, offset, contents.data() + offset, count, count < wanted ? QX_PARAMETER_CORRECTED : QX_NO_ERROR);
}

// Files are read only.
void SetFile(SimContext&, CParamExchange& x) { x.SetStatus(StatusWord(QXAPI_ACCESS_DENIED)); }

}  // namespace qxsim
