#pragma once
// A thread of the library that expects its next piece of work within microseconds (a fast
// worker after a message, a program waiting in viRead for a fast session's response) first looks
// for it without sleeping, for a bounded time, while a processor is free for it: falling asleep
// and being woken costs a thread switch each way. A session's worker and the program waiting on
// it take turns on one chain of work, so the rule counts sessions at work by their workers: a
// watch is made only while no more workers are awake than half the processors; beyond that the
// programs and the instruments need the processors more.
#include <chrono>
#include <cstddef>

#include "platform/Event.h"

// Counts a session's worker awake (at work, not asleep on its events) while it lives.
class CAwakeWorker {
public:
    CAwakeWorker();
    ~CAwakeWorker();
    CAwakeWorker(const CAwakeWorker&) = delete;
    CAwakeWorker& operator=(const CAwakeWorker&) = delete;
};

// Looks at the manual-reset events, without a lock and without sleeping, until one of them is
// signalled or limit has passed; returns at once when the processors are taken as above.
void WatchBriefly(const qrg::CEvent* const* events, std::size_t count, std::chrono::microseconds limit);
