#include "scpi_gen/Driver/Transport.h"

#include <algorithm>

#include "platform/Tick.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/StatusCodes.h"

using namespace TransportLimit;

namespace {

// A reply whose own header says SE_READ_TIMEOUT is one the instrument could not finish; it is
// kept only when it carries at least this many data bytes, otherwise it counts as a time-out.
constexpr std::uint32_t kUnfinishedReplyKeptBytes = 555;

void LoseConnection(CDevCommand& packet, bool& connected)
{
    connected = false;
    packet.SetStatus(StatusWord(SE_CONNECTION_LOST));
}

}  // namespace

ViStatus Cancelled(CDevCommand& packet)
{
    packet.SetStatus(StatusWord(SE_OPERATION_CANCELED));
    return VI_ERROR_ABORT;
}

CTransport::CTransport(const InstrumentVisa& visa, ViSession vi, const StopFlag& stop)
    : m_visa(visa), m_vi(vi), m_stop(stop)
{
}

CTransport CTransport::WithoutProbes() const
{
    CTransport inner(*this);
    inner.m_bProbes = false;
    return inner;
}

ViStatus CTransport::Send(CDevCommand& packet, bool& connected) const
{
    if (m_vi == VI_NULL)
        return VI_ERROR_CONN_LOST;
    ViUInt32 written = 0;
    const ViStatus result = m_visa.Write(m_vi, packet.GetBuffer(), packet.GetSize(), &written);
    // Completion codes are successes: the request went out, so its reply must be read.
    if (result >= VI_SUCCESS)
        return VI_SUCCESS;
    if (result == VI_ERROR_CONN_LOST)
        LoseConnection(packet, connected);
    else
        packet.SetStatus(StatusWord(SE_WRITE_TIMEOUT));
    return result;
}

bool CTransport::TimeLeft(std::uint32_t start, std::int32_t limit) const
{
    return limit == kNoLimit || qrg::TickCount() - start <= static_cast<std::uint32_t>(limit);
}

std::uint32_t CTransport::Slice() const
{
    // Shorter when the stop request falls due sooner: a deadline behind it (an open's time, a
    // close's) is then kept to the millisecond rather than to the slice.
    return std::max<std::uint32_t>(1, std::min(kReadSliceMs, m_stop.MsUntilSet()));
}

ViStatus CTransport::ReadSome(std::uint8_t* into, std::uint32_t wanted, std::uint32_t& have, std::uint32_t& slice) const
{
    const std::uint32_t due = Slice();
    if (due != slice && m_visa.SetAttribute(m_vi, VI_ATTR_TMO_VALUE, due) >= VI_SUCCESS)
        slice = due;
    ViUInt32 delivered = 0;
    const ViStatus result = m_visa.Read(m_vi, into + have, wanted - have, &delivered);
    // Bytes delivered count whatever the result; a library claiming more than asked for is
    // not believed beyond the buffer.
    have += std::min<std::uint32_t>(delivered, wanted - have);
    return result;
}

ViStatus CTransport::GiveUpOnTimeout(CDevCommand& packet, ViStatus result, bool toleratesNimpl, bool& connected) const
{
    const ViStatus cleared = ClearLink(true, connected);
    if (cleared == VI_SUCCESS || (toleratesNimpl && cleared == VI_ERROR_NIMPL_OPER)) {
        packet.SetStatus(StatusWord(SE_READ_TIMEOUT));
        return result;
    }
    // A link that cannot even be cleared is taken as gone.
    packet.SetStatus(StatusWord(cleared == VI_ERROR_CONN_LOST ? SE_CONNECTION_LOST : SE_READ_TIMEOUT));
    connected = false;
    return VI_ERROR_CONN_LOST;
}

ViStatus CTransport::Abandon(ViStatus result) const
{
    ClearLink(false, false);  // discard what has arrived of the reply
    // A library that reported a completion (term character, count filled) on a read that left
    // the reply short has failed all the same; the caller must not take it for a success.
    return result >= VI_SUCCESS ? VI_ERROR_IO : result;
}

