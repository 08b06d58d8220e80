#pragma once
// Work a session hands its worker beside the program messages, served between two messages: a
// barrier (done once the message being executed has ended), the status byte to compute, or a
// trigger to execute once the messages written before it have been taken. The caller waits on
// done as long as it chooses; the worker holds a reference of its own, so a caller that gave up
// leaves nothing behind that the worker could reach.
#include <cstdint>

#include "platform/Event.h"

struct WorkerRequest {
    enum class Kind { kBarrier, kStatusByte, kTrigger };

    explicit WorkerRequest(Kind kindOfWork, std::uint64_t dueAt = 0) : kind(kindOfWork), due(dueAt) {}

    const Kind kind;
    // Served once the worker has taken this many bytes of input (counted from the session's
    // start): a trigger runs after the messages written before it. 0: at the next pass.
    const std::uint64_t due;
    std::uint8_t statusByte = 0;  // kStatusByte's answer, written before done is set
    qrg::CEvent done{true, false};
};
