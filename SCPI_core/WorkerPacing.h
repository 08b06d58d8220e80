#pragma once
// How a session's worker paces itself between the passes of its loop (one program message per
// pass). Paced, the default: a 1 ms pause after every pass, so that a flood of input cannot take
// a whole core. Fast: no pause after a pass that did work, and after a pass that found nothing
// to do a wait of at most 1 ms on the worker's events, which new work ends at once. After a
// message the fast worker first watches for the next one for a few microseconds without
// sleeping, while a processor is free for it: a program that asks one question after another
// then hands its next message to a worker that is awake, which saves a thread switch each way.
//
// Neither setting may spin longer than that watch. A wait on the events returns at once when the session's time-out is
// 0 (the loop's own wait only polls then) and when data waits on a session that is not open (its
// event stays set); in both cases the fast setting sleeps as the paced one does.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "include/qrgvisa.h"

// What one pass of the worker loop did.
enum class WorkerPass {
    kExecuted,  // executed a program message from the input queue, or a request beside them
    kServed,    // served an open, close or stop request, or dropped what a close left queued
    kIdle,      // found nothing to do: the wait timed out, or no message was there after all
    kBlocked,   // data waits, but the session is not open
};

enum class WorkerPause {
    kNone,
    kSleep,         // kWorkerPauseMs, whatever happens meanwhile
    kWaitOnEvents,  // at most kWorkerPauseMs, ended by any of the worker's events
    kWatch,         // looks for new input for at most kWorkerWatch without sleeping
};

constexpr std::uint32_t kWorkerPauseMs = 1;
constexpr std::chrono::microseconds kWorkerWatch{20};

// The pause after a pass. Once a close is requested, the messages still queued run without a
// pause in either setting, so that as many as possible reach the instrument within the close's
// bound.
WorkerPause PauseAfter(ViUInt16 pacing, WorkerPass pass, bool closeRequested, std::uint32_t timeoutMs);

// What a worker has done since it started, for tests and diagnostics: passes of its loop and
// the pauses that followed them, by kind.
struct WorkerCounts {
    std::uint64_t passes = 0;
    std::uint64_t sleeps = 0;
    std::uint64_t waits = 0;
};

class CWorkerCounters {
public:
    void CountPass() { m_passes.fetch_add(1, std::memory_order_relaxed); }
    void CountPause(WorkerPause pause);
    WorkerCounts Snapshot() const;

private:
    std::atomic<std::uint64_t> m_passes{0};
    std::atomic<std::uint64_t> m_sleeps{0};
    std::atomic<std::uint64_t> m_waits{0};
};