ViStatus CTransport::Receive(CDevCommand& packet, std::int32_t replyLimit, bool& connected) const
{
    const std::uint32_t start = qrg::TickCount();
    if (m_vi == VI_NULL)
        return VI_ERROR_CONN_LOST;
    const std::int32_t limit = replyLimit < 0 ? kReceiveDefaultMs : replyLimit;

    ViUInt32 savedTmo = kOpenTmoMs;
    m_visa.GetAttribute(m_vi, VI_ATTR_TMO_VALUE, &savedTmo);
    std::uint32_t slice = Slice();
    const ViStatus sliced = m_visa.SetAttribute(m_vi, VI_ATTR_TMO_VALUE, slice);
    if (sliced < VI_SUCCESS) {
        packet.SetStatus(StatusWord(SE_READ_TIMEOUT));
        return sliced;
    }

    // Header phase: into a buffer of our own, so that the request stays intact until a reply
    // with the right signature is in hand.
    std::uint8_t header[kPacketHeaderSize] = {};
    std::uint32_t have = 0;
    while (have < kPacketHeaderSize) {
        const ViStatus result = ReadSome(header, kPacketHeaderSize, have, slice);
        const bool full = have == kPacketHeaderSize;
        if (result == VI_SUCCESS)
            break;  // end of message: the missing header bytes stay 0
        if (result == VI_ERROR_TMO) {
            if (full)
                break;
            if (m_stop.IsSet())
                return Abandon(Cancelled(packet));
            if (TimeLeft(start, limit))
                continue;
            return Abandon(GiveUpOnTimeout(packet, result, true, connected));
        }
        if (result == VI_ERROR_CONN_LOST)
            LoseConnection(packet, connected);
        if (!full)
            return Abandon(result);
    }
    const PacketHeader reply = DecodeHeader(header, sizeof header);
    if (reply.signature != kPacketSignature)
        return VI_ERROR_RAW_RD_PROT_VIOL;

    // Data phase: the packet becomes the reply. dataLength has 16 bits, so the buffer stays
    // below 64 KiB whatever the header announces.
    packet.SetSize(static_cast<std::uint32_t>(kPacketHeaderSize + reply.dataLength));
    std::fill(packet.GetBuffer(), packet.GetBuffer() + packet.GetSize(), std::uint8_t{0});
    std::copy(header, header + kPacketHeaderSize, packet.GetBuffer());
    std::uint8_t* const data = packet.GetBuffer() + kPacketHeaderSize;
    const bool unfinished = reply.status == StatusWord(SE_READ_TIMEOUT);
    std::uint32_t wanted = reply.dataLength;
    have = 0;
    ViStatus result = VI_SUCCESS;
    bool endOfMessage = false;
    while (have < wanted) {
        result = ReadSome(data, wanted, have, slice);
        if (result == VI_ERROR_TMO && have == wanted)
            break;
        if (result == VI_SUCCESS && !unfinished) {
            endOfMessage = true;  // a success even short of what was announced
            break;
        }
        if (result == VI_ERROR_TMO || result == VI_SUCCESS) {
            if (!unfinished) {
                if (m_stop.IsSet())
                    return Abandon(Cancelled(packet));
                if (TimeLeft(start, limit))
                    continue;
            } else {
                result = VI_ERROR_TMO;
                wanted = kUnfinishedReplyKeptBytes;
            }
            result = GiveUpOnTimeout(packet, result, false, connected);
            break;
        }
        if (result == VI_ERROR_CONN_LOST)
            LoseConnection(packet, connected);
        break;
    }
    if (have < wanted && !endOfMessage)
        return Abandon(result);

    m_visa.SetAttribute(m_vi, VI_ATTR_TMO_VALUE, savedTmo);
    return VI_SUCCESS;
}

ViStatus CTransport::ClearLink(bool probe, bool connected) const
{
    if (m_vi == VI_NULL)
        return VI_ERROR_CONN_LOST;
    const ViStatus cleared = m_visa.Clear(m_vi);
    if (probe && m_bProbes && connected && cleared == VI_SUCCESS) {
        CDevParameter mode(P_MODE, 1, 2, 0, QX_GET);
        bool probeConnected = connected;
        WithoutProbes().Transact(mode, probeConnected, false);
    }
    return cleared;
}

ViStatus CTransport::SendReset(bool connected) const
{
    CDevCommand reset(QX_RESET);
    bool resetConnected = connected;
    return Transact(reset, resetConnected, false);
}

ViStatus CTransport::Transact(CDevCommand& packet, bool& connected, bool unlimited) const
{
    const std::int32_t own = packet.GetReplyTimeout();
    const std::int32_t limit = own >= 0 ? own : (unlimited ? kNoLimit : kTransactionDefaultMs);
    for (int resends = 0;; ++resends) {
        if (m_stop.IsSet())
            return Cancelled(packet);
        ViStatus result = Send(packet, connected);
        if (result == VI_SUCCESS)
            result = Receive(packet, limit, connected);
        if (result == VI_ERROR_RAW_RD_PROT_VIOL) {
            ClearLink(false, connected);
            if (resends < kMaxResends)
                continue;
        }
        if (result != VI_SUCCESS)
            return result;
        break;
    }
    // An instrument that reported an error is reset so that it accepts the next request.
    if (IsErrorStatus(packet.GetEffectiveStatus()) && packet.GetType() != QX_RESET)
        SendReset(connected);
    return VI_SUCCESS;
}

std::uint16_t ToTransportCode(ViStatus status)
{
    switch (status) {
    case VI_SUCCESS:
    case VI_SUCCESS_TERM_CHAR:
    case VI_SUCCESS_MAX_CNT:
        return 0;
    case VI_ERROR_TMO:
        return StatusWord(SE_READ_TIMEOUT);
    case VI_ERROR_ABORT:
        return StatusWord(SE_OPERATION_CANCELED);
    case VI_ERROR_CONN_LOST:
        return StatusWord(SE_CONNECTION_LOST);
    default:
        return StatusWord(SE_UNKNOWN_ERROR);
    }
}
