#include "qxvisa/Deadline.h"

#include <climits>

namespace qxvisa {

namespace {

#if defined(_WIN32)
// Winsock does not wake a poll when another thread shuts the socket down, so a wait that a close
// can cut short looks at the close flag this often.
constexpr int kCloseCheckMs = 20;
#else
// Shutting a socket down wakes every poll on it at once.
constexpr int kCloseCheckMs = INT_MAX;
#endif

}  // namespace

CDeadline::CDeadline(std::uint32_t milliseconds)
    : m_end(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds))
{
}

int CDeadline::RemainingMs() const
{
    const auto left = m_end - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) {
        return 0;
    }
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

WaitResult WaitFor(qrg::net::SocketHandle fd, short events, const CDeadline& deadline, const std::atomic<bool>* closed)
{
    for (;;) {
        const int remaining = deadline.RemainingMs();
        const bool sliced = closed != nullptr && remaining > kCloseCheckMs;
        const int ready = qrg::net::PollSocket(fd, events, sliced ? kCloseCheckMs : remaining);
        if (ready > 0) {
            return WaitResult::Ready;
        }
        if (ready == 0) {
            if (!sliced) {
                return WaitResult::TimedOut;
            }
            if (closed->load()) {
                return WaitResult::Ready;  // the caller finds the session closed
            }
            continue;
        }
        if (qrg::net::LastError() != EINTR) {
            return WaitResult::Failed;
        }
    }
}

}  // namespace qxvisa
