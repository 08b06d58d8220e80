#include "SCPI_core/GenericDevice.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "SCPI_core/Executor.h"
#include "SCPI_core/IOBuffer.h"
#include "SCPI_core/StatusRegisters.h"
#include "platform/Tick.h"

namespace {

// The workers of this process that are not asleep on their events.
std::atomic<int> g_awakeWorkers{0};

// Counts the worker awake while its loop runs.
struct CAwake {
    CAwake() { g_awakeWorkers.fetch_add(1, std::memory_order_relaxed); }
    ~CAwake() { g_awakeWorkers.fetch_sub(1, std::memory_order_relaxed); }
    CAwake(const CAwake&) = delete;
    CAwake& operator=(const CAwake&) = delete;
};

}  // namespace

CGenericDevice::CGenericDevice(CIOBuffer& session)
    : m_session(session), m_message(new char[CRingBuffer::kCapacity])
{
}

CGenericDevice::~CGenericDevice()
{
    StopWorker();
}

std::size_t CGenericDevice::Write(const char* text, std::size_t length)
{
    qrg::CsLock lock(m_csOutput);
    if (IsMessageCleared()) {
        return length;  // a device clear dropped this response: it goes nowhere
    }
    if (m_bResponseOverflow) {
        return 0;
    }
    const std::size_t accepted = m_session.m_Output.Write(text, length);
    // Once a piece of a response did not fit, later pieces must not follow it: a reader that
    // makes room meanwhile would get the response with a hole in it. The rest is dropped.
    m_bResponseOverflow = accepted < length;
    return accepted;
}

int CGenericDevice::ReportError(std::int32_t /*code*/, const char* /*message*/)
{
    return 0;
}

int CGenericDevice::EndResponse()
{
    {
        qrg::CsLock lock(m_csOutput);
        if (IsMessageCleared()) {
            return 0;
        }
        if (!m_bResponseOverflow) {
            m_session.m_Output.Write(&kTermChar, 1);
            return 0;
        }
        m_bResponseOverflow = false;
    }
    // A cut response gets no terminator, so that the reader's next answer is the next query's
    // (the full queue was handed on as it stood); the error queue says what happened.
    ReportError(kResponseOverflowError, "");
    return 0;
}

ViStatus CGenericDevice::OpenDevice(const char* /*resource*/, std::uint32_t /*openTimeout*/)
{
    return VI_SUCCESS;
}

