#include "scpi_gen/Driver/RunThread.h"

#include "platform/Tick.h"
#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"

namespace {

// A round reply whose status is above this (every instrument fault and every link code) ends
// the rounds.
constexpr std::uint16_t kLastRoundStatus = 20000;
// The reply's data is a series of 12-byte records followed by one 2-byte status word.
constexpr std::uint32_t kRoundRecordBytes = 12;
constexpr std::uint32_t kRoundStatusBytes = 2;

enum class LockReport { kUnchanged, kUnlocked, kLocked };

// What a round status says about the synthesizer lock: unlevelled output and a missing external
// reference say nothing about it.
LockReport ClassifyLock(std::uint16_t status)
{
    if (status == StatusWord(QX_UNLEVEL) || status == StatusWord(QX_EXTREF_NO_PLL))
        return LockReport::kUnchanged;
    if (status == StatusWord(QX_LO1_NO_PLL))
        return LockReport::kUnlocked;
    return LockReport::kLocked;
}

}  // namespace

CRunThread::CRunThread(CInstrumentLink& link)
    : m_link(link), m_stop([this] { return IsStopRequested(); })
{
}

CRunThread::~CRunThread()
{
    Stop(kDestroyStopMs);
}

void CRunThread::Restart(std::int32_t rounds)
{
    if (IsRunning())
        Stop(kRestartStopMs);
    SetRounds(rounds);
    m_hRoundDone.Reset();
    Start();
}

std::int32_t CRunThread::RoundTimeout()
{
    const std::lock_guard<std::mutex> lock(m_csRun);
    return m_nRoundTimeout;
}

void CRunThread::SetRoundTimeout(std::int32_t milliseconds)
{
    const std::lock_guard<std::mutex> lock(m_csRun);
    m_nRoundTimeout = milliseconds;
}

void CRunThread::Run()
{
    RunPasses();
    // A run stopped before its pass ended, or given no rounds, ends the pass a waiter waits for.
    m_nPassEnds.fetch_add(1, std::memory_order_release);
}

void CRunThread::EndPass()
{
    m_nPassEnds.fetch_add(1, std::memory_order_release);
    m_hRoundDone.Set();
}

void CRunThread::RunPasses()
{
    const std::int32_t rounds = Rounds();
    std::int32_t left = rounds == 0 ? 1 : rounds;
    m_nLastPoll = qrg::TickCount();
    if (left <= 0)
        return;
    std::int32_t roundTimeout = kDefaultRoundTimeoutMs;  // the last limit read under the run lock
    while (!IsStopRequested()) {
        m_hRoundDone.Reset();
        std::unique_lock<std::mutex> runLock(m_csRun, std::try_to_lock);
        const bool roundDue = runLock.owns_lock();
        if (roundDue) {
            roundTimeout = m_nRoundTimeout;
            runLock.unlock();
        }
        if (roundDue) {
            if (!RunRound(roundTimeout)) {
                EndPass();
                return;
            }
            if (Rounds() > 0)
                --left;
        }
        if (qrg::TickCount() - m_nLastPoll > kRfButtonPollMs && !IsStopRequested())
            PollRfButton(roundTimeout);
        EndPass();
        if (left <= 0)
            return;
    }
}

bool CRunThread::RunRound(std::int32_t roundTimeout)
{
    bool connected = true;  // the thread's own: it never changes the device's flag
    CDevCommand round(QX_RUN);
    round.SetReplyTimeout(roundTimeout);
    const ViStatus result = m_link.Transact(round, m_stop, connected, roundTimeout != 0);
    if (result != VI_SUCCESS) {
        // The reply may still arrive: clear it away and bring the instrument back to rest.
        m_link.ClearLink(true, connected, m_stop);
        m_link.SendReset(connected, m_stop);
    } else {
        EvaluateRound(round);
    }
    if (round.GetStatus() <= kLastRoundStatus)
        return true;
    // An aborted exchange is our own stop, not a failure of the instrument or the link.
    if (result != VI_ERROR_ABORT)
        m_nFailure.store(ExchangeResult(result, round), std::memory_order_release);
    return false;
}

void CRunThread::EvaluateRound(const CDevCommand& reply)
{
    LockReport report = ClassifyLock(reply.GetStatus());
    if (report == LockReport::kLocked) {
        const std::uint16_t length = reply.GetDataLength();
        const bool records = length >= kRoundStatusBytes && (length - kRoundStatusBytes) % kRoundRecordBytes == 0;
        const std::optional<std::uint16_t> last = reply.GetLastDataWord();
        if (records && last)
            report = ClassifyLock(*last);
    }
    if (report != LockReport::kUnchanged)
        m_bLocked.store(report == LockReport::kLocked, std::memory_order_relaxed);
}

void CRunThread::PollRfButton(std::int32_t roundTimeout)
{
    bool connected = true;
    CDevParameter button(P_RF_BUTTON, 1, 2, 0, QX_GET);
    button.SetReplyTimeout(roundTimeout);
    const bool answered = m_link.Transact(button, m_stop, connected, roundTimeout != 0) == VI_SUCCESS;
    m_bRfButton.store(answered && button.GetValue(0) != 0, std::memory_order_relaxed);
    m_nLastPoll = qrg::TickCount();
}
