#include "SCPI_core/IOBuffer.h"

#include <cstring>
#include <thread>

#include "platform/Tick.h"

CIOBuffer::CIOBuffer(const DeviceFactory& factory) : m_pDevice(factory(*this))
{
    m_pDevice->StartWorker();
}

CIOBuffer::~CIOBuffer()
{
    if (m_pDevice->IsOpen()) {
        CloseSession();
    }
    m_pDevice->StopWorker();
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
    device.m_nOpenTimeout = openTimeout;
    std::strncpy(device.m_szResource, resource, CGenericDevice::kResourceSize - 1);
    device.m_szResource[CGenericDevice::kResourceSize - 1] = '\0';
    device.m_hOpenDone.Reset();
    device.m_hOpenRequest.Set();
    if (!device.m_hOpenDone.Wait(OpenHandshakeLimit(openTimeout))) {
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

ViStatus CIOBuffer::Write(const ViByte* buffer, ViUInt32 count, ViUInt32* accepted)
{
    CGenericDevice& device = *m_pDevice;
    const std::uint32_t start = qrg::TickCount();
    // The worker holds the input lock only while it copies one message out, so a short spin
    // is all a writer ever needs; the time limit still bounds it.
    while (!device.m_csInput.TryEnter()) {
        if (qrg::TickCount() - start > device.Timeout()) {
            return VI_ERROR_TMO;
        }
        std::this_thread::yield();
    }
    const std::size_t stored = m_Input.Write(buffer, count);
    const bool complete = m_Input.IsComplete();
    device.m_csInput.Leave();

    if (accepted != nullptr) {
        *accepted = static_cast<ViUInt32>(stored);
    }
    if (complete) {
        device.m_hResponseReady.Reset();
        device.m_hDataReady.Set();
    }
    return VI_SUCCESS;
}

ViStatus CIOBuffer::Read(ViByte* buffer, ViUInt32 count, ViUInt32* delivered)
{
    CGenericDevice& device = *m_pDevice;
    const std::uint32_t timeout = device.Timeout();
    const std::uint32_t start = qrg::TickCount();
    std::size_t taken = 0;
    for (;;) {
        const std::uint32_t elapsed = qrg::TickCount() - start;
        const std::uint32_t left = timeout == qrg::kInfinite ? qrg::kInfinite : (elapsed < timeout ? timeout - elapsed : 0);
        const bool signalled = device.m_hResponseReady.Wait(left);
        qrg::CsLock lock(device.m_csOutput);
        if (m_Output.IsComplete()) {
            taken = m_Output.Read(buffer, count);
            break;
        }
        // The event still tells of a response already taken; the next one is being produced.
        // Wait for it for the rest of the time limit instead of failing at once. The worker
        // sets the event under the same lock once a complete response is queued.
        device.m_hResponseReady.Reset();
        if (!signalled || left == 0) {
            return VI_ERROR_TMO;
        }
    }
    if (delivered != nullptr) {
        *delivered = static_cast<ViUInt32>(taken);
    }
    if (taken == 0) {
        return VI_ERROR_TMO;
    }
    const bool endsWithTerm = buffer[taken - 1] == static_cast<ViByte>(device.TermChar());
    if (endsWithTerm) {
        return VI_SUCCESS_TERM_CHAR;
    }
    return taken == count ? VI_SUCCESS_MAX_CNT : VI_ERROR_IO;
}
