#include "qxvisa/SocketSession.h"

#include "qxvisa/Deadline.h"
#include "qxvisa/QxVisa.h"

namespace qxvisa {

namespace net = qrg::net;

CSocketSession::CSocketSession(net::SocketHandle fd) : m_fd(fd), m_nTimeout(kDefaultTimeoutMs) {}

CSocketSession::~CSocketSession() { net::CloseSocket(m_fd); }

ViStatus CSocketSession::Failure(int error)
{
    if (m_bClosed.load()) {
        return VI_ERROR_ABORT;
    }
    const ViStatus status = Classify(error);
    if (status == VI_ERROR_CONN_LOST) {
        m_bPeerGone.store(true);
    }
    return status;
}

ViStatus CSocketSession::Classify(int error)
{
    switch (error) {
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
    case ENOTCONN:
#if defined(ESHUTDOWN)
    case ESHUTDOWN:
#endif
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ENETDOWN:
        return VI_ERROR_CONN_LOST;
    default:
        return VI_ERROR_IO;
    }
}

ViStatus CSocketSession::Read(ViPBuf buf, ViUInt32 count, ViUInt32& got)
{
    got = 0;
    const std::lock_guard<std::mutex> lock(m_csRead);
    const CDeadline deadline(m_nTimeout.load());
    // No END indicator and no termination character: only a full count ends a read early.
    while (got < count) {
        if (m_bClosed.load()) {
            return VI_ERROR_ABORT;
        }
        const std::ptrdiff_t n = net::ReceiveBytes(m_fd, buf + got, count - got);
        if (n > 0) {
            got += static_cast<ViUInt32>(n);
            continue;
        }
        if (n == 0) {
            return Failure(ECONNRESET);  // orderly close by the peer, or our own shutdown
        }
        const int error = net::LastError();
        if (error == EINTR) {
            continue;
        }
        if (!net::IsWouldBlock(error)) {
            return Failure(error);
        }
        const WaitResult wait = WaitFor(m_fd, POLLIN, deadline, &m_bClosed);
        if (wait != WaitResult::Ready) {
            return wait == WaitResult::TimedOut ? VI_ERROR_TMO : VI_ERROR_IO;
        }
    }
    return VI_SUCCESS_MAX_CNT;
}

ViStatus CSocketSession::Write(ViConstBuf buf, ViUInt32 count, ViUInt32& sent)
{
    sent = 0;
    const std::lock_guard<std::mutex> lock(m_csWrite);
    if (m_bClosed.load()) {
        return VI_ERROR_ABORT;
    }
    // A peer that a read found gone will answer no request. One that went while the session was
    // idle takes this request without complaint; the read of its reply finds the loss at once.
    if (m_bPeerGone.load()) {
        return VI_ERROR_CONN_LOST;
    }
    const CDeadline deadline(m_nTimeout.load());
    // The whole buffer goes to the first send; only a full socket buffer splits it.
    while (sent < count) {
        const std::ptrdiff_t n = net::SendBytes(m_fd, buf + sent, count - sent);
        if (n > 0) {
            sent += static_cast<ViUInt32>(n);
            continue;
        }
        const int error = n < 0 ? net::LastError() : 0;
        if (error == EINTR) {
            continue;
        }
        if (n < 0 && !net::IsWouldBlock(error)) {
            return Failure(error);
        }
        const WaitResult wait = WaitFor(m_fd, POLLOUT, deadline, &m_bClosed);
        if (wait != WaitResult::Ready) {
            return wait == WaitResult::TimedOut ? VI_ERROR_TMO : VI_ERROR_IO;
        }
    }
    return VI_SUCCESS;
}

ViStatus CSocketSession::Clear()
{
    const std::lock_guard<std::mutex> lock(m_csRead);
    // Everything that has arrived goes; input that keeps streaming in after it is discarded for
    // one time-out at most, so a chattering peer cannot hold the caller.
    const CDeadline deadline(m_nTimeout.load());
    const std::size_t backlog = net::PendingBytes(m_fd);
    std::size_t discarded = 0;
    ViByte scratch[4096];
    for (;;) {
        if (m_bClosed.load()) {
            return VI_ERROR_ABORT;
        }
        const std::ptrdiff_t n = net::ReceiveBytes(m_fd, scratch, sizeof scratch);
        if (n > 0) {
            discarded += static_cast<std::size_t>(n);
            if (discarded >= backlog && deadline.RemainingMs() == 0) {
                return VI_SUCCESS;
            }
            continue;
        }
        if (n == 0) {
            return Failure(ECONNRESET);
        }
        const int error = net::LastError();
        if (error == EINTR) {
            continue;
        }
        return net::IsWouldBlock(error) ? VI_SUCCESS : Failure(error);
    }
}

ViStatus CSocketSession::GetAttribute(ViAttr attribute, void* value) const
{
    if (value == nullptr) {
        return VI_ERROR_NSUP_ATTR_STATE;
    }
    switch (attribute) {
    case VI_ATTR_TMO_VALUE:
        *static_cast<ViUInt32*>(value) = m_nTimeout.load();
        return VI_SUCCESS;
    case VI_ATTR_TCPIP_NODELAY: {
        int on = 0;
        if (!net::GetIntOption(m_fd, IPPROTO_TCP, TCP_NODELAY, on)) {
            return VI_ERROR_IO;
        }
        *static_cast<ViBoolean*>(value) = on != 0 ? VI_TRUE : VI_FALSE;
        return VI_SUCCESS;
    }
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

ViStatus CSocketSession::SetAttribute(ViAttr attribute, ViAttrState value)
{
    switch (attribute) {
    case VI_ATTR_TMO_VALUE:
        if (value > kMaxTimeoutMs) {
            return VI_ERROR_NSUP_ATTR_STATE;
        }
        m_nTimeout.store(static_cast<ViUInt32>(value));
        return VI_SUCCESS;
    case VI_ATTR_TCPIP_NODELAY: {
        if (value != VI_TRUE && value != VI_FALSE) {
            return VI_ERROR_NSUP_ATTR_STATE;
        }
        return net::SetIntOption(m_fd, IPPROTO_TCP, TCP_NODELAY, value == VI_TRUE ? 1 : 0) ? VI_SUCCESS : VI_ERROR_IO;
    }
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

void CSocketSession::Shutdown()
{
    m_bClosed.store(true);
    net::ShutdownSocket(m_fd);
}

}  // namespace qxvisa
