#include "SCPI_core/WorkerPacing.h"

WorkerPause PauseAfter(ViUInt16 pacing, WorkerPass pass, bool closeRequested, std::uint32_t timeoutMs)
{
    if (pass == WorkerPass::kExecuted && closeRequested) {
        return WorkerPause::kNone;
    }
    if (pacing != QRG_PACING_FAST) {
        return WorkerPause::kSleep;
    }
    switch (pass) {
    case WorkerPass::kExecuted:
        return WorkerPause::kWatch;
    case WorkerPass::kServed:
        return WorkerPause::kNone;
    case WorkerPass::kIdle:
        return timeoutMs == 0 ? WorkerPause::kSleep : WorkerPause::kWaitOnEvents;
    case WorkerPass::kBlocked:
        break;
    }
    return WorkerPause::kSleep;
}

void CWorkerCounters::CountPause(WorkerPause pause)
{
    if (pause == WorkerPause::kSleep) {
        m_sleeps.fetch_add(1, std::memory_order_relaxed);
    } else if (pause == WorkerPause::kWaitOnEvents) {
        m_waits.fetch_add(1, std::memory_order_relaxed);
    }
}

WorkerCounts CWorkerCounters::Snapshot() const
{
    WorkerCounts counts;
    counts.passes = m_passes.load(std::memory_order_relaxed);
    counts.sleeps = m_sleeps.load(std::memory_order_relaxed);
    counts.waits = m_waits.load(std::memory_order_relaxed);
    return counts;
}
