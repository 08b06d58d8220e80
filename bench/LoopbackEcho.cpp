#include "bench/LoopbackEcho.h"

#include <vector>

#include "bench/LoopbackSocket.h"

namespace net = qrg::net;

CLoopbackEcho::CLoopbackEcho()
{
    std::uint16_t port = 0;
    m_listener = ListenOnLoopback(port);
    if (m_listener == net::kNoSocket)
        return;
    m_peer = std::thread([this] { Echo(); });
    m_client = ConnectOnLoopback(port);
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
