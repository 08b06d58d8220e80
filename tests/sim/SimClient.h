#pragma once
// A plain TCP client for the simulator tests: it sends packet bytes built with the packet
// classes and reads answers with a time limit, like an instrument link would.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Socket.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "sim/SimServer.h"

namespace simtest {

// Generous: only a broken simulator ever waits this long (every wait ends when its bytes are
// there), and under wine on a busy machine a healthy one can take seconds.
constexpr int kAnswerMs = 30000;

class SimClient {
public:
    explicit SimClient(std::uint16_t port)
    {
        m_fd = qrg::net::OpenSocket(AF_INET, SOCK_STREAM, 0, false);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        m_bConnected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~SimClient() { qrg::net::CloseSocket(m_fd); }
    SimClient(const SimClient&) = delete;
    SimClient& operator=(const SimClient&) = delete;

    bool Connected() const { return m_bConnected; }

    bool SendBytes(const std::vector<std::uint8_t>& bytes)
    {
        return qrg::net::SendBytes(m_fd, bytes.data(), bytes.size()) == static_cast<std::ptrdiff_t>(bytes.size());
    }
    bool Send(const CDataBlock& packet)
    {
        return SendBytes({packet.GetBuffer(), packet.GetBuffer() + packet.GetSize()});
    }

    // Up to count bytes, as many as arrive within timeoutMs; fewer when the peer closes.
    std::vector<std::uint8_t> ReadBytes(std::size_t count, int timeoutMs)
    {
        std::vector<std::uint8_t> bytes;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (bytes.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || qrg::net::PollSocket(m_fd, POLLIN, static_cast<int>(left.count())) <= 0)
                break;
            std::uint8_t chunk[4096];
            const std::ptrdiff_t got = qrg::net::ReceiveBytes(m_fd, chunk, std::min(sizeof chunk, count - bytes.size()));
            if (got <= 0) {
                m_bClosed = true;
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        return bytes;
    }

    // One whole answer packet, or nullptr when none arrives in time.
    std::unique_ptr<CDevCommand> ReadPacket(int timeoutMs = kAnswerMs)
    {
        std::vector<std::uint8_t> bytes = ReadBytes(kPacketHeaderSize, timeoutMs);
        if (bytes.size() < kPacketHeaderSize)
            return nullptr;
        const PacketHeader header = DecodeHeader(bytes.data(), bytes.size());
        const std::vector<std::uint8_t> data = ReadBytes(header.dataLength, timeoutMs);
        if (data.size() < header.dataLength)
            return nullptr;
        bytes.insert(bytes.end(), data.begin(), data.end());
        auto packet = std::make_unique<CDevCommand>(QX_TEST);
        packet->Assign(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        return packet;
    }

    std::unique_ptr<CDevCommand> Exchange(const CDataBlock& request, int timeoutMs = kAnswerMs)
    {
        return Send(request) ? ReadPacket(timeoutMs) : nullptr;
    }

    // True when the peer closes the connection within timeoutMs.
    bool SeesClose(int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!m_bClosed && std::chrono::steady_clock::now() < end)
            ReadBytes(65536, 20);
        return m_bClosed;
    }

private:
    qrg::net::SocketHandle m_fd = qrg::net::kNoSocket;
    bool m_bConnected = false;
    bool m_bClosed = false;
};

// A parameter packet with the given values.
inline CDevParameter Param(std::uint16_t type, std::uint16_t code, std::uint8_t size, std::uint8_t scale,
                           std::initializer_list<double> values)
{
    CDevParameter packet(code, static_cast<std::uint16_t>(values.size()), size, scale, type);
    packet.SetValues(values);
    return packet;
}

inline std::vector<double> Values(const CDevCommand& packet, std::size_t count)
{
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(packet.GetValue(i));
    return values;
}

// A simulator running in-process for the length of one test.
class SimTest : public ::testing::Test {
protected:
    void Start(qxsim::SimOptions options = {})
    {
        m_pServer = std::make_unique<qxsim::CSimServer>(std::move(options));
        ASSERT_EQ(m_pServer->Start(), "");
    }
    qxsim::CSimServer& Server() { return *m_pServer; }
    std::unique_ptr<SimClient> Connect()
    {
        auto client = std::make_unique<SimClient>(m_pServer->Port());
        EXPECT_TRUE(client->Connected());
        return client;
    }

    std::unique_ptr<qxsim::CSimServer> m_pServer;
};

}  // namespace simtest
