#include "scpi_gen/Device.h"

#include "scpi_gen/CommandTree.h"

CDevice::CDevice(CIOBuffer& session) : CGenericDevice(session)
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
