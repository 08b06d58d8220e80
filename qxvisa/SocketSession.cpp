#include "qxvisa/SocketSession.h"

#include <cerrno>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "qxvisa/Deadline.h"
#include "qxvisa/QxVisa.h"

namespace qxvisa {

namespace {

bool IsWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// A peer that has closed or shut down its sending side will answer no request: writing to it
// would seem to succeed and the loss would only show as a missing reply.
bool PeerHasClosed(int fd)
{
    pollfd entry{fd, POLLRDHUP, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP)) != 0;
}

}  // namespace

CSocketSession::CSocketSession(int fd) : m_fd(fd), m_nTimeout(kDefaultTimeoutMs) {}

CSocketSession::~CSocketSession() { ::close(m_fd); }

ViStatus CSocketSession::Failure(int error) const
{
    if (m_bClosed.load()) {
        return VI_ERROR_ABORT;
    }
    switch (error) {
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
    case ENOTCONN:
    case ESHUTDOWN:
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
        const ssize_t n = ::recv(m_fd, buf + got, count - got, MSG_DONTWAIT);
        if (n > 0) {
            got += static_cast<ViUInt32>(n);
            continue;
        }
        if (n == 0) {
            return Failure(ECONNRESET);  // orderly close by the peer, or our own shutdown
        }
        if (errno == EINTR) {
            continue;
        }
        if (!IsWouldBlock(errno)) {
            return Failure(errno);
        }
        const WaitResult wait = WaitFor(m_fd, POLLIN, deadline);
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
    if (PeerHasClosed(m_fd)) {
        return VI_ERROR_CONN_LOST;
    }
    const CDeadline deadline(m_nTimeout.load());
    // The whole buffer goes to the first send; only a full socket buffer splits it.
    while (sent < count) {
        const ssize_t n = ::send(m_fd, buf + sent, count - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<ViUInt32>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && !IsWouldBlock(errno)) {
            return Failure(errno);
        }
        const WaitResult wait = WaitFor(m_fd, POLLOUT, deadline);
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
    int backlog = 0;
    if (::ioctl(m_fd, FIONREAD, &backlog) != 0) {
        backlog = 0;
    }
    std::size_t discarded = 0;
    ViByte scratch[4096];
    for (;;) {
        if (m_bClosed.load()) {
            return VI_ERROR_ABORT;
        }
        const ssize_t n = ::recv(m_fd, scratch, sizeof scratch, MSG_DONTWAIT);
        if (n > 0) {
            discarded += static_cast<std::size_t>(n);
            if (discarded >= static_cast<std::size_t>(backlog) && deadline.RemainingMs() == 0) {
                return VI_SUCCESS;
            }
            continue;
        }
        if (n == 0) {
            return Failure(ECONNRESET);
        }
        if (errno == EINTR) {
            continue;
        }
        return IsWouldBlock(errno) ? VI_SUCCESS : Failure(errno);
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
        socklen_t size = sizeof on;
        if (::getsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, &size) != 0) {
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
        const int on = value == VI_TRUE ? 1 : 0;
        return ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0 ? VI_SUCCESS : VI_ERROR_IO;
    }
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

void CSocketSession::Shutdown()
{
    m_bClosed.store(true);
    ::shutdown(m_fd, SHUT_RDWR);
}

}  // namespace qxvisa
