#pragma once
// The result a device operation reports for one transaction: the reply's instrument status
// (signed 16-bit, widened) when a reply was read, the link code of the failure otherwise.
#include <cstdint>

#include "include/qrgvisa.h"
#include "scpi_gen/Driver/PacketTypes/DevCommand.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Driver/Transport.h"

inline std::int32_t ExchangeResult(ViStatus transaction, const CDevCommand& reply)
{
    return transaction == VI_SUCCESS ? SignedStatus(reply.GetStatus()) : ToTransportCode(transaction);
}

// Start-up tolerates an instrument that calls a probe's values incorrect; any other failed
// result stops it.
inline bool IsStartUpFailure(std::int32_t result)
{
    return IsFailedResult(result) && StatusWord(result) != StatusWord(QX_PARAMETER_INCORRECT);
}
