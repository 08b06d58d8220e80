#pragma once
// One client connection: its own instrument session and thread. The thread reads requests,
// answers each in one send, applies the faults in force and records every exchange. All its
// waits are short slices, so it notices a stop request within a few tens of milliseconds.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Socket.h"
#include "scpi_gen/Driver/PacketTypes/DevCommand.h"
#include "sim/ExchangeLog.h"
#include "sim/Faults.h"
#include "sim/FrontPanel.h"
#include "sim/InstrumentSession.h"
#include "sim/Personality.h"

namespace qxsim {

// What every connection of a server shares.
struct ServerShared {
    const SimPersonality& personality;
    CFrontPanel& panel;
    CFaultPlan& faults;
    CExchangeLog& log;
    const std::atomic<bool>& stop;
};

class CConnection {
public:
    // Takes ownership of the connected socket fd and starts serving it.
    CConnection(qrg::net::SocketHandle fd, unsigned id, ServerShared& shared);
    ~CConnection();  // joins the thread and closes the socket
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // Wakes the thread out of any wait on the socket; it ends soon after.
    void Interrupt();
    bool Finished() const { return m_bFinished; }

private:
    enum class Wake { kTimeout, kInput, kStop };

    void Run();
    // Serves one complete request; false when the connection is to be dropped.
    bool Serve(std::vector<std::uint8_t> request);
    // Runs one round; nullptr when it was given up (the client sent more, or a stop).
    std::unique_ptr<CDevCommand> RunRound(std::string& note);
    bool WaitForTrigger(std::string& note);
    // Waits ms, returning early when the client sends something or the server stops.
    Wake WaitOnSocket(double ms);
    // Waits ms; false when the server stopped meanwhile.
    bool Sleep(std::uint32_t ms);
    bool SendAll(const std::vector<std::uint8_t>& bytes);

    const qrg::net::SocketHandle m_fd;
    const unsigned m_nId;
    ServerShared& m_Shared;
    CInstrumentSession m_Session;
    std::atomic<bool> m_bFinished{false};
    std::thread m_Thread;
};

}  // namespace qxsim
