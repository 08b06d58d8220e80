#pragma once
// One open VISA session: its device and the two message queues between the application and
// the session's worker thread.
#include <atomic>
#include <functional>
#include <memory>

#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/IResponseStream.h"
#include "SCPI_core/RingBuffer.h"
#include "include/qrgvisa.h"
#include "platform/Event.h"

class CIOBuffer;
// Builds the device a session owns; installed by whoever knows the instrument.
using DeviceFactory = std::function<std::unique_ptr<CGenericDevice>(CIOBuffer&)>;

class CIOBuffer : public IResponseStream {
public:
    explicit CIOBuffer(const DeviceFactory& factory);
    // Closes the session if that has not been done.
    virtual ~CIOBuffer();
    CIOBuffer(const CIOBuffer&) = delete;
    CIOBuffer& operator=(const CIOBuffer&) = delete;

    // How long the open handshake waits when the caller gives no open timeout (0).
    static constexpr std::uint32_t kDefaultOpenLimitMs = 5000;
    static std::uint32_t OpenHandshakeLimit(std::uint32_t openTimeout);

    // Open handshake with the worker: VI_ERROR_TMO when the open did not succeed within
    // OpenHandshakeLimit(openTimeout) (the worker gives up the start-up then), otherwise the
    // status of the device's OpenDevice. The device gets the open timeout as given.
    ViStatus OpenSession(const char* resource, std::uint32_t openTimeout);
    // Close handshake (waits at most the open handshake's limit, and at least kCloseWaitMs). The
    // worker first runs the messages still queued, for at most CGenericDevice::kCloseDrainMs,
    // and drops the rest.
    static constexpr std::uint32_t kCloseWaitMs = 1500;
    void CloseSession();
    // viClose: from here on every call on the session, those in progress included, gives up
    // with VI_ERROR_ABORT; then the close handshake runs (when the instrument is open) and the
    // worker stops. Whoever still holds the session afterwards holds a closed one. Idempotent.
    void Close();

    // viWrite: VI_SUCCESS once every byte is queued. While the worker makes room, it waits for
    // it up to the session's time-out, taking each message that fits the queue whole (see
    // CRingBuffer::WriteMessages); VI_ERROR_TMO when the time ran out first, VI_ERROR_ABORT when
    // the session was closed meanwhile. accepted tells how many bytes were queued in every case.
    ViStatus Write(const ViByte* buffer, ViUInt32 count, ViUInt32* accepted);
    // viRead: waits up to the session's time-out for a complete response. VI_ERROR_ABORT when the
    // session is closed before one is taken.
    ViStatus Read(ViByte* buffer, ViUInt32 count, ViUInt32* delivered);

    // --- For the full VISA flavour (the device's side is CGenericDevice's hooks) ---------------
    // viClear, a device clear: drops the input queue (the messages not yet taken and one half
    // written), the triggers not yet executed, the output queue, and the response of the message
    // being executed whenever it comes; a wait of that message for the rounds (*OPC?, *WAI) is
    // given up. Settings, the error queue and the registers stay. Then waits up to the session's
    // time-out for the message being executed to end: VI_SUCCESS once the device is between
    // messages, VI_ERROR_TMO while it is still busy (an instrument exchange; what it answers is
    // dropped all the same), VI_ERROR_ABORT when the session is closed meanwhile.
    ViStatus Clear();
    // viReadSTB: the device's status byte (PollStatusByte), computed by the worker before it
    // takes the next message; takes no response. Waits for the message being executed as Clear
    // does, with the same statuses.
    ViStatus ReadStatusByte(ViUInt16* statusByte);
    // viAssertTrigger: queues the device's trigger (ExecuteTrigger) behind the messages written
    // so far, before a message still half written, and returns at once.
    ViStatus AssertTrigger();
    // The device calls signal on its worker thread at each rising edge of its service request
    // (RequestsService). Set once: the worker reads it without a lock.
    void SetServiceRequestSignal(std::function<void()> signal);

    ViSession Handle() const { return m_nSession; }
    void SetHandle(ViSession handle) { m_nSession = handle; }
    CGenericDevice& Device() { return *m_pDevice; }

    // The session answers through its device; these do nothing.
    std::size_t Write(const char*, std::size_t) override { return 0; }
    int ReportError(std::int32_t, const char*) override { return 0; }
    int EndResponse() override { return 0; }

private:
    friend class CGenericDevice;  // the worker reads m_Input and writes m_Output under its locks

    bool IsClosed() const { return m_bClosed.load(std::memory_order_acquire); }
    // Hands the worker a request and wakes it.
    void Submit(std::shared_ptr<WorkerRequest> request);
    // Waits up to the session's time-out for the worker to serve the request.
    ViStatus Await(WorkerRequest& request);

    ViSession m_nSession = 0;
    std::atomic<bool> m_bClosed{false};
    qrg::CEvent m_hClosed{true, false};  // set with m_bClosed: wakes the calls in progress
    CRingBuffer m_Output;
    CRingBuffer m_Input;
    std::uint64_t m_nInputWritten = 0;  // bytes ever stored in m_Input; under the device's m_csInput
    std::unique_ptr<CGenericDevice> m_pDevice;  // last: built after, destroyed before the queues
};
