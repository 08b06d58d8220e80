#pragma once
// One instrument session's packet exchange: writing a request, reading its reply, clearing the
// link, and the transaction that ties them together with its resend, its classification of the
// reply status and its automatic reset.
//
// A CTransport is a short-lived view of (library, session, stop request); it keeps no state
// between calls and takes no lock. Callers that share a session serialise whole transactions
// themselves (CInstrumentLink does). The "connected" flags are the caller's: a lost connection
// seen by Send or Receive clears them; the nested reset and probe work on copies.
#include <cstdint>

#include "include/qrgvisa.h"
#include "scpi_gen/Driver/InstrumentVisa.h"
#include "scpi_gen/Driver/PacketTypes/DevCommand.h"
#include "scpi_gen/Driver/StopFlag.h"

namespace TransportLimit {
constexpr std::uint32_t kOpenTmoMs = 1000;           // session time-out between exchanges
constexpr std::uint32_t kReadSliceMs = 500;          // a reply is awaited in slices of at most this length
constexpr std::int32_t kReceiveDefaultMs = 5000;     // Receive given a negative limit
constexpr std::int32_t kTransactionDefaultMs = 10000;  // Transact of a packet without its own limit
constexpr std::int32_t kNoLimit = 0;
constexpr int kMaxResends = 3;  // after replies with a wrong signature
}  // namespace TransportLimit

class CTransport {
public:
    // stop is read again at every wait; it must outlive the transport.
    CTransport(const InstrumentVisa& visa, ViSession vi, const StopFlag& stop);

    // Writes the whole packet with one write. A lost connection clears connected and sets the
    // packet's status to SE_CONNECTION_LOST; any other failure sets SE_WRITE_TIMEOUT.
    ViStatus Send(CDevCommand& packet, bool& connected) const;

    // Reads the reply into packet (header first, then the data it announces). replyLimit in ms:
    // negative gives 5000, 0 waits without limit. A stop request ends the wait with
    // VI_ERROR_ABORT. A reply with a wrong signature gives VI_ERROR_RAW_RD_PROT_VIOL and leaves
    // the request in packet. A read that reports a completion code (term character, count
    // filled) yet leaves the reply short fails with VI_ERROR_IO.
    ViStatus Receive(CDevCommand& packet, std::int32_t replyLimit, bool& connected) const;

    // Clears the session; with probe (and connected, and a successful clear) a QX_GET of
    // P_MODE follows to bring the instrument's protocol state back in step. Its outcome is
    // ignored. Returns the clear's result.
    ViStatus ClearLink(bool probe, bool connected) const;

    // One QX_RESET transaction.
    ViStatus SendReset(bool connected) const;

    // Send and Receive with the packet's own reply limit (or 10000 ms; none when unlimited),
    // resending after a wrong signature, and a QX_RESET after a reply with an error status
    // (not for QX_RESET itself). VI_SUCCESS means a reply was read; its status is in packet.
    // A transaction started with the stop flag set sends nothing and returns VI_ERROR_ABORT.
    ViStatus Transact(CDevCommand& packet, bool& connected, bool unlimited) const;

private:
    // The same session for the probe after a clear: no further probe runs from inside it.
    CTransport WithoutProbes() const;
    bool TimeLeft(std::uint32_t start, std::int32_t limit) const;
    // The session time-out for the next read: one slice, or what is left before the stop
    // request falls due.
    std::uint32_t Slice() const;
    // One read; slice is the time-out the session has, adjusted first to Slice().
    ViStatus ReadSome(std::uint8_t* into, std::uint32_t wanted, std::uint32_t& have, std::uint32_t& slice) const;
    ViStatus GiveUpOnTimeout(CDevCommand& packet, ViStatus result, bool toleratesNimpl, bool& connected) const;
    ViStatus Abandon(ViStatus result) const;

    const InstrumentVisa& m_visa;
    ViSession m_vi;
    const StopFlag& m_stop;
    bool m_bProbes = true;
};

// The link code that a device operation reports for a failed transaction: 0 for VI_SUCCESS
// and the completion codes, SE_READ_TIMEOUT for a time-out, SE_OPERATION_CANCELED for an abort,
// SE_CONNECTION_LOST for a lost connection, SE_UNKNOWN_ERROR otherwise.
std::uint16_t ToTransportCode(ViStatus status);

// Marks packet as ended by a stop request (SE_OPERATION_CANCELED) and returns VI_ERROR_ABORT.
ViStatus Cancelled(CDevCommand& packet);
