#pragma once
// The platform tick running twenty times faster than real time, for as long as it lives: the
// link's own limits (5 s for the open handshake, 10 s for an exchange) run out within a second.
// Make it before the session it speeds up and let it go after the session has closed, so that no
// wait sees the tick jump.
#include <chrono>
#include <cstdint>

#include "platform/Tick.h"

class FastClock {
public:
    FastClock() : m_previous(qrg::SetTickSource(&Now)) {}
    ~FastClock() { qrg::SetTickSource(m_previous); }
    FastClock(const FastClock&) = delete;
    FastClock& operator=(const FastClock&) = delete;

    static constexpr std::uint32_t kRate = 20;

private:
    static std::uint32_t Now()
    {
        const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
        return static_cast<std::uint32_t>(real) * kRate;
    }
    qrg::TickSource m_previous;
};
