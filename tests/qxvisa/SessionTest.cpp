// Opening and closing sessions: resource names, unreachable peers, handles, and sessions used
// from several threads at once.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/qxvisa/SessionFixture.h"

using namespace qxvisa_test;

namespace {

using Clock = std::chrono::steady_clock;

struct Manager {
    Manager() { EXPECT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS); }
    ~Manager() { viClose(rm); }
    ViStatus Open(const std::string& name, ViSession& vi, ViUInt32 timeout = 1000) const
    {
        return viOpen(rm, name.c_str(), VI_NO_LOCK, timeout, &vi);
    }
    ViSession rm = 0;
};

using Sessions = SessionFixture;

}  // namespace

TEST(ResourceNames, MalformedOrOtherClassesAreRejectedWithoutConnecting)
{
    const Manager manager;
    const char* const names[] = {
        "",
        "TCPIP0::127.0.0.1::5025::INSTR",
        "TCPIP0::127.0.0.1::INSTR",
        "TCPIP0::127.0.0.1::SOCKET",
        "TCPIP0::127.0.0.1::5025::SOCKET::QRG",
        "TCPIP0::127.0.0.1::5025::SOCKET ",
        " TCPIP0::127.0.0.1::5025::SOCKET",
        "TCPIP0::127.0.0.1::5025::SOCKETS",
        "TCPIPX::127.0.0.1::5025::SOCKET",
        "TCPIP0:127.0.0.1::5025::SOCKET",
        "TCPIP0::::5025::SOCKET",
        "TCPIP0::host name::5025::SOCKET",
        "TCPIP0::[::1::5025::SOCKET",
        "TCPIP0::[]::5025::SOCKET",
        "TCPIP0::127.0.0.1::0::SOCKET",
        "TCPIP0::127.0.0.1::65536::SOCKET",
        "TCPIP0::127.0.0.1::123456::SOCKET",
        "TCPIP0::127.0.0.1::-1::SOCKET",
        "TCPIP0::127.0.0.1::50a5::SOCKET",
        "TCPIP0::127.0.0.1::::SOCKET",
        "ASRL3::INSTR",
        "GPIB0::5::INSTR",
    };
    for (const char* name : names) {
        ViSession vi = 0;
        EXPECT_EQ(manager.Open(name, vi), VI_ERROR_INV_RSRC_NAME) << '"' << name << '"';
    }
    ViSession vi = 0;
    EXPECT_EQ(viOpen(manager.rm, nullptr, VI_NO_LOCK, 1000, &vi), VI_ERROR_INV_RSRC_NAME);
}

TEST(ResourceNames, KeywordsInAnyCaseAndHostNames)
{
    CLoopbackListener listener;
    const Manager manager;
    const std::string port = std::to_string(listener.Port());
    for (const std::string& name : {"tcpip::127.0.0.1::" + port + "::socket", "TcpIp12::localhost::" + port + "::Socket"}) {
        ViSession vi = 0;
        EXPECT_EQ(manager.Open(name, vi), VI_SUCCESS) << name;
        EXPECT_TRUE(listener.Accept().IsOpen()) << name;
        EXPECT_EQ(viClose(vi), VI_SUCCESS);
    }
    // A bracketed IPv6 address is a valid name; nothing listens there, so it is not found.
    ViSession vi = 0;
    EXPECT_EQ(manager.Open("TCPIP0::[::1]::" + port + "::SOCKET", vi), VI_ERROR_RSRC_NFOUND);
}

TEST(Connecting, RefusedOrUnansweredPeersAreNotFound)
{
    std::string refused;
    {
        const CLoopbackListener closedAgain;
        refused = closedAgain.Resource();
    }
    const Manager manager;
    ViSession vi = 0;
    EXPECT_EQ(manager.Open(refused, vi), VI_ERROR_RSRC_NFOUND);

    // A documentation-only address: either no route at all or no answer within the open timeout.
    const auto start = Clock::now();
    EXPECT_EQ(manager.Open("TCPIP0::192.0.2.1::5025::SOCKET", vi, 30), VI_ERROR_RSRC_NFOUND);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kFaultLimitMs));
}

