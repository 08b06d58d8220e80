#include "api/DefaultDevice.h"

#include "SCPI_core/GenericDevice.h"

std::unique_ptr<CGenericDevice> MakeDefaultDevice(CIOBuffer& session)
{
    return std::make_unique<CGenericDevice>(session);
}
