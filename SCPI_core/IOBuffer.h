#pragma once
// One open VISA session: its device and the two message queues between the application and
// the session's worker thread.
#include <functional>
#include <memory>

#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/IResponseStream.h"
#include "SCPI_core/RingBuffer.h"
#include "include/qrgvisa.h"

class CIOBuffer;
// Builds the device a session owns; installed by whoever knows the instrument.
using DeviceFactory = std::function<std::unique_ptr<CGenericDevice>(CIOBuffer&)>;

class CIOBuffer : public IResponseStream {
public:
    explicit CIOBuffer(const DeviceFactory& factory);
    virtual ~CIOBuffer();
    CIOBuffer(const CIOBuffer&) = delete;
    CIOBuffer& operator=(const CIOBuffer&) = delete;

    // How long the open handshake waits when the caller gives no open timeout (0).
    static constexpr std::uint32_t kDefaultOpenLimitMs = 5000;
    static std::uint32_t OpenHandshakeLimit(std::uint32_t openTimeout);

    // Open handshake with the worker: VI_ERROR_TMO when it did not answer within
    // OpenHandshakeLimit(openTimeout), otherwise the status of the device's OpenDevice. The
    // device gets the open timeout as given.
    ViStatus OpenSession(const char* resource, std::uint32_t openTimeout);
    // Close handshake (waits at most the open handshake's limit, and at least kCloseWaitMs). The
    // worker first runs the messages still queued, for at most CGenericDevice::kCloseDrainMs,
    // and drops the rest.
    static constexpr std::uint32_t kCloseWaitMs = 1500;
    void CloseSession();

    ViStatus Write(const ViByte* buffer, ViUInt32 count, ViUInt32* accepted);
    ViStatus Read(ViByte* buffer, ViUInt32 count, ViUInt32* delivered);

    ViSession Handle() const { return m_nSession; }
    void SetHandle(ViSession handle) { m_nSession = handle; }
    CGenericDevice& Device() { return *m_pDevice; }

    // The session answers through its device; these do nothing.
    std::size_t Write(const char*, std::size_t) override { return 0; }
    int ReportError(std::int32_t, const char*) override { return 0; }
    int EndResponse() override { return 0; }

private:
    friend class CGenericDevice;  // the worker reads m_Input and writes m_Output under its locks

    ViSession m_nSession = 0;
    CRingBuffer m_Output;
    CRingBuffer m_Input;
    std::unique_ptr<CGenericDevice> m_pDevice;  // last: built after, destroyed before the queues
};
