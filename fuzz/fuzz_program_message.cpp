// Arbitrary program messages, in arbitrary pieces, through a session's input queue into the
// SCPI executor with the generator's command tree, on a generator whose instrument answers
// every request (EchoInstrument.h). Whatever the command tree holds is reached: the target
// names no command of its own.
//
// The harness plays the session's worker: each piece goes into an input queue of the
// session's own kind, each complete message is handed to ExecuteMessage, and the output queue
// is emptied through the session's read after every message. A fresh session per input keeps
// every run reproducible from its input alone.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/FuzzCheck.h"
#include "SCPI_core/Executor.h"
#include "SCPI_core/IOBuffer.h"
#include "SCPI_core/RingBuffer.h"
#include "fuzz/EchoInstrument.h"
#include "scpi_gen/Device.h"

namespace {

void DrainOutput(CIOBuffer& session, std::vector<ViByte>& buffer)
{
    ViUInt32 taken = 0;
    while (session.Read(buffer.data(), static_cast<ViUInt32>(buffer.size()), &taken) != VI_ERROR_TMO)
        FUZZ_CHECK(taken > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    CScriptedInstrumentVisa instrument(&std::abort);
    instrument.SetResponder(&EchoReply);
    const InstrumentVisa visa = CScriptedInstrumentVisa::Table();
    CIOBuffer session([&visa](CIOBuffer& owner) { return std::make_unique<CDevice>(owner, visa); });
    FUZZ_CHECK(session.OpenSession("FUZZ::INSTR::QRG", 5000) == VI_SUCCESS);
    CGenericDevice& device = session.Device();
    device.SetAttribute(VI_ATTR_TMO_VALUE, 0);  // reads below never wait

    auto queue = std::make_unique<CRingBuffer>();
    std::vector<char> message(CRingBuffer::kCapacity);
    std::vector<ViByte> response(CRingBuffer::kCapacity);
    while (input.remaining_bytes() > 0) {
        const std::string piece = input.ConsumeRandomLengthString(256);
        queue->Write(piece.data(), piece.size());
        while (queue->IsComplete()) {
            const std::size_t length = queue->Read(message.data(), message.size());
            ExecuteMessage(message.data(), length, device, device);
            DrainOutput(session, response);
        }
    }
    return 0;
}
