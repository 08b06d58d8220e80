#pragma once
// A thread's stop request as the link sees it: read again at every wait slice, so that a stop
// requested while a reply is awaited ends the wait within one slice.
#include <atomic>
#include <functional>
#include <utility>

class StopFlag {
public:
    StopFlag() = default;  // never set
    // The flag must outlive this object.
    explicit StopFlag(const std::atomic<bool>& flag) : m_isSet([&flag] { return flag.load(std::memory_order_acquire); }) {}
    explicit StopFlag(std::function<bool()> isSet) : m_isSet(std::move(isSet)) {}

    bool IsSet() const { return m_isSet && m_isSet(); }

private:
    std::function<bool()> m_isSet;
};
