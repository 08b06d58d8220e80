#include "bench/NativeScpi.h"

#include <cstdlib>
#include <cstring>

#include "bench/LoopbackSocket.h"

CNativeScpiServer::CNativeScpiServer() : m_Process("qrg-bench-scpi-server", {}) {}

std::uint16_t CNativeScpiServer::Port() const
{
    return static_cast<std::uint16_t>(std::strtoul(m_Process.FirstLine().c_str(), nullptr, 10));
}

CNativeScpiClient::CNativeScpiClient(std::uint16_t port)
{
    if (port != 0)
        m_socket = ConnectOnLoopback(port);
}

CNativeScpiClient::~CNativeScpiClient()
{
    if (m_socket != qrg::net::kNoSocket)
        qrg::net::CloseSocket(m_socket);
}

bool CNativeScpiClient::Query(const std::string& message)
{
    if (!SendAll(m_socket, message.data(), message.size()))
        return false;
    // The answer is one short line: it ends the last segment read.
    char buffer[256];
    for (;;) {
        const std::ptrdiff_t got = qrg::net::ReceiveBytes(m_socket, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        if (std::memchr(buffer, '\n', static_cast<std::size_t>(got)) != nullptr)
            return true;
    }
}
