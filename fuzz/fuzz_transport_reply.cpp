// Arbitrary reply bytes from the instrument into the transport: a request goes out through
// Transact (or only its reply is read through Receive) on an instrument VISA library whose
// replies, read results, clear results and write results all come from the input. Replies are
// sometimes given a well-formed header so that the data phase is reached as often as the
// header phase. Time is the library's fake clock, so every limit passes without waiting; a link
// that would wait for ever (an hour of fake time) aborts the run.
#include <cstdint>
#include <cstdlib>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/FuzzCheck.h"
#include "scpi_gen/Driver/PacketHeader.h"
#include "scpi_gen/Driver/PacketTypes/DevCommand.h"
#include "scpi_gen/Driver/Transport.h"
#include "tests/support/ScriptedInstrumentVisa.h"

namespace {

using Visa = CScriptedInstrumentVisa;

const ViStatus kReadResults[] = {Visa::kStream, VI_SUCCESS,         VI_SUCCESS_MAX_CNT,  VI_ERROR_TMO,
                                 VI_ERROR_CONN_LOST, VI_ERROR_IO, VI_SUCCESS_TERM_CHAR};
const ViStatus kCallResults[] = {VI_SUCCESS, VI_ERROR_TMO, VI_ERROR_CONN_LOST, VI_ERROR_NIMPL_OPER, VI_ERROR_IO};
const std::int32_t kReplyLimits[] = {CDevCommand::kDefaultReplyTimeout, 1, 500, 5000};
const std::uint16_t kTypes[] = {1, 2, 3, 4, 5, 6, 0xFFFF};  // QX_RESET .. and a type nobody knows

ByteVector ReplyChunkBytes(FuzzedDataProvider& input)
{
    ByteVector bytes;
    if (input.ConsumeBool()) {
        PacketHeader header;
        header.type = input.PickValueInArray(kTypes);
        header.status = input.ConsumeIntegral<std::uint16_t>();
        header.dataLength = input.ConsumeIntegralInRange<std::uint16_t>(0, 600);
        header.count = input.ConsumeIntegral<std::uint8_t>();
        header.format = input.ConsumeIntegral<std::uint8_t>();
        bytes.resize(kPacketHeaderSize);
        EncodeHeader(header, bytes.data());
    }
    const std::string raw = input.ConsumeRandomLengthString(700);
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return bytes;
}

void ScriptReplies(FuzzedDataProvider& input, Visa& instrument)
{
    const int replies = input.ConsumeIntegralInRange(0, 6);
    for (int r = 0; r < replies; ++r) {
        Visa::Answer answer;
        const int chunks = input.ConsumeIntegralInRange(0, 4);
        for (int c = 0; c < chunks; ++c)
            answer.push_back({ReplyChunkBytes(input), input.PickValueInArray(kReadResults)});
        instrument.Reply(answer);
    }
    const int scripted = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < scripted; ++i) {
        switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: instrument.NextWrite(input.PickValueInArray(kCallResults)); break;
        case 1: instrument.NextClear(input.PickValueInArray(kCallResults)); break;
        default: instrument.NextSetAttribute(input.PickValueInArray(kCallResults)); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Visa instrument(&std::abort);
    const InstrumentVisa visa = Visa::Table();

    CDevCommand packet(input.PickValueInArray(kTypes), input.ConsumeIntegralInRange<std::uint16_t>(0, 64));
    packet.SetReplyTimeout(input.PickValueInArray(kReplyLimits));
    const bool receiveOnly = input.ConsumeBool();
    const std::size_t stopAfterReads = input.ConsumeIntegralInRange<std::size_t>(0, 64);
    const bool stops = input.ConsumeBool();
    const StopFlag stop([&] { return stops && instrument.Count("viRead") >= stopAfterReads; });
    ScriptReplies(input, instrument);

    const CTransport transport(visa, Visa::kVi, stop);
    bool connected = input.ConsumeBool();
    const ViStatus result = receiveOnly ? transport.Receive(packet, packet.GetReplyTimeout(), connected)
                                        : transport.Transact(packet, connected, false);
    // A reply that was read is whole: the packet holds its header and the data it announces.
    if (result == VI_SUCCESS)
        FUZZ_CHECK(packet.GetSize() == kPacketHeaderSize + packet.GetDataLength());
    else
        FUZZ_CHECK(ToTransportCode(result) != 0);
    return 0;
}