ViStatus CGenericDevice::GetAttribute(ViAttr attribute, void* destination) const
{
    if (destination == nullptr) {
        return VI_ERROR_NSUP_ATTR_STATE;
    }
    switch (attribute) {
    case VI_ATTR_TERMCHAR:
        *static_cast<ViUInt8*>(destination) = static_cast<ViUInt8>(kTermChar);
        return VI_SUCCESS;
    case VI_ATTR_TMO_VALUE:
        *static_cast<ViUInt32*>(destination) = Timeout();
        return VI_SUCCESS;
    case QRG_ATTR_PACING:
        *static_cast<ViUInt16*>(destination) = Pacing();
        return VI_SUCCESS;
    case QRG_ATTR_ANSWERS:
        *static_cast<ViUInt16*>(destination) = Answers();
        return VI_SUCCESS;
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

ViStatus CGenericDevice::SetAttribute(ViAttr attribute, ViAttrState value)
{
    switch (attribute) {
    case VI_ATTR_TERMCHAR:
        // Messages complete at their LF, so a response could not complete at anything else:
        // every read would time out and the answers pile up.
        return value == static_cast<ViAttrState>(kTermChar) ? VI_SUCCESS : VI_ERROR_NSUP_ATTR_STATE;
    case VI_ATTR_TMO_VALUE:
        m_nTimeout = static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
        return VI_SUCCESS;
    case QRG_ATTR_PACING:
        if (value != QRG_PACING_PACED && value != QRG_PACING_FAST) {
            return VI_ERROR_NSUP_ATTR_STATE;
        }
        m_nPacing = static_cast<ViUInt16>(value);
        return VI_SUCCESS;
    case QRG_ATTR_ANSWERS:
        if (value != QRG_ANSWERS_INSTRUMENT && value != QRG_ANSWERS_STANDARD) {
            return VI_ERROR_NSUP_ATTR_STATE;
        }
        m_nAnswers = static_cast<ViUInt16>(value);
        return VI_SUCCESS;
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

void CGenericDevice::ExecuteProgramMessage(const char* message, std::size_t length)
{
    ExecuteMessage(message, length, *this, *this);
}

bool CGenericDevice::IsClosing() const
{
    if (!IsCloseRequested()) {
        return false;
    }
    return qrg::TickCount() - m_nCloseTick.load(std::memory_order_relaxed) >= kCloseDrainMs;
}

bool CGenericDevice::IsOpenTimeUp() const
{
    return m_bOpening.load(std::memory_order_acquire) && std::chrono::steady_clock::now() >= m_openDeadline;
}

std::uint32_t CGenericDevice::MsUntilGivingUp() const
{
    std::uint32_t until = qrg::kInfinite;
    if (IsCloseRequested()) {
        until = qrg::TimeLeft(m_nCloseTick.load(std::memory_order_relaxed), kCloseDrainMs);
    }
    if (m_bOpening.load(std::memory_order_acquire)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_openDeadline - std::chrono::steady_clock::now()).count();
        const std::int64_t open = std::max<std::int64_t>(0, std::min<std::int64_t>(left, qrg::kInfinite - 1));
        until = std::min(until, static_cast<std::uint32_t>(open));
    }
    return until;
}

void CGenericDevice::RequestClose()
{
    m_nCloseTick.store(qrg::TickCount(), std::memory_order_relaxed);
    m_bClosing.store(true, std::memory_order_release);
    m_hCloseRequest.Set();
}

void CGenericDevice::Run()
{
    const CAwake awake;
    // An event that ended the last pause early is served at once: waiting on the events again
    // would consume a second auto-reset request or miss this one.
    std::uint32_t signalled = qrg::kWaitTimeout;
    while (!IsStopRequested()) {
        if (signalled == qrg::kWaitTimeout) {
            g_awakeWorkers.fetch_sub(1, std::memory_order_relaxed);
            signalled = qrg::WaitForAny(m_hWaitSet, 4, Timeout());
            g_awakeWorkers.fetch_add(1, std::memory_order_relaxed);
        }
        m_counters.CountPass();
        const WorkerPass pass = Serve(signalled);
        signalled = Pause(PauseAfter(Pacing(), pass, IsCloseRequested(), Timeout()));
    }
}

WorkerPass CGenericDevice::Serve(std::uint32_t index)
{
    switch (index) {
    case 0: {
        if (!IsOpen()) {
            return WorkerPass::kBlocked;  // the event stays set until the session opens
        }
        if (IsClosing()) {
            DropInput();
            return WorkerPass::kServed;
        }
        // The requests that are due go before the next message.
        const bool served = ServeRequests();
        const bool executed = TakeAndExecuteMessage();
        return executed || served ? WorkerPass::kExecuted : WorkerPass::kIdle;
    }
    case 1: {
        m_bOpening = true;
        ViStatus status = OpenDevice(m_szResource, m_nOpenTimeout);
        // An open that failed once its time was up failed for lack of time, whichever step of
        // the start-up gave up.
        if (status != VI_SUCCESS && IsOpenTimeUp()) {
            status = VI_ERROR_TMO;
        }
        m_bOpening = false;
        m_nOpenStatus = status;
        m_bOpen = status == VI_SUCCESS;
        m_hOpenDone.Set();
        return WorkerPass::kServed;
    }
    case 2:
        CloseDevice();
        // Closed before the closer hears of it: a closer that looks again finds nothing to close.
        m_bOpen = false;
        m_hCloseDone.Set();
        return WorkerPass::kServed;
    case 3:
        return WorkerPass::kServed;  // the stop request: the loop ends
    default:
        return WorkerPass::kIdle;
    }
}

std::uint32_t CGenericDevice::Pause(WorkerPause pause)
{
    m_counters.CountPause(pause);
    switch (pause) {
    case WorkerPause::kSleep:
        qrg::SleepMs(kWorkerPauseMs);
        break;
    case WorkerPause::kWaitOnEvents: {
        const std::uint32_t index = qrg::WaitForAny(m_hWaitSet, 4, kWorkerPauseMs);
        if (index < 4) {
            return index;
        }
        break;
    }
    case WorkerPause::kWatch:
        Watch();
        break;
    case WorkerPause::kNone:
        break;
    }
    return qrg::kWaitTimeout;
}

void CGenericDevice::Watch() const
{
    // A watch only takes a processor that nobody else wants: once more workers are awake than
    // half the processors, the programs and the instruments need them more.
    static const unsigned processors = std::thread::hardware_concurrency();
    if (static_cast<unsigned>(g_awakeWorkers.load(std::memory_order_relaxed)) * 2 > std::max(processors, 2u)) {
        return;
    }
    // Only new input is watched for, without a lock; an open, close or stop request is found by
    // the loop's wait right after.
    const auto until = std::chrono::steady_clock::now() + kWorkerWatch;
    while (!m_hDataReady.IsSignalled() && std::chrono::steady_clock::now() < until) {
    }
}

bool CGenericDevice::TakeAndExecuteMessage()
{
    std::size_t length = 0;
    {
        qrg::CsLock lock(m_csInput);
        length = m_session.m_Input.Read(m_message.get(), CRingBuffer::kCapacity);
        m_nInputTaken += length;
        BeginWork();
        if (!m_session.m_Input.IsComplete() && !HasDueRequest()) {
            m_hDataReady.Reset();
        }
        m_hInputRoom.Set();
    }
    // A message a device clear discarded between its taking and here is not executed.
    if (length > 0 && !IsMessageCleared()) {
        Watched([&] { ExecuteProgramMessage(m_message.get(), length); });
    }
    bool answered = false;
    {
        qrg::CsLock lock(m_csOutput);
        answered = m_session.m_Output.IsComplete();
    }
    // Signalled after the lock is left, so that the reader it wakes does not find the lock
    // still held. A reader that took the response meanwhile sees the event as stale: it looks
    // at the queue under the lock and waits on.
    if (answered) {
        m_hResponseReady.Set();
    }
    return length > 0;
}

bool CGenericDevice::ServeRequests()
{
    std::vector<std::shared_ptr<WorkerRequest>> due;
    {
        qrg::CsLock lock(m_csInput);
        if (m_requests.empty()) {
            return false;
        }
        for (auto it = m_requests.begin(); it != m_requests.end();) {
            if ((*it)->due <= m_nInputTaken) {
                due.push_back(std::move(*it));
                it = m_requests.erase(it);
            } else {
                ++it;
            }
        }
        BeginWork();
    }
    for (const auto& request : due) {
        switch (request->kind) {
        case WorkerRequest::Kind::kBarrier:
            break;
        case WorkerRequest::Kind::kStatusByte:
            Watched([&] { request->statusByte = PollStatusByte(); });
            break;
        case WorkerRequest::Kind::kTrigger:
            Watched([&] { ExecuteTrigger(); });
            break;
        }
        request->done.Set();
    }
    return !due.empty();
}

bool CGenericDevice::HasDueRequest() const
{
    return std::any_of(m_requests.begin(), m_requests.end(),
                       [&](const std::shared_ptr<WorkerRequest>& request) { return request->due <= m_nInputTaken; });
}

void CGenericDevice::BeginWork()
{
    m_nTakenClears = m_nClears.load(std::memory_order_relaxed);
    if (m_bClearedSet) {
        m_hCleared.Reset();
        m_bClearedSet = false;
    }
}

bool CGenericDevice::IsMessageAvailable()
{
    qrg::CsLock lock(m_csOutput);
    return m_session.m_Output.Count() != 0;
}

std::uint8_t CGenericDevice::PollStatusByte()
{
    return IsMessageAvailable() ? 1u << StatusRegisters::kMessageAvailableBit : 0u;
}

void CGenericDevice::DropInput()
{
    qrg::CsLock lock(m_csInput);
    DiscardInput();
    m_requests.clear();
    m_hDataReady.Reset();
}

void CGenericDevice::DiscardInput()
{
    m_session.m_Input.Clear();
    m_nInputTaken = m_session.m_nInputWritten;
    m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(),
                                    [](const std::shared_ptr<WorkerRequest>& request) {
                                        return request->kind == WorkerRequest::Kind::kTrigger;
                                    }),
                     m_requests.end());
    m_hInputRoom.Set();
}
