#include "api/DefaultDevice.h"

#include "scpi_gen/Device.h"
#include "scpi_gen/Driver/InstrumentVisaLibrary.h"

std::unique_ptr<CGenericDevice> MakeDefaultDevice(CIOBuffer& session)
{
    return std::make_unique<CDevice>(session, InstrumentVisaLibrary());
}
