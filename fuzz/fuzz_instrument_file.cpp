// Arbitrary P_FILE answers into ReadInstrumentFile: every file request is answered with a
// status, an announced byte count, an echoed path (usually the one asked for), a parameter code
// (usually P_FILE) and file bytes, all from the input; any other request (the reset after an
// error status) is answered well-formed. The read must end, and what it returns must be text
// the answers carried: no NUL byte, never above the file limit.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/FuzzCheck.h"
#include "fuzz/EchoInstrument.h"
#include "scpi_gen/Driver/InstrumentFile.h"
#include "scpi_gen/Driver/InstrumentLink.h"
#include "scpi_gen/Driver/LittleEndian.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"

namespace {

using Visa = CScriptedInstrumentVisa;

const std::int16_t kStatuses[] = {QX_NO_ERROR, QX_PARAMETER_CORRECTED, QX_PARAMETER_INCORRECT, QX_PARAMETER_IGNORED,
                                  QX_UNKNOWN_PARAMETER, QXAPI_FILE_NOTFOUND, QXAPI_PATH_NOTFOUND,
                                  QXAPI_FILE_SYSTEM_ERROR};

std::uint16_t RequestType(const ByteVector& request)
{
    return static_cast<std::uint16_t>(request.size() >= 4 ? request[2] | (request[3] << 8) : 0);
}

// One answer to a file request: code, offset, announced count, path and NUL, then the bytes.
Visa::Answer FileAnswer(FuzzedDataProvider& input, const std::string& path)
{
    ByteVector data(10, 0);
    StoreLe16(data.data(), input.ConsumeProbability<float>() < 0.9f ? P_FILE : input.ConsumeIntegral<std::uint16_t>());
    const std::uint32_t announced = input.ConsumeBool() ? input.ConsumeIntegralInRange<std::uint32_t>(0, 1000)
                                                        : input.ConsumeIntegral<std::uint32_t>();
    StoreLe32(data.data() + 6, announced);
    const std::string echoed = input.ConsumeProbability<float>() < 0.9f ? path : input.ConsumeRandomLengthString(40);
    data.insert(data.end(), echoed.begin(), echoed.end());
    data.push_back(0);
    const std::string bytes = input.ConsumeRandomLengthString(1200);
    data.insert(data.end(), bytes.begin(), bytes.end());
    if (data.size() > 0xFFFF)
        data.resize(0xFFFF);

    PacketHeader header;
    header.type = QX_GET;
    header.status = StatusWord(input.ConsumeBool() ? input.PickValueInArray(kStatuses) : input.ConsumeIntegral<std::int16_t>());
    header.dataLength = static_cast<std::uint16_t>(data.size());
    header.count = 2;
    header.format = 0x40;
    ByteVector reply(kPacketHeaderSize);
    EncodeHeader(header, reply.data());
    reply.insert(reply.end(), data.begin(), data.end());
    return {{reply, VI_SUCCESS}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Visa instrument(&std::abort);
    const std::string path = input.ConsumeBool() ? "\\fram\\type.txt" : input.ConsumeRandomLengthString(64);
    instrument.SetResponder([&](const ByteVector& request) {
        return RequestType(request) == QX_GET ? FileAnswer(input, path) : EchoReply(request);
    });
    CInstrumentLink link(Visa::Table());
    FUZZ_CHECK(link.OpenLink("FUZZ::INSTR::QRG", 1000) == VI_SUCCESS);

    const std::string text = ReadInstrumentFile(link, path);
    FUZZ_CHECK(text.find('\0') == std::string::npos);
    FUZZ_CHECK(text.size() <= InstrumentFileLimit::kMaxFileBytes);
    return 0;
}
