#include "scpi_gen/Device.h"

#include "scpi_gen/CommandTree.h"

CDevice::CDevice(CIOBuffer& session, const InstrumentVisa& visa)
    : CGenericDevice(session),
      m_link(visa, StopFlag([this] { return IsStopRequested(); }), [this] { return InitializeInstrument(); })
{
    RegisterGeneratorCommandTree();
}

CDevice::~CDevice()
{
    // No handler may run on this object once its members start to go away.
    StopWorker();
}

int CDevice::ReportError(std::int32_t code, const char* message)
{
    m_errors.Push(code, message);
    m_status.OnErrorReported(code);
    return 0;
}

ViStatus CDevice::OpenDevice(const char* resource, std::uint32_t openTimeout)
{
    return m_link.OpenLink(resource, openTimeout);
}

void CDevice::CloseDevice()
{
    m_link.CloseLink();
}

std::int32_t CDevice::InitializeInstrument()
{
    return 0;
}
