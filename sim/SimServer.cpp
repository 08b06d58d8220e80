#include "sim/SimServer.h"

#include <algorithm>
#include <cstring>

#include "sim/Connection.h"

namespace qxsim {
namespace {

namespace net = qrg::net;

constexpr int kAcceptSliceMs = 50;

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(net::LastError()); }

}  // namespace

CSimServer::CSimServer(SimOptions options)
    : m_Options(std::move(options)),
      m_Panel(m_Options.personality.rfButton, m_Options.personality.locked),
      m_Log(m_Options.recordLimit, m_Options.trace)
{
    for (const FaultRule& rule : m_Options.faults)
        m_Faults.Add(rule);
    m_pShared = std::make_unique<ServerShared>(ServerShared{m_Options.personality, m_Panel, m_Faults, m_Log, m_bStop});
}

CSimServer::~CSimServer() { Stop(); }

std::string CSimServer::Start()
{
    if (m_nListen != net::kNoSocket)
        return "already started";
    if (const std::string impossible = CheckPersonality(m_Options.personality); !impossible.empty())
        return impossible;
    if (!net::StartSockets())
        return "the socket library cannot be started";
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_Options.port);
    if (::inet_pton(AF_INET, m_Options.address.c_str(), &address.sin_addr) != 1)
        return "not an IPv4 address: " + m_Options.address;
    const net::SocketHandle fd = net::OpenSocket(AF_INET, SOCK_STREAM, 0, false);
    if (fd == net::kNoSocket)
        return SystemError("socket");
    net::AllowAddressReuse(fd);
    net::SockLen length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const std::string error = SystemError("listen on " + m_Options.address + ":" + std::to_string(m_Options.port));
        net::CloseSocket(fd);
        return error;
    }
    m_nListen = fd;
    m_nPort = ntohs(address.sin_port);
    m_bStop = false;
    m_Acceptor = std::thread([this] { Accept(); });
    return {};
}

void CSimServer::Stop()
{
    m_bStop = true;
    if (m_nListen != net::kNoSocket)
        net::ShutdownSocket(m_nListen);  // wakes the acceptor at once
    if (m_Acceptor.joinable())
        m_Acceptor.join();
    Reap(true);
    if (m_nListen != net::kNoSocket) {
        net::CloseSocket(m_nListen);
        m_nListen = net::kNoSocket;
    }
}

std::string CSimServer::ResourceName() const
{
    return "TCPIP0::" + m_Options.address + "::" + std::to_string(m_nPort) + "::SOCKET";
}

std::size_t CSimServer::ConnectionCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<std::size_t>(std::count_if(m_Connections.begin(), m_Connections.end(),
                                                  [](const auto& connection) { return !connection->Finished(); }));
}

void CSimServer::Accept()
{
    while (!m_bStop) {
        Reap(false);
        if (net::PollSocket(m_nListen, POLLIN, kAcceptSliceMs) <= 0)
            continue;
        const net::SocketHandle fd = net::AcceptSocket(m_nListen);
        if (fd == net::kNoSocket)
            continue;
        // Answers leave at once rather than waiting to be merged with later writes.
        net::SetIntOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
        const unsigned id = m_nNextId++;
        if (ConnectionCount() >= m_Options.maxConnections) {
            m_Log.AddEvent(id, "turned away: already " + std::to_string(m_Options.maxConnections) + " connections");
            net::CloseSocket(fd);
            continue;
        }
        std::lock_guard<std::mutex> hold(m_lock);
        m_Connections.push_back(std::make_unique<CConnection>(fd, id, *m_pShared));
    }
}

// Destroys finished connections (all of them when all is set, after waking them).
void CSimServer::Reap(bool all)
{
    std::vector<std::unique_ptr<CConnection>> done;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        for (auto& connection : m_Connections) {
            if (all)
                connection->Interrupt();
            if (all || connection->Finished())
                done.push_back(std::move(connection));
        }
        m_Connections.erase(std::remove(m_Connections.begin(), m_Connections.end(), nullptr), m_Connections.end());
    }
    done.clear();  // joins, outside the lock
}

}  // namespace qxsim
