#pragma once
// Session side of a device: the worker thread that executes program messages, the open and
// close handshakes, the queue locks, the response stream and the per-session attributes.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "SCPI_core/ExecutorScratch.h"
#include "SCPI_core/IResponseStream.h"
#include "SCPI_core/Thread/ThreadObject.h"
#include "SCPI_core/WorkerPacing.h"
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

protected:
    // Executes one complete program message (its LF included) on the worker thread.
    virtual void ExecuteProgramMessage(const char* message, std::size_t length);

private:
    friend class CIOBuffer;  // the handshakes and the queue locks are the session's to use

    void Run() override;
    // Does what the event at index (or a time-out) asks for.
    WorkerPass Serve(std::uint32_t index);
    // Pauses as asked; returns the index of the event that ended a wait on the events early,
    // or qrg::kWaitTimeout.
    std::uint32_t Pause(WorkerPause pause);
    // False when the input queue held no message after all.
    bool TakeAndExecuteMessage();
    void DropInput();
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
};
