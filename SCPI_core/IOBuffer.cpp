#include "SCPI_core/IOBuffer.h"

#include <chrono>
#include <cstring>

#include "platform/Tick.h"

CIOBuffer::CIOBuffer(const DeviceFactory& factory) : m_pDevice(factory(*this))
{
    m_pDevice->StartWorker();
}

CIOBuffer::~CIOBuffer()
{
    Close();
}

std::uint32_t CIOBuffer::OpenHandshakeLimit(std::uint32_t openTimeout)
{
    // In VISA the open timeout bounds only a wait for a lock, and 0 (VI_TMO_IMMEDIATE) is the
    // common idiom: it must open normally, so the start-up gets a limit of its own then.
    return openTimeout == VI_TMO_IMMEDIATE ? kDefaultOpenLimitMs : openTimeout;
}

ViStatus CIOBuffer::OpenSession(const char* resource, std::uint32_t openTimeout)
{
    CGenericDevice& device = *m_pDevice;
    const std::uint32_t limit = OpenHandshakeLimit(openTimeout);
    device.m_nOpenTimeout = openTimeout;
    // The worker gives up the start-up when this wait gives up on it, so that nothing of the
    // open goes on behind the caller's back and the close that follows is served at once.
    device.m_openDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit);
    std::strncpy(device.m_szResource, resource, CGenericDevice::kResourceSize - 1);
    device.m_szResource[CGenericDevice::kResourceSize - 1] = '\0';
    device.m_hOpenDone.Reset();
    device.m_hOpenRequest.Set();
    if (!device.m_hOpenDone.Wait(limit)) {
        return VI_ERROR_TMO;
    }
    return device.m_nOpenStatus;
}

void CIOBuffer::CloseSession()
{
    m_pDevice->RequestClose();
    // A short open timeout must not cut short the time the close gives the queued messages:
    // the worker answers within its own close bound in any case.
    const std::uint32_t limit = OpenHandshakeLimit(m_pDevice->m_nOpenTimeout);
    m_pDevice->m_hCloseDone.Wait(limit > kCloseWaitMs ? limit : kCloseWaitMs);
}

void CIOBuffer::Close()
{
    m_bClosed.store(true, std::memory_order_release);
    m_hClosed.Set();
    if (m_pDevice->IsOpen()) {
        CloseSession();
    }
    m_pDevice->StopWorker();
}

ViStatus CIOBuffer::Write(const ViByte* buffer, ViUInt32 count, ViUInt32* accepted)
{
    CGenericDevice& device = *m_pDevice;
    const std::uint32_t timeout = device.Timeout();
    const std::uint32_t start = qrg::TickCount();
    qrg::CEvent* const waits[] = {&m_hClosed, &device.m_hInputRoom};
    std::size_t taken = 0;
    ViStatus status = VI_SUCCESS;
    for (;;) {
        if (IsClosed()) {
            status = VI_ERROR_ABORT;
            break;
        }
        std::size_t stored = 0;
        bool complete = false;
        {
            // The worker and other writers hold the lock for one copy at a time only.
            qrg::CsLock lock(device.m_csInput);
            stored = m_Input.WriteMessages(buffer + taken, count - taken);
            m_nInputWritten += stored;
            complete = m_Input.IsComplete();
            if (taken + stored < count) {
                // Reset under the lock under which the worker takes messages before it sets the
                // event: no room made from here on goes unnoticed.
                device.m_hInputRoom.Reset();
            }
        }
        taken += stored;
        if (complete && stored > 0) {
            device.m_hResponseReady.Reset();
            device.m_hDataReady.Set();
        }
        if (taken == count) {
            break;
        }
        const std::uint32_t left = qrg::TimeLeft(start, timeout);
        if (left == 0 || qrg::WaitForAny(waits, 2, left) == qrg::kWaitTimeout) {
            status = VI_ERROR_TMO;
            break;
        }
    }
    if (accepted != nullptr) {
        *accepted = static_cast<ViUInt32>(taken);
    }
    return status;
}

ViStatus CIOBuffer::Read(ViByte* buffer, ViUInt32 count, ViUInt32* delivered)
{
    CGenericDevice& device = *m_pDevice;
    const std::uint32_t timeout = device.Timeout();
    const std::uint32_t start = qrg::TickCount();
    // A close goes before a response that is ready: the session is gone.
    qrg::CEvent* const waits[] = {&m_hClosed, &device.m_hResponseReady};
    std::size_t taken = 0;
    for (;;) {
        const std::uint32_t left = qrg::TimeLeft(start, timeout);
        const std::uint32_t signalled = qrg::WaitForAny(waits, 2, left);
        if (signalled == 0) {
            return VI_ERROR_ABORT;
        }
        qrg::CsLock lock(device.m_csOutput);
        if (m_Output.IsComplete()) {
            taken = m_Output.Read(buffer, count);
            break;
        }
        // The event still tells of a response already taken; the next one is being produced.
        // Wait for it for the rest of the time limit instead of failing at once. The worker
        // sets the event under the same lock once a complete response is queued.
        device.m_hResponseReady.Reset();
        if (signalled != 1 || left == 0) {
            return VI_ERROR_TMO;
        }
    }
    if (delivered != nullptr) {
        *delivered = static_cast<ViUInt32>(taken);
    }
    if (taken == 0) {
        return VI_ERROR_TMO;
    }
    if (buffer[taken - 1] == static_cast<ViByte>(CGenericDevice::kTermChar)) {
        return VI_SUCCESS_TERM_CHAR;
    }
    return taken == count ? VI_SUCCESS_MAX_CNT : VI_ERROR_IO;
}
