#pragma once
// The native SCPI server anchor (qrg-bench-scpi-server) as a child process, and a client that
// queries it as an application would query such an instrument: a plain blocking write of the
// message, then reads until the LF that ends the answer.
#include <cstdint>
#include <string>

#include "bench/ChildProcess.h"
#include "platform/Socket.h"

class CNativeScpiServer {
public:
    CNativeScpiServer();

    // Its port; 0 when it did not start.
    std::uint16_t Port() const;

private:
    CChildProcess m_Process;
};

class CNativeScpiClient {
public:
    explicit CNativeScpiClient(std::uint16_t port);
    ~CNativeScpiClient();
    CNativeScpiClient(const CNativeScpiClient&) = delete;
    CNativeScpiClient& operator=(const CNativeScpiClient&) = delete;

    bool IsConnected() const { return m_socket != qrg::net::kNoSocket; }
    // Sends message and reads one answer up to its LF; false when the connection failed.
    bool Query(const std::string& message);

private:
    qrg::net::SocketHandle m_socket = qrg::net::kNoSocket;
};
