#pragma once
// A bare TCP round trip over loopback to a peer that sends every byte straight back: the
// physical floor under any exchange through the library on this machine. The peer is a thread
// of this process; both ends set TCP_NODELAY, as the instrument VISA layer does.
#include <string>
#include <thread>

#include "platform/Socket.h"

class CLoopbackEcho {
public:
    CLoopbackEcho();
    ~CLoopbackEcho();
    CLoopbackEcho(const CLoopbackEcho&) = delete;
    CLoopbackEcho& operator=(const CLoopbackEcho&) = delete;

    bool IsConnected() const { return m_client != qrg::net::kNoSocket; }
    // Sends message and reads it back whole; false when the connection failed.
    bool RoundTrip(const std::string& message);

private:
    void Echo();

    qrg::net::SocketHandle m_listener = qrg::net::kNoSocket;
    qrg::net::SocketHandle m_client = qrg::net::kNoSocket;
    std::thread m_peer;
};
