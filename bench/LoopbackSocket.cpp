#include "bench/LoopbackSocket.h"

namespace net = qrg::net;

namespace {

sockaddr_in LoopbackAddress(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

}  // namespace

net::SocketHandle ListenOnLoopback(std::uint16_t& port)
{
    const net::SocketHandle listener = net::OpenSocket(AF_INET, SOCK_STREAM, 0, false);
    sockaddr_in address = LoopbackAddress(0);
    net::SockLen size = sizeof address;
    if (listener == net::kNoSocket || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::listen(listener, SOMAXCONN) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (listener != net::kNoSocket)
            net::CloseSocket(listener);
        return net::kNoSocket;
    }
    port = ntohs(address.sin_port);
    return listener;
}

net::SocketHandle ConnectOnLoopback(std::uint16_t port)
{
    const net::SocketHandle client = net::OpenSocket(AF_INET, SOCK_STREAM, 0, false);
    if (client == net::kNoSocket)
        return client;
    const sockaddr_in address = LoopbackAddress(port);
    if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        net::CloseSocket(client);
        return net::kNoSocket;
    }
    net::SetIntOption(client, IPPROTO_TCP, TCP_NODELAY, 1);
    return client;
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
