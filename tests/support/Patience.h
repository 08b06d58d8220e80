#pragma once
// How long the tests wait for what they expect, and the wait for a condition itself.
#include <chrono>
#include <cstdint>
#include <thread>

// How long the tests let anything take that they wait for: a session's start-up, an answer, the
// instrument being armed, a record entry, a worker's pass. Each wait ends as soon as what it
// waits for is there, so this only bounds a hang; it is long because a simulator under wine on a
// busy machine can take seconds for a millisecond's work.
constexpr std::uint32_t kSessionPatienceMs = 30000;

// Waits in real time until condition holds, up to kSessionPatienceMs; says whether it held.
template <typename Condition>
bool Eventually(Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSessionPatienceMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
