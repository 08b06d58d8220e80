// The session's side of a device clear, a serial poll of the status byte, a trigger and the
// service-request signal: what the full VISA flavour's viClear, viReadSTB, viAssertTrigger and
// events are built on.
#include <utility>

#include "SCPI_core/IOBuffer.h"

ViStatus CIOBuffer::Clear()
{
    CGenericDevice& device = *m_pDevice;
    auto barrier = std::make_shared<WorkerRequest>(WorkerRequest::Kind::kBarrier);
    {
        qrg::CsLock lock(device.m_csInput);
        device.DiscardInput();
        // The message the worker holds now answers into nothing (IsMessageCleared), whenever it
        // answers: without this, every later read would get the answer of the query before it.
        device.m_nClears.fetch_add(1, std::memory_order_release);
        device.m_hCleared.Set();
        device.m_bClearedSet = true;
    }
    {
        qrg::CsLock lock(device.m_csOutput);
        m_Output.Clear();
        device.m_bResponseOverflow = false;
        device.m_hResponseReady.Reset();
    }
    Submit(barrier);
    return Await(*barrier);
}

ViStatus CIOBuffer::ReadStatusByte(ViUInt16* statusByte)
{
    auto poll = std::make_shared<WorkerRequest>(WorkerRequest::Kind::kStatusByte);
    Submit(poll);
    const ViStatus status = Await(*poll);
    if (status == VI_SUCCESS) {
        *statusByte = poll->statusByte;
    }
    return status;
}

ViStatus CIOBuffer::AssertTrigger()
{
    if (IsClosed()) {
        return VI_ERROR_ABORT;
    }
    CGenericDevice& device = *m_pDevice;
    {
        // Due where the last complete message written so far ends.
        qrg::CsLock lock(device.m_csInput);
        const std::uint64_t due = m_nInputWritten - m_Input.Unfinished();
        device.m_requests.push_back(std::make_shared<WorkerRequest>(WorkerRequest::Kind::kTrigger, due));
    }
    device.m_hDataReady.Set();
    return VI_SUCCESS;
}

void CIOBuffer::SetServiceRequestSignal(std::function<void()> signal)
{
    m_pDevice->m_serviceRequest = std::move(signal);
    m_pDevice->m_bServiceSignal.store(true, std::memory_order_release);
}

void CIOBuffer::Submit(std::shared_ptr<WorkerRequest> request)
{
    CGenericDevice& device = *m_pDevice;
    {
        qrg::CsLock lock(device.m_csInput);
        device.m_requests.push_back(std::move(request));
    }
    device.m_hDataReady.Set();
}

ViStatus CIOBuffer::Await(WorkerRequest& request)
{
    // A close goes before an answer that is ready: the session is gone.
    qrg::CEvent* const waits[] = {&m_hClosed, &request.done};
    switch (qrg::WaitForAny(waits, 2, m_pDevice->Timeout())) {
    case 0:
        return VI_ERROR_ABORT;
    case 1:
        return VI_SUCCESS;
    default:
        return VI_ERROR_TMO;
    }
}
