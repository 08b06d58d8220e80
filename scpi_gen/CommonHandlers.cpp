// IEEE 488.2 common commands *CLS, *IDN?, *RST and *OPC?, and SYSTem:VERSion?.
#include <cstring>

#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers.h"

int HandleCls(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    CDevice& dev = AsDevice(device);
    dev.GetErrorQueue()->Clear();
    dev.Status().ClearAll();
    return 0;
}

int HandleSystemVersion(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    static const char kVersion[] = "\"1999.0\"";
    device.Write(kVersion, std::strlen(kVersion));
    return 0;
}

int HandleIdn(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    // The identity text only: a NUL inside a response would break every string comparison
    // an application makes.
    const std::string& identity = AsDevice(device).Identity();
    device.Write(identity.data(), identity.size());
    return 0;
}

int HandleRst(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    // Reports nothing, even when the instrument does not answer.
    AsDevice(device).ResetInstrument();
    return 0;
}

int HandleOpc(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    AsDevice(device).WaitForRounds();
    static const char kComplete[] = "+1";
    device.Write(kComplete, std::strlen(kComplete));
    return 0;
}
