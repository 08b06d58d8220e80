#include "qxvisa/SocketConnect.h"

#include <memory>
#include <string>

#include "qxvisa/Deadline.h"

namespace qxvisa {

namespace {

namespace net = qrg::net;

struct AddrInfoDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};
using AddrInfoList = std::unique_ptr<addrinfo, AddrInfoDeleter>;

bool HasPendingError(net::SocketHandle fd)
{
    int error = 0;
    return !net::GetIntOption(fd, SOL_SOCKET, SO_ERROR, error) || error != 0;
}

// One address: VI_SUCCESS with fd connected, or a failure with nothing left open.
ViStatus ConnectTo(const addrinfo& address, const CDeadline& deadline, net::SocketHandle& fd)
{
    const net::SocketHandle s = net::OpenSocket(address.ai_family, address.ai_socktype, address.ai_protocol, true);
    if (s == net::kNoSocket) {
        const int error = net::LastError();
        return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM ? VI_ERROR_ALLOC
                                                                                         : VI_ERROR_RSRC_NFOUND;
    }
    // Nagle's algorithm with the peer's delayed acknowledgement would hold back a request that
    // leaves in pieces by up to 40 ms.
    bool connected = net::SetIntOption(s, IPPROTO_TCP, TCP_NODELAY, 1);
    if (connected && ::connect(s, address.ai_addr, static_cast<net::SockLen>(address.ai_addrlen)) != 0) {
        // An interrupted connect goes on in the background, like one in progress.
        connected = net::IsConnectPending(net::LastError()) && WaitFor(s, POLLOUT, deadline) == WaitResult::Ready &&
                    !HasPendingError(s);
    }
    if (!connected) {
        net::CloseSocket(s);
        return VI_ERROR_RSRC_NFOUND;
    }
    fd = s;
    return VI_SUCCESS;
}

}  // namespace

ViStatus ConnectSocket(const SocketResource& resource, std::uint32_t limitMs, net::SocketHandle& fd)
{
    const CDeadline deadline(limitMs);
    if (!net::StartSockets()) {
        return VI_ERROR_SYSTEM_ERROR;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(resource.host.c_str(), std::to_string(resource.port).c_str(), &hints, &found);
    if (lookup != 0) {
        return lookup == EAI_MEMORY ? VI_ERROR_ALLOC : VI_ERROR_RSRC_NFOUND;
    }
    const AddrInfoList addresses(found);
    ViStatus status = VI_ERROR_RSRC_NFOUND;
    for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
        status = ConnectTo(*address, deadline, fd);
        if (status == VI_SUCCESS || deadline.RemainingMs() == 0) {
            break;
        }
    }
    return status;
}

}  // namespace qxvisa
