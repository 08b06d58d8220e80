#pragma once
// A point in time a bounded call must not pass, and the poll() wait that respects it.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/Socket.h"

namespace qxvisa {

class CDeadline {
public:
    explicit CDeadline(std::uint32_t milliseconds);

    // Milliseconds left, rounded up so that a wait never ends just short of the deadline.
    int RemainingMs() const;

private:
    std::chrono::steady_clock::time_point m_end;
};

enum class WaitResult { Ready, TimedOut, Failed };

// Waits until fd shows one of events (or an error or hang-up, which the next call on fd reports),
// at most until the deadline; an interrupted wait resumes. A wait that closed (when given) can cut
// short ends as Ready once it is set; the caller's next look at the flag or the socket tells.
WaitResult WaitFor(qrg::net::SocketHandle fd, short events, const CDeadline& deadline,
                   const std::atomic<bool>* closed = nullptr);

}  // namespace qxvisa
