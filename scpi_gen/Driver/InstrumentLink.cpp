#include "scpi_gen/Driver/InstrumentLink.h"

#include <utility>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Driver/Transport.h"

namespace {

constexpr std::int32_t kStartMode = 1;

}  // namespace

CInstrumentLink::CInstrumentLink(const InstrumentVisa& visa, StopFlag workerStop, StartUp startUp)
    : m_visa(visa), m_workerStop(std::move(workerStop)), m_startUp(std::move(startUp))
{
}

CInstrumentLink::~CInstrumentLink()
{
    CloseLink();
}

std::string CInstrumentLink::ResourceName() const
{
    // Written only by OpenLink on the worker thread, which is also its only reader.
    return m_strResource;
}

ViStatus CInstrumentLink::OpenLink(const char* resource, std::uint32_t openTimeout)
{
    const ViStatus connected = Connect(resource, openTimeout);
    if (connected != VI_SUCCESS)
        return connected;
    // The start-up runs its own transactions, so it runs outside the lock. Some of its steps
    // may fail without failing it, but not by losing the link: a session on a link that is
    // already gone would only fail every command afterwards.
    const std::int32_t started = m_startUp ? m_startUp() : 0;
    return IsFailedResult(started) || !IsConnected() ? VI_ERROR_RSRC_NFOUND : VI_SUCCESS;
}

ViStatus CInstrumentLink::Connect(const char* resource, std::uint32_t openTimeout)
{
    const Lock lock(m_lock, m_workerStop);
    if (!lock.IsHeld())
        return VI_ERROR_ABORT;

    m_strResource = resource != nullptr ? resource : "";
    const std::size_t tag = m_strResource.find(kClassTag);
    if (tag == std::string::npos)
        return VI_ERROR_INV_OBJECT;
    m_strResource.erase(tag);
    m_nMode = kStartMode;
    if (!m_visa.IsBound())
        return VI_ERROR_SYSTEM_ERROR;
    CloseSessions();  // a second open starts from a closed link

    ViSession rm = VI_NULL;
    const ViStatus rmOpened = m_visa.OpenDefaultRM(&rm);
    if (rmOpened < VI_SUCCESS)
        return rmOpened;
    m_viRM = rm;

    ViSession vi = VI_NULL;
    const ViStatus opened = m_visa.Open(m_viRM, m_strResource.c_str(), VI_EXCLUSIVE_LOCK, openTimeout, &vi);
    if (opened < VI_SUCCESS) {
        if (vi != VI_NULL)
            m_visa.Close(vi);
        return opened;
    }
    m_vi = vi;
    m_visa.SetAttribute(m_vi, VI_ATTR_TMO_VALUE, TransportLimit::kOpenTmoMs);

    const ViStatus shaken = Handshake();
    if (shaken != VI_SUCCESS) {
        m_visa.Close(m_vi);
        m_vi = VI_NULL;
        return shaken;
    }
    m_bConnected = true;
    return VI_SUCCESS;
}

// A QX_RESET answered by a QX_RESET with status 0 proves that the peer speaks our protocol.
ViStatus CInstrumentLink::Handshake()
{
    CDevCommand reset(QX_RESET);
    reset.SetReplyTimeout(kHandshakeLimitMs);
    bool connected = false;  // not yet: a time-out here probes nothing
    const ViStatus result = CTransport(m_visa, m_vi, m_workerStop).Transact(reset, connected, false);
    if (result == VI_ERROR_TMO || result == VI_ERROR_CONN_LOST)
        return VI_ERROR_RSRC_NFOUND;
    if (result != VI_SUCCESS)
        return result;
    if (reset.GetType() != QX_RESET || reset.GetStatus() != StatusWord(QX_NO_ERROR))
        return VI_ERROR_RAW_RD_PROT_VIOL;
    return VI_SUCCESS;
}

void CInstrumentLink::CloseLink()
{
    const Lock lock(m_lock, StopFlag());  // no stop: the sessions are always closed
    CloseSessions();
}

void CInstrumentLink::CloseSessions()
{
    if (m_vi != VI_NULL)
        m_visa.Close(m_vi);
    if (m_viRM != VI_NULL)
        m_visa.Close(m_viRM);
    m_vi = VI_NULL;
    m_viRM = VI_NULL;
    m_bConnected = false;
}

ViStatus CInstrumentLink::Execute(CDevCommand& packet, bool unlimited)
{
    const Lock lock(m_lock, m_workerStop);
    if (!lock.IsHeld())
        return Cancelled(packet);
    if (m_vi != VI_NULL && !m_bConnected) {
        packet.SetStatus(StatusWord(SE_CONNECTION_LOST));
        return VI_ERROR_CONN_LOST;
    }
    packet.SetStatus(kRequestStatus);
    bool connected = m_bConnected;
    const ViStatus result = CTransport(m_visa, m_vi, m_workerStop).Transact(packet, connected, unlimited);
    m_bConnected = connected;
    return result;
}

ViStatus CInstrumentLink::Transact(CDevCommand& packet, const StopFlag& stop, bool& connected, bool unlimited)
{
    const Lock lock(m_lock, stop);
    if (!lock.IsHeld())
        return Cancelled(packet);
    return CTransport(m_visa, m_vi, stop).Transact(packet, connected, unlimited);
}

ViStatus CInstrumentLink::ClearLink(bool probe, bool connected, const StopFlag& stop)
{
    const Lock lock(m_lock, stop);
    if (!lock.IsHeld())
        return VI_ERROR_ABORT;
    return CTransport(m_visa, m_vi, stop).ClearLink(probe, connected);
}

ViStatus CInstrumentLink::SendReset(bool connected, const StopFlag& stop)
{
    const Lock lock(m_lock, stop);
    if (!lock.IsHeld())
        return VI_ERROR_ABORT;
    return CTransport(m_visa, m_vi, stop).SendReset(connected);
}
