#include "bench/LoopbackEcho.h"

#include <vector>

namespace net = qrg::net;

namespace {

// A listener on 127.0.0.1 at a port the system picks; kNoSocket on failure.
net::SocketHandle Listen(sockaddr_in& address)
{
    const net::SocketHandle listener = net::OpenSocket(AF_INET, SOCK_STREAM, 0, false);
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    net::SockLen size = sizeof address;
    if (listener == net::kNoSocket || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (listener != net::kNoSocket)
            net::CloseSocket(listener);
        return net::kNoSocket;
    }
    return listener;
}

bool SendAll(net::SocketHandle s, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const std::ptrdiff_t sent = net::SendBytes(s, bytes, count);
        if (sent <= 0)
            return false;
        bytes += sent;
        count -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

CLoopbackEcho::CLoopbackEcho()
{
    sockaddr_in address{};
    m_listener = Listen(address);
    if (m_listener == net::kNoSocket)
        return;
    m_peer = std::thread([this] { Echo(); });
    m_client = net::OpenSocket(AF_INET, SOCK_STREAM, 0, false);
    if (m_client == net::kNoSocket)
        return;
    if (::connect(m_client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        net::CloseSocket(m_client);
        m_client = net::kNoSocket;
        return;
    }
    net::SetIntOption(m_client, IPPROTO_TCP, TCP_NODELAY, 1);
}

CLoopbackEcho::~CLoopbackEcho()
{
    if (m_client != net::kNoSocket) {
        net::ShutdownSocket(m_client);  // the peer reads the end and returns
        net::CloseSocket(m_client);
    }
    if (m_listener != net::kNoSocket)
        net::ShutdownSocket(m_listener);  // wakes an accept still waiting for a client
    if (m_peer.joinable())
        m_peer.join();
    if (m_listener != net::kNoSocket)
        net::CloseSocket(m_listener);
}

void CLoopbackEcho::Echo()
{
    const net::SocketHandle peer = net::AcceptSocket(m_listener);
    if (peer == net::kNoSocket)
        return;
    net::SetIntOption(peer, IPPROTO_TCP, TCP_NODELAY, 1);
    std::vector<char> buffer(65536);
    for (;;) {
        const std::ptrdiff_t got = net::ReceiveBytes(peer, buffer.data(), buffer.size());
        if (got <= 0 || !SendAll(peer, buffer.data(), static_cast<std::size_t>(got)))
            break;
    }
    net::CloseSocket(peer);
}

bool CLoopbackEcho::RoundTrip(const std::string& message)
{
    if (!SendAll(m_client, message.data(), message.size()))
        return false;
    char buffer[256];
    std::size_t back = 0;
    while (back < message.size()) {
        const std::ptrdiff_t got = net::ReceiveBytes(m_client, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        back += static_cast<std::size_t>(got);
    }
    return true;
}
