#pragma once
// A thread's stop request as the link sees it: read again at every wait slice, so that a stop
// requested while a reply is awaited ends the wait within one slice. A request that a deadline
// will raise also tells when, so that waits end by then rather than a slice later.
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

class StopFlag {
public:
    static constexpr std::uint32_t kNotDue = 0xFFFFFFFFu;  // no deadline known

    StopFlag() = default;  // never set
    // The flag must outlive this object.
    explicit StopFlag(const std::atomic<bool>& flag) : m_isSet([&flag] { return flag.load(std::memory_order_acquire); }) {}
    // msUntilSet: milliseconds until a deadline sets the request (0 once it has), or kNotDue.
    explicit StopFlag(std::function<bool()> isSet, std::function<std::uint32_t()> msUntilSet = {})
        : m_isSet(std::move(isSet)), m_msUntilSet(std::move(msUntilSet))
    {
    }

    bool IsSet() const { return m_isSet && m_isSet(); }
    std::uint32_t MsUntilSet() const { return m_msUntilSet ? m_msUntilSet() : kNotDue; }

private:
    std::function<bool()> m_isSet;
    std::function<std::uint32_t()> m_msUntilSet;
};
