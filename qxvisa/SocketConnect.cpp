#include "qxvisa/SocketConnect.h"

#include <cerrno>
#include <memory>
#include <string>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "qxvisa/Deadline.h"

namespace qxvisa {

namespace {

struct AddrInfoDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};
using AddrInfoList = std::unique_ptr<addrinfo, AddrInfoDeleter>;

bool HasPendingError(int fd)
{
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0;
}

// One address: VI_SUCCESS with fd connected, or a failure with nothing left open.
ViStatus ConnectTo(const addrinfo& address, const CDeadline& deadline, int& fd)
{
    const int s = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (s < 0) {
        return errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM ? VI_ERROR_ALLOC
                                                                                         : VI_ERROR_RSRC_NFOUND;
    }
    // Nagle's algorithm with the peer's delayed acknowledgement would hold back a request that
    // leaves in pieces by up to 40 ms.
    const int on = 1;
    bool connected = ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
    if (connected && ::connect(s, address.ai_addr, address.ai_addrlen) != 0) {
        // An interrupted connect goes on in the background, like one in progress.
        connected = (errno == EINPROGRESS || errno == EINTR) && WaitFor(s, POLLOUT, deadline) == WaitResult::Ready &&
                    !HasPendingError(s);
    }
    if (!connected) {
        ::close(s);
        return VI_ERROR_RSRC_NFOUND;
    }
    fd = s;
    return VI_SUCCESS;
}

}  // namespace

ViStatus ConnectSocket(const SocketResource& resource, std::uint32_t limitMs, int& fd)
{
    const CDeadline deadline(limitMs);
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
