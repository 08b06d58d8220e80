#include "tests/qxvisa/LoopbackPeer.h"

#include <algorithm>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qxvisa_test {

namespace {

bool WaitFor(int fd, short events)
{
    pollfd entry{fd, events, 0};
    return ::poll(&entry, 1, kFaultLimitMs) > 0;
}

}  // namespace

CPeer::~CPeer() { Close(); }

CPeer::CPeer(CPeer&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

CPeer& CPeer::operator=(CPeer&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void CPeer::Send(const std::string& bytes)
{
    std::size_t sent = 0;
    while (m_fd >= 0 && sent < bytes.size() && WaitFor(m_fd, POLLOUT)) {
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
}

std::string CPeer::Receive(std::size_t count)
{
    std::string bytes;
    char chunk[65536];
    while (m_fd >= 0 && bytes.size() < count && WaitFor(m_fd, POLLIN)) {
        const std::size_t want = std::min(sizeof chunk, count - bytes.size());
        const ssize_t n = ::recv(m_fd, chunk, want, 0);
        if (n <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

void CPeer::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

CLoopbackListener::CLoopbackListener()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(m_fd, 16) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        Close();
        return;
    }
    m_nPort = ntohs(address.sin_port);
}

CLoopbackListener::~CLoopbackListener() { Close(); }

std::string CLoopbackListener::Resource() const { return "TCPIP0::127.0.0.1::" + std::to_string(m_nPort) + "::SOCKET"; }

CPeer CLoopbackListener::Accept()
{
    if (m_fd < 0 || !WaitFor(m_fd, POLLIN)) {
        return CPeer();
    }
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    // Our own pieces must leave as pieces, not be merged by Nagle's algorithm.
    const int on = 1;
    if (fd >= 0) {
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return CPeer(fd);
}

void CLoopbackListener::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace qxvisa_test
