#pragma once
// The simulated generator as a TCP server, for the qx-sim program and for tests in-process.
// It listens on one address and port, serves each connection as its own instrument session,
// and can be inspected and disturbed while it runs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Socket.h"
#include "sim/ExchangeLog.h"
#include "sim/Faults.h"
#include "sim/FrontPanel.h"
#include "sim/Personality.h"

namespace qxsim {

class CConnection;
struct ServerShared;

struct SimOptions {
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;  // 0: a free port
    SimPersonality personality;
    std::vector<FaultRule> faults;
    TraceSink trace;                  // gets every record entry as text; must outlive Stop
    unsigned maxConnections = 16;     // further clients are turned away
    std::size_t recordLimit = 100000;  // the oldest entries go beyond this
};

class CSimServer {
public:
    explicit CSimServer(SimOptions options);
    ~CSimServer();  // stops
    CSimServer(const CSimServer&) = delete;
    CSimServer& operator=(const CSimServer&) = delete;

    // Binds, listens and starts serving. Returns an empty text, or why it could not.
    std::string Start();
    // Closes every connection and the listening socket; returns within about 100 ms.
    void Stop();

    std::uint16_t Port() const { return m_nPort; }
    // The VISA resource name of the simulator, e.g. TCPIP0::127.0.0.1::5025::SOCKET.
    std::string ResourceName() const;

    std::vector<ExchangeEntry> Record() const { return m_Log.Snapshot(); }
    void ClearRecord() { m_Log.Clear(); }
    bool WaitForRecord(const std::function<bool(const std::vector<ExchangeEntry>&)>& predicate,
                       std::uint32_t timeoutMs) const
    {
        return m_Log.WaitFor(predicate, timeoutMs);
    }

    void InjectFault(const FaultRule& rule) { m_Faults.Add(rule); }
    void ClearFaults() { m_Faults.Clear(); }

    void SetRfButton(bool on) { m_Panel.SetRfButton(on); }
    bool RfButton() const { return m_Panel.RfButton(); }
    void SetLocked(bool locked) { m_Panel.SetLocked(locked); }
    void FireTrigger() { m_Panel.FireTrigger(); }
    // Waits up to timeoutMs until a round waits for a trigger.
    bool WaitUntilArmed(std::uint32_t timeoutMs) { return m_Panel.WaitUntilArmed(timeoutMs); }

    std::size_t ConnectionCount() const;

private:
    void Accept();
    void Reap(bool all);

    const SimOptions m_Options;
    CFrontPanel m_Panel;
    CFaultPlan m_Faults;
    CExchangeLog m_Log;
    std::atomic<bool> m_bStop{false};
    std::unique_ptr<ServerShared> m_pShared;
    qrg::net::SocketHandle m_nListen = qrg::net::kNoSocket;
    std::uint16_t m_nPort = 0;
    unsigned m_nNextId = 1;
    mutable std::mutex m_lock;  // guards m_Connections
    std::vector<std::unique_ptr<CConnection>> m_Connections;
    std::thread m_Acceptor;
};

}  // namespace qxsim
