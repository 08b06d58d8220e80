// IEEE 488.2 common commands *CLS, *IDN?, *RST and *OPC?, and SYSTem:VERSion?.
#include <cstring>

#include "scpi_gen/Device.h"
#include "scpi_gen/HandlerResult.h"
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

int HandleRst(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo& info)
{
    // A reset that never reached the instrument is reported (206 "Read timeout", 226 "Connection
    // lost", ...); what the instrument answered to one that did is not looked at.
    return ReportResult(AsDevice(device).ResetInstrument(), device, info);
}

int HandleOpc(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    AsDevice(device).WaitForRounds();
    static const char kComplete[] = "+1";
    device.Write(kComplete, std::strlen(kComplete));
    return 0;
}
