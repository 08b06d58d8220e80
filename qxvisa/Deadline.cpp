#include "qxvisa/Deadline.h"

#include <cerrno>
#include <climits>

#include <poll.h>

namespace qxvisa {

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

WaitResult WaitFor(int fd, short events, const CDeadline& deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, deadline.RemainingMs());
        if (ready > 0) {
            return WaitResult::Ready;
        }
        if (ready == 0) {
            return WaitResult::TimedOut;
        }
        if (errno != EINTR) {
            return WaitResult::Failed;
        }
    }
}

}  // namespace qxvisa
