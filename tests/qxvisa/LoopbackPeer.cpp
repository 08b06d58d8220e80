#include "tests/qxvisa/LoopbackPeer.h"

#include <algorithm>
#include <utility>

namespace qxvisa_test {

namespace {

namespace net = qrg::net;

bool WaitFor(net::SocketHandle fd, short events) { return net::PollSocket(fd, events, kFaultLimitMs) > 0; }

}  // namespace

CPeer::~CPeer() { Close(); }

CPeer::CPeer(CPeer&& other) noexcept : m_fd(std::exchange(other.m_fd, net::kNoSocket)) {}

CPeer& CPeer::operator=(CPeer&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, net::kNoSocket);
    }
    return *this;
}

void CPeer::Send(const std::string& bytes)
{
    std::size_t sent = 0;
    while (IsOpen() && sent < bytes.size() && WaitFor(m_fd, POLLOUT)) {
        const std::ptrdiff_t n = net::SendBytes(m_fd, bytes.data() + sent, bytes.size() - sent);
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
    while (IsOpen() && bytes.size() < count && WaitFor(m_fd, POLLIN)) {
        const std::size_t want = std::min(sizeof chunk, count - bytes.size());
        const std::ptrdiff_t n = net::ReceiveBytes(m_fd, chunk, want);
        if (n <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

void CPeer::Close()
{
    if (IsOpen()) {
        net::CloseSocket(m_fd);
        m_fd = net::kNoSocket;
    }
}

CLoopbackListener::CLoopbackListener()
{
    m_fd = net::OpenSocket(AF_INET, SOCK_STREAM, 0, false);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    net::SockLen size = sizeof address;
    if (m_fd == net::kNoSocket || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(m_fd, 16) != 0 ||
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
    if (m_fd == net::kNoSocket || !WaitFor(m_fd, POLLIN)) {
        return CPeer();
    }
    const net::SocketHandle fd = net::AcceptSocket(m_fd);
    // Our own pieces must leave as pieces, not be merged by Nagle's algorithm.
    if (fd != net::kNoSocket) {
        net::SetIntOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    }
    return CPeer(fd);
}

void CLoopbackListener::Close()
{
    if (m_fd != net::kNoSocket) {
        net::CloseSocket(m_fd);
        m_fd = net::kNoSocket;
    }
}

}  // namespace qxvisa_test
