#pragma once
// Session side of a device: the worker thread that executes program messages, the open and
// close handshakes, the queue locks, the response stream and the per-session attributes.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "SCPI_core/ExecutorScratch.h"
#include "SCPI_core/IResponseStream.h"
#include "SCPI_core/Thread/ThreadObject.h"
#include "SCPI_core/WorkerPacing.h"
#include "SCPI_core/WorkerRequest.h"
#include "include/qrgvisa.h"
#include "platform/CriticalSection.h"
#include "platform/Event.h"

class CIOBuffer;
class ErrorQueue;

class CGenericDevice : public IResponseStream, public CThreadObject {
public:
    static constexpr std::size_t kResourceSize = 256;  // 255 characters and a NUL
    // Reported when a response did not fit in the output queue.
    static constexpr std::int32_t kResponseOverflowError = -350;
    // How long a close lets the messages queued before it run; the rest is dropped.
    static constexpr std::uint32_t kCloseDrainMs = 500;
    // Every response ends with it, and viRead completes at it: the message terminator LF, the
    // only termination character the session takes.
    static constexpr char kTermChar = '\n';

    explicit CGenericDevice(CIOBuffer& session);
    ~CGenericDevice() override;

    // Starts the worker. Called by the session once the whole device object is built.
    void StartWorker() { Start(); }
    // Stops the worker; afterwards no handler can run. Idempotent.
    void StopWorker() { StopThread(); }

    // IResponseStream
    std::size_t Write(const char* text, std::size_t length) override;
    int ReportError(std::int32_t code, const char* message) override;
    int EndResponse() override;

    // The queue that SYSTem:ERRor? reads; a device that keeps no errors has none.
    virtual ErrorQueue* GetErrorQueue() { return nullptr; }

    // Instrument side, run on the worker thread. OpenDevice returns a VISA status (0: open).
    virtual ViStatus OpenDevice(const char* resource, std::uint32_t openTimeout);
    virtual void CloseDevice() {}

    ViStatus GetAttribute(ViAttr attribute, void* destination) const;
    ViStatus SetAttribute(ViAttr attribute, ViAttrState value);

    bool IsOpen() const { return m_bOpen.load(std::memory_order_acquire); }
    // The session is being closed. The messages queued before the close still run, so waits
    // that only the close itself would end (rounds to finish) should be given up now.
    bool IsCloseRequested() const { return m_bClosing.load(std::memory_order_acquire); }
    // The close's time for queued messages has run out: whatever the worker is waiting for (an
    // instrument that does not answer, a lock held by rounds that do not end) should be given
    // up, as on a stop request, so that the close is served at once.
    bool IsClosing() const;
    // The open in progress has used up its open timeout: whatever its start-up is waiting for
    // should be given up, so that viOpen keeps its bound.
    bool IsOpenTimeUp() const;
    // Milliseconds until IsClosing or IsOpenTimeUp will hold (0 once one does), or
    // qrg::kInfinite while neither is due: a wait that would last longer should end by then.
    std::uint32_t MsUntilGivingUp() const;
    std::uint32_t Timeout() const { return m_nTimeout.load(std::memory_order_relaxed); }
    ViUInt16 Pacing() const { return m_nPacing.load(std::memory_order_relaxed); }
    // The answer form (QRG_ATTR_ANSWERS) the handlers give their answers in.
    ViUInt16 Answers() const { return m_nAnswers.load(std::memory_order_relaxed); }
    bool AnswersStandard() const { return Answers() == QRG_ANSWERS_STANDARD; }
    WorkerCounts Counts() const { return m_counters.Snapshot(); }

    // The executor's reusable buffers for this device's messages.
    ExecutorScratch& ExecutionScratch() { return m_scratch; }

    // --- Device clear, status byte, trigger and service request ------------------------------
    // What the full VISA flavour builds viClear, viReadSTB, viAssertTrigger and its service
    // requests on; the session's side is in CIOBuffer. A session that uses none of them runs as
    // it would without them.

    // The work being executed was taken before a device clear (CIOBuffer::Clear): its response
    // goes nowhere, and a wait that only it needs (*OPC?, *WAI) should be given up; m_hCleared is
    // set meanwhile. Worker thread only.
    bool IsMessageCleared() const { return m_nTakenClears != m_nClears.load(std::memory_order_acquire); }
    // A response, or a piece of one, waits in the output queue: the status byte's MAV bit.
    bool IsMessageAvailable();
    // The status byte a serial poll reads (CIOBuffer::ReadStatusByte), computed on the worker
    // thread between two messages. The base device keeps no registers: MAV alone.
    virtual std::uint8_t PollStatusByte();
    // The bus trigger (CIOBuffer::AssertTrigger), executed on the worker thread in the order of
    // the messages. The base device has none.
    virtual void ExecuteTrigger() {}
    // Whether the status byte, as the registers stand, requests service (its bit 6); asks the
    // instrument nothing. Worker thread only. The base device never does.
    virtual bool RequestsService() { return false; }

protected:
    // Executes one complete program message (its LF included) on the worker thread.
    virtual void ExecuteProgramMessage(const char* message, std::size_t length);

