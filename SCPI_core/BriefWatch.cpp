#include "SCPI_core/BriefWatch.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// The workers of this process that are not asleep on their events.
std::atomic<int> g_awakeWorkers{0};

bool ProcessorIsFree()
{
    static const unsigned processors = std::thread::hardware_concurrency();
    return static_cast<unsigned>(g_awakeWorkers.load(std::memory_order_relaxed)) * 2 <= std::max(processors, 2u);
}

bool AnySignalled(const qrg::CEvent* const* events, std::size_t count)
{
    return std::any_of(events, events + count, [](const qrg::CEvent* event) { return event->IsSignalled(); });
}

}  // namespace

CAwakeWorker::CAwakeWorker() { g_awakeWorkers.fetch_add(1, std::memory_order_relaxed); }

CAwakeWorker::~CAwakeWorker() { g_awakeWorkers.fetch_sub(1, std::memory_order_relaxed); }

void WatchBriefly(const qrg::CEvent* const* events, std::size_t count, std::chrono::microseconds limit)
{
    if (!ProcessorIsFree()) {
        return;
    }
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!AnySignalled(events, count) && std::chrono::steady_clock::now() < until) {
    }
}
