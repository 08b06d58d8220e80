#include "platform/Tick.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Event.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace qrg {

namespace {

std::uint32_t SteadyTick()
{
#if defined(_WIN32)
    return ::GetTickCount();
#else
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
#endif
}

std::atomic<TickSource> g_tickSource{&SteadyTick};

}  // namespace

std::uint32_t TickCount()
{
    return g_tickSource.load(std::memory_order_acquire)();
}

TickSource SetTickSource(TickSource source)
{
    return g_tickSource.exchange(source != nullptr ? source : &SteadyTick, std::memory_order_acq_rel);
}

std::uint32_t TimeLeft(std::uint32_t start, std::uint32_t limitMs)
{
    if (limitMs == kInfinite) {
        return kInfinite;
    }
    const std::uint32_t elapsed = TickCount() - start;
    return elapsed < limitMs ? limitMs - elapsed : 0;
}

void SleepMs(std::uint32_t milliseconds)
{
#if defined(_WIN32)
    ::Sleep(milliseconds);
#else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
#endif
}

}  // namespace qrg
