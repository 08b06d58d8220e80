#pragma once
// A packet of any kind: replicable, and marked while alive.
#include <memory>

#include "scpi_gen/Driver/PacketTypes/AllocationChecker.h"
#include "scpi_gen/Driver/PacketTypes/Obj.h"

class CBasePacket : public CReplicableObject, private CAllocationChecker {
public:
    // Narrowed to packets: a packet's replica is a packet, checked by the compiler.
    CBasePacket* Replicate() const override = 0;

    // A deep copy of this packet, owned by the caller.
    std::unique_ptr<CBasePacket> ClonePacket() const { return std::unique_ptr<CBasePacket>(Replicate()); }
};
