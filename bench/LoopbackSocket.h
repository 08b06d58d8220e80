#pragma once
// Plain blocking TCP over loopback, as a native client and server would use it: a listener on a
// port the system picks, a client connected to it, both with TCP_NODELAY as the instrument VISA
// layer sets it, and a send that does not return before every byte is out.
#include <cstddef>
#include <cstdint>

#include "platform/Socket.h"

// A listener on 127.0.0.1 at a port the system picks (its number in port); kNoSocket on failure.
qrg::net::SocketHandle ListenOnLoopback(std::uint16_t& port);

// A client connected to 127.0.0.1:port, TCP_NODELAY set; kNoSocket on failure.
qrg::net::SocketHandle ConnectOnLoopback(std::uint16_t port);

// Sends every byte; false when the connection failed.
bool SendAll(qrg::net::SocketHandle s, const char* bytes, std::size_t count);
