#pragma once
// An instrument that answers every request at once and well-formed: the reply carries the
// request's type, count, format and data with status 0, so every value read back is the value
// that was sent. Bound in place of the instrument VISA library, it lets the whole generator
// (start-up, every handler, the run thread) run without a simulator.
#include "scpi_gen/Driver/PacketHeader.h"
#include "tests/support/ScriptedInstrumentVisa.h"

inline CScriptedInstrumentVisa::Answer EchoReply(const ByteVector& request)
{
    if (request.size() < kPacketHeaderSize)
        return {};
    PacketHeader header = DecodeHeader(request.data(), request.size());
    header.status = 0;
    header.dataLength = static_cast<std::uint16_t>(request.size() - kPacketHeaderSize);
    ByteVector reply = request;
    EncodeHeader(header, reply.data());
    return {{reply, VI_SUCCESS}};
}
