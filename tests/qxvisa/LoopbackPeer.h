#pragma once
// The far end of a real TCP connection on the loopback interface: a listener on a free port and
// the connections it accepts, with bounded helpers that fail the test instead of hanging.
#include <cstdint>
#include <string>

#include "platform/Socket.h"

namespace qxvisa_test {

// Longest a helper waits for something that should happen at once; reached only on a fault.
constexpr int kFaultLimitMs = 5000;

class CPeer {
public:
    explicit CPeer(qrg::net::SocketHandle fd = qrg::net::kNoSocket) : m_fd(fd) {}
    ~CPeer();
    CPeer(CPeer&& other) noexcept;
    CPeer& operator=(CPeer&& other) noexcept;
    CPeer(const CPeer&) = delete;
    CPeer& operator=(const CPeer&) = delete;

    bool IsOpen() const { return m_fd != qrg::net::kNoSocket; }
    void Send(const std::string& bytes);
    // Exactly count bytes; fewer when the connection ends or the fault limit passes.
    std::string Receive(std::size_t count);
    void Close();

private:
    qrg::net::SocketHandle m_fd;
};

class CLoopbackListener {
public:
    CLoopbackListener();  // 127.0.0.1 on a port the system picks
    ~CLoopbackListener();
    CLoopbackListener(const CLoopbackListener&) = delete;
    CLoopbackListener& operator=(const CLoopbackListener&) = delete;

    std::uint16_t Port() const { return m_nPort; }
    std::string Resource() const;  // TCPIP0::127.0.0.1::<port>::SOCKET
    // The next connection; not open if none arrives within the fault limit.
    CPeer Accept();
    void Close();

private:
    qrg::net::SocketHandle m_fd = qrg::net::kNoSocket;
    std::uint16_t m_nPort = 0;
};

}  // namespace qxvisa_test
