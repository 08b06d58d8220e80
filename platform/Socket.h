#pragma once
// The few TCP socket calls the instrument VISA layer, the simulator and their tests make, the same
// over POSIX sockets and over Winsock. Header-only, so that the VISA layer's DLL needs nothing
// else of ours. Errors are reported as errno values on both systems (Winsock codes are mapped),
// so the callers classify them in one way.
#include <cerrno>
#include <climits>
#include <cstddef>

#if defined(_WIN32)
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace qrg::net {

#if defined(_WIN32)
using SocketHandle = SOCKET;
constexpr SocketHandle kNoSocket = INVALID_SOCKET;
using SockLen = int;
#else
using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;
using SockLen = socklen_t;
#endif

// The error of the last failed socket call of this thread, as an errno value.
inline int LastError()
{
#if defined(_WIN32)
    switch (::WSAGetLastError()) {
    case WSAEINTR: return EINTR;
    case WSAEWOULDBLOCK: return EWOULDBLOCK;
    case WSAEINPROGRESS: return EINPROGRESS;
    case WSAEALREADY: return EALREADY;
    case WSAEMFILE: return EMFILE;
    case WSAENOBUFS: return ENOBUFS;
    case WSA_NOT_ENOUGH_MEMORY: return ENOMEM;
    case WSAECONNRESET: return ECONNRESET;
    case WSAECONNABORTED: return ECONNABORTED;
    case WSAECONNREFUSED: return ECONNREFUSED;
    case WSAENOTCONN: return ENOTCONN;
    case WSAESHUTDOWN: return EPIPE;  // a send after our own shutdown
    case WSAETIMEDOUT: return ETIMEDOUT;
    case WSAEHOSTUNREACH: return EHOSTUNREACH;
    case WSAENETUNREACH: return ENETUNREACH;
    case WSAENETDOWN: return ENETDOWN;
    case WSAENETRESET: return ENETRESET;
    default: return EIO;
    }
#else
    return errno;
#endif
}

inline bool IsWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// A non-blocking connect that goes on in the background (an interrupted one does too).
inline bool IsConnectPending(int error) { return error == EINPROGRESS || error == EINTR || error == EWOULDBLOCK; }

// Winsock is started once per process (and module) before the first socket; POSIX needs nothing.
inline bool StartSockets()
{
#if defined(_WIN32)
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
#else
    return true;
#endif
}

// A socket that no child process inherits; non-blocking when asked.
inline SocketHandle OpenSocket(int family, int type, int protocol, bool nonBlocking)
{
#if defined(_WIN32)
    if (!StartSockets()) {
        return kNoSocket;
    }
    const SocketHandle s = ::WSASocketW(family, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    u_long on = 1;
    if (s != kNoSocket && nonBlocking && ::ioctlsocket(s, FIONBIO, &on) != 0) {
        ::closesocket(s);
        return kNoSocket;
    }
    return s;
#else
    return ::socket(family, type | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), protocol);
#endif
}

// The next connection of a listening socket (blocking like the listener), or kNoSocket.
inline SocketHandle AcceptSocket(SocketHandle listener)
{
#if defined(_WIN32)
    return ::accept(listener, nullptr, nullptr);
#else
    return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
#endif
}

inline void CloseSocket(SocketHandle s)
{
#if defined(_WIN32)
    ::closesocket(s);
#else
    ::close(s);
#endif
}

// Ends both directions: wakes every thread waiting on the socket and shows the peer the end.
inline void ShutdownSocket(SocketHandle s)
{
#if defined(_WIN32)
    ::shutdown(s, SD_BOTH);
#else
    ::shutdown(s, SHUT_RDWR);
#endif
}

inline bool SetIntOption(SocketHandle s, int level, int name, int value)
{
    return ::setsockopt(s, level, name, reinterpret_cast<const char*>(&value), sizeof value) == 0;
}

inline bool GetIntOption(SocketHandle s, int level, int name, int& value)
{
    SockLen size = sizeof value;
    return ::getsockopt(s, level, name, reinterpret_cast<char*>(&value), &size) == 0;
}

// Lets a restarted listener bind its port again at once. Windows allows that by default, and
// its SO_REUSEADDR would let another program take over a port in use, so it is left alone.
inline void AllowAddressReuse(SocketHandle s)
{
#if defined(_WIN32)
    (void)s;
#else
    SetIntOption(s, SOL_SOCKET, SO_REUSEADDR, 1);
#endif
}

// poll() on one socket: 1 when ready (revents tells how), 0 on time-out, -1 on failure.
inline int PollSocket(SocketHandle s, short events, int milliseconds, short* revents = nullptr)
{
    pollfd entry{};
    entry.fd = s;
    entry.events = events;
#if defined(_WIN32)
    const int ready = ::WSAPoll(&entry, 1, milliseconds);
#else
    const int ready = ::poll(&entry, 1, milliseconds);
#endif
    if (revents != nullptr) {
        *revents = entry.revents;
    }
    return ready;
}

// recv / send of at most INT_MAX bytes; a send never raises SIGPIPE.
inline std::ptrdiff_t ReceiveBytes(SocketHandle s, void* buf, std::size_t count)
{
#if defined(_WIN32)
    return ::recv(s, static_cast<char*>(buf), static_cast<int>(count > INT_MAX ? INT_MAX : count), 0);
#else
    return ::recv(s, buf, count, 0);
#endif
}

inline std::ptrdiff_t SendBytes(SocketHandle s, const void* buf, std::size_t count)
{
#if defined(_WIN32)
    return ::send(s, static_cast<const char*>(buf), static_cast<int>(count > INT_MAX ? INT_MAX : count), 0);
#else
    return ::send(s, buf, count, MSG_NOSIGNAL);
#endif
}

// Bytes received and not yet read (0 when that cannot be told).
inline std::size_t PendingBytes(SocketHandle s)
{
#if defined(_WIN32)
    u_long pending = 0;
    return ::ioctlsocket(s, FIONREAD, &pending) == 0 ? pending : 0;
#else
    int pending = 0;
    return ::ioctl(s, FIONREAD, &pending) == 0 && pending > 0 ? static_cast<std::size_t>(pending) : 0;
#endif
}

}  // namespace qrg::net