TEST_F(Sessions, HandlesOfTheWrongKindOrClosedAreInvalid)
{
    ViSession other = 0;
    EXPECT_EQ(viOpen(vi, listener.Resource().c_str(), VI_NO_LOCK, 1000, &other), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viOpen(0, listener.Resource().c_str(), VI_NO_LOCK, 1000, &other), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viOpen(rm, listener.Resource().c_str(), VI_NO_LOCK, 1000, nullptr), VI_ERROR_USER_BUF);
    EXPECT_EQ(viOpenDefaultRM(nullptr), VI_ERROR_USER_BUF);
    ViUInt32 count = 0;
    EXPECT_EQ(viRead(vi, nullptr, 4, &count), VI_ERROR_USER_BUF);
    EXPECT_EQ(viWrite(vi, nullptr, 4, &count), VI_ERROR_USER_BUF);

    const ViSession closed = vi;
    ASSERT_EQ(viClose(closed), VI_SUCCESS);
    for (const ViSession handle : {closed, ViSession{0}, ViSession{0xFFFFFFF0u}, rm}) {
        ViByte buf[4] = {};
        ViUInt32 timeout = 0;
        EXPECT_EQ(viRead(handle, buf, 4, &count), VI_ERROR_INV_OBJECT) << handle;
        EXPECT_EQ(viWrite(handle, buf, 4, &count), VI_ERROR_INV_OBJECT) << handle;
        EXPECT_EQ(viClear(handle), VI_ERROR_INV_OBJECT) << handle;
        if (handle != rm) {
            EXPECT_EQ(viGetAttribute(handle, VI_ATTR_TMO_VALUE, &timeout), VI_ERROR_INV_OBJECT) << handle;
            EXPECT_EQ(viSetAttribute(handle, VI_ATTR_TMO_VALUE, 5), VI_ERROR_INV_OBJECT) << handle;
            EXPECT_EQ(viClose(handle), VI_ERROR_INV_OBJECT) << handle;
        }
    }
    EXPECT_EQ(peer.Receive(1), "");  // the peer saw the connection end
}

TEST_F(Sessions, ClosingTheManagerClosesItsSessions)
{
    ViSession second = 0;
    ASSERT_EQ(viOpen(rm, listener.Resource().c_str(), VI_NO_LOCK, 1000, &second), VI_SUCCESS);
    CPeer secondPeer = listener.Accept();
    Manager otherManager;
    ViSession unrelated = 0;
    ASSERT_EQ(otherManager.Open(listener.Resource(), unrelated), VI_SUCCESS);
    CPeer unrelatedPeer = listener.Accept();

    ASSERT_EQ(viClose(rm), VI_SUCCESS);
    EXPECT_EQ(viClear(vi), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClear(second), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(secondPeer.Receive(1), "");
    EXPECT_EQ(viClear(unrelated), VI_SUCCESS);
    ViSession late = 0;
    EXPECT_EQ(viOpen(rm, listener.Resource().c_str(), VI_NO_LOCK, 1000, &late), VI_ERROR_INV_OBJECT);
}

TEST_F(Sessions, CloseEndsAReadInProgress)
{
    SetTimeout(static_cast<ViUInt32>(kFaultLimitMs));
    ViStatus status = VI_SUCCESS;
    Clock::duration waited{};
    std::thread reader([&] {
        const auto start = Clock::now();
        std::string got;
        status = Read(16, got);
        waited = Clock::now() - start;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // most likely inside the read by now
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
    reader.join();
    EXPECT_TRUE(status == VI_ERROR_ABORT || status == VI_ERROR_INV_OBJECT) << std::hex << status;
    EXPECT_LT(waited, std::chrono::milliseconds(kFaultLimitMs / 2));
}

TEST_F(Sessions, WritesFromSeveralThreadsNeverInterleave)
{
    constexpr int kThreads = 3;
    constexpr int kWrites = 50;
    constexpr std::size_t kBlock = 3000;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([this, t] {
            for (int i = 0; i < kWrites; ++i) {
                EXPECT_EQ(Write(std::string(kBlock, static_cast<char>('a' + t * kWrites + i))), VI_SUCCESS);
            }
        });
    }
    const std::string received = peer.Receive(kThreads * kWrites * kBlock);
    for (auto& writer : writers) {
        writer.join();
    }
    ASSERT_EQ(received.size(), kThreads * kWrites * kBlock);
    for (std::size_t block = 0; block < received.size(); block += kBlock) {
        EXPECT_EQ(received.substr(block, kBlock), std::string(kBlock, received[block])) << "block at " << block;
    }
}

TEST(Concurrency, IndependentSessionsEchoInParallel)
{
    constexpr int kSessions = 4;
    constexpr int kRounds = 100;
    CLoopbackListener listener;
    const Manager manager;
    std::vector<ViSession> sessions(kSessions);
    std::vector<CPeer> peers;
    for (ViSession& vi : sessions) {
        ASSERT_EQ(manager.Open(listener.Resource(), vi), VI_SUCCESS);
        peers.push_back(listener.Accept());
        ASSERT_TRUE(peers.back().IsOpen());
    }
    std::vector<std::thread> threads;
    for (int s = 0; s < kSessions; ++s) {
        threads.emplace_back([&peers, s] {
            for (int round = 0; round < kRounds; ++round) {
                peers[s].Send(peers[s].Receive(24));
            }
        });
        threads.emplace_back([&sessions, s] {
            for (int round = 0; round < kRounds; ++round) {
                char request[25];
                std::snprintf(request, sizeof request, "session %02d round %07d", s, round);
                ViUInt32 count = 0;
                EXPECT_EQ(viWrite(sessions[s], reinterpret_cast<ViConstBuf>(request), 24, &count), VI_SUCCESS);
                ViByte reply[24] = {};
                EXPECT_EQ(viRead(sessions[s], reply, 24, &count), VI_SUCCESS_MAX_CNT);
                EXPECT_EQ(std::string(reinterpret_cast<char*>(reply), count), std::string(request, 24));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
}