    // Set by a device clear while the work being executed was taken before it (IsMessageCleared).
    qrg::CEvent m_hCleared{true, false};

private:
    friend class CIOBuffer;  // the handshakes and the queue locks are the session's to use

    void Run() override;
    // Does what the event at index (or a time-out) asks for.
    WorkerPass Serve(std::uint32_t index);
    // Pauses as asked; returns the index of the event that ended a wait on the events early,
    // or qrg::kWaitTimeout.
    std::uint32_t Pause(WorkerPause pause);
    // Fast pacing, after a message: looks for the next one for at most kWorkerWatch without
    // sleeping, so that a program asking one question after another finds the worker awake.
    void Watch() const;
    // False when the input queue held no message after all.
    bool TakeAndExecuteMessage();
    // Serves the requests that are due (WorkerRequest); false when none was.
    bool ServeRequests();
    bool HasDueRequest() const;  // under m_csInput
    // The worker takes new work (a message, requests): whether a clear drops its response is
    // judged against the clears until now. Under m_csInput.
    void BeginWork();
    // Runs one step of work and signals a service request when the step made RequestsService
    // true (the rising edge of the status byte's summary).
    template <typename Step>
    void Watched(Step&& step);
    void DropInput();
    // Drops the input queue and the triggers not yet executed; under m_csInput.
    void DiscardInput();
    void RequestClose();

    char m_szResource[kResourceSize] = {};
    CIOBuffer& m_session;
    std::atomic<bool> m_bOpen{false};
    std::atomic<bool> m_bClosing{false};
    std::atomic<std::uint32_t> m_nCloseTick{0};  // when the close was requested; set before m_bClosing
    std::atomic<bool> m_bOpening{false};  // the worker is in OpenDevice
    // When the open in progress runs out of time (real time, as the opener's wait); written by
    // the opener before the open request.
    std::chrono::steady_clock::time_point m_openDeadline;
    ViStatus m_nOpenStatus = VI_SUCCESS;  // written by the worker before m_hOpenDone is set
    qrg::CEvent m_hResponseReady{true, false};
    qrg::CEvent m_hDataReady{true, false};
    // Set whenever the worker has taken from the input queue (or dropped it): a writer waiting
    // for room looks again.
    qrg::CEvent m_hInputRoom{true, false};
    qrg::CEvent m_hOpenRequest{false, false};
    qrg::CEvent m_hCloseRequest{false, false};
    qrg::CEvent m_hOpenDone{false, false};
    qrg::CEvent m_hCloseDone{false, false};
    // Pending data goes before an open or close request; the stop event wakes the worker at
    // once when the session is being destroyed.
    qrg::CEvent* m_hWaitSet[4] = {&m_hDataReady, &m_hOpenRequest, &m_hCloseRequest, &m_hStopEvent};
    qrg::CCriticalSection m_csInput;
    qrg::CCriticalSection m_csOutput;
    std::atomic<std::uint32_t> m_nTimeout{1000};
    std::atomic<ViUInt16> m_nPacing{QRG_PACING_PACED};
    std::atomic<ViUInt16> m_nAnswers{QRG_ANSWERS_INSTRUMENT};
    CWorkerCounters m_counters;
    std::uint32_t m_nOpenTimeout = 0;
    std::unique_ptr<char[]> m_message;  // one program message, taken from the input queue
    ExecutorScratch m_scratch;
    bool m_bResponseOverflow = false;  // the response being written lost a piece; under m_csOutput
    std::deque<std::shared_ptr<WorkerRequest>> m_requests;  // in the order asked; under m_csInput
    std::uint64_t m_nInputTaken = 0;  // bytes taken or dropped from the input queue; under m_csInput
    std::atomic<std::uint32_t> m_nClears{0};  // device clears so far; changed under m_csInput
    std::uint32_t m_nTakenClears = 0;         // m_nClears when the current work was taken; worker only
    bool m_bClearedSet = false;               // m_hCleared is set; under m_csInput
    // Called on the worker at each rising edge of RequestsService once m_bServiceSignal is set.
    std::function<void()> m_serviceRequest;
    std::atomic<bool> m_bServiceSignal{false};
};

template <typename Step>
void CGenericDevice::Watched(Step&& step)
{
    if (!m_bServiceSignal.load(std::memory_order_acquire)) {
        step();
        return;
    }
    const bool before = RequestsService();
    step();
    if (!before && RequestsService()) {
        m_serviceRequest();
    }
}
