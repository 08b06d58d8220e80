#pragma once
// The device's second thread: it makes the instrument run its sweep or list in QX_RUN rounds,
// keeps track of the synthesizer lock that each round reports, and polls the front-panel RF
// button about once a second.
//
// Ownership and threads: the generator model owns the run thread and drives it from the
// session's worker (Restart, Stop, SetRounds, SetRoundTimeout); the thread itself runs only Run.
// The lock and RF-button flags are written here and read by the worker without a lock.
//
// Stopping never needs force: every transaction of a round runs on this thread's stop request
// (the link's lock wait and each reply slice wake on it), so Stop returns within about one reply
// slice of the transport.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "SCPI_core/Thread/ThreadObject.h"
#include "platform/Event.h"
#include "scpi_gen/Driver/InstrumentLink.h"
#include "scpi_gen/Driver/StopFlag.h"

class CRunThread : public CThreadObject {
public:
    static constexpr std::int32_t kDefaultRoundTimeoutMs = 1000;
    static constexpr std::uint32_t kRfButtonPollMs = 1000;
    static constexpr std::uint32_t kRestartStopMs = 1000;
    static constexpr std::uint32_t kDestroyStopMs = 3000;

    // Built stopped, on the link the rounds run on (which must outlive the thread).
    explicit CRunThread(CInstrumentLink& link);
    ~CRunThread() override;

    // Stops a running thread, then starts it for rounds: 0 runs rounds until stopped, n > 0 runs
    // n rounds, a negative count none. The round-done event is reset first, so a waiter that
    // comes after Restart waits for a pass of the new run.
    void Restart(std::int32_t rounds);

    std::int32_t Rounds() const { return m_nRounds.load(std::memory_order_relaxed); }
    void SetRounds(std::int32_t rounds) { m_nRounds.store(rounds, std::memory_order_relaxed); }

    // The reply limit of every packet a round sends, in ms; 0 waits without limit (a round that
    // waits for an external trigger). Changed under the run lock; the thread reads it once at the
    // start of each round.
    std::int32_t RoundTimeout();
    void SetRoundTimeout(std::int32_t milliseconds);

    // The RF button was on at the last poll (false before the first one).
    bool IsRfButtonOn() const { return m_bRfButton.load(std::memory_order_relaxed); }
    // The synthesizer was locked at the last evaluated round (true before the first one).
    bool IsLocked() const { return m_bLocked.load(std::memory_order_relaxed); }

    // What made the last round fail, once, for the worker to report: the link code of a failed
    // transaction or the reply's failing status; 0 when no round failed since the last call.
    // Rounds that end by our own stop (a halt, ABORt, the close) are no failure. Set before the
    // round-done event of the failing pass, so a waiter that wakes on it finds it.
    std::int32_t TakeFailure() { return m_nFailure.exchange(0, std::memory_order_acq_rel); }

    // Manual reset: reset at the start of every pass, signalled at its end (also the last one).
    qrg::CEvent& RoundDone() { return m_hRoundDone; }
    // Counts the ends of passes and of runs: once it differs from an earlier reading, the pass
    // that was current then is over, even if the next one has begun since (when RoundDone is
    // reset again) or the thread was restarted.
    std::uint32_t PassEnds() const { return m_nPassEnds.load(std::memory_order_acquire); }

protected:
    void Run() override;

private:
    void RunPasses();
    void EndPass();
    // One QX_RUN exchange; false when the thread must end (the round failed, or was aborted).
    bool RunRound(std::int32_t roundTimeout);
    void EvaluateRound(const CDevCommand& reply);
    void PollRfButton(std::int32_t roundTimeout);

    CInstrumentLink& m_link;
    const StopFlag m_stop;
    std::atomic<std::int32_t> m_nRounds{0};
    std::int32_t m_nRoundTimeout = kDefaultRoundTimeoutMs;  // guarded by m_csRun
    std::uint32_t m_nLastPoll = 0;                           // run thread only
    std::atomic<bool> m_bRfButton{false};
    std::atomic<bool> m_bLocked{true};
    std::atomic<std::int32_t> m_nFailure{0};
    qrg::CEvent m_hRoundDone{true, false};
    std::atomic<std::uint32_t> m_nPassEnds{0};
    // The run lock. The thread only ever tries it: a pass that finds it busy skips its round.
    // It is held just long enough to read the round limit, so a writer never waits for a round.
    std::mutex m_csRun;
};
