// IEEE 488.2 common commands *CLS, *IDN?, *RST and *OPC/*OPC?, and SYSTem:VERSion?.
#include <cstring>

#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"

int HandleCls(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    CDevice& dev = AsDevice(device);
    dev.GetErrorQueue()->Clear();
    dev.Status().ClearAll();
    dev.CancelOperationComplete();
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
    if (device.AnswersStandard()) {
        // The fourth field, the firmware version, is the version of this library: it is what
        // makes a generator of the packet protocol an SCPI instrument.
        static const char kFirmware[] = "," QRG_VERSION;
        device.Write(kFirmware, std::strlen(kFirmware));
    }
    return 0;
}

int HandleRst(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo& info)
{
    // A reset that never reached the instrument is reported (206 "Read timeout", 226 "Connection
    // lost", ...); what the instrument answered to one that did is not looked at. The standard
    // form also switches the RF output off, the safe state generic drivers expect after a reset,
    // and reports when that failed.
    CDevice& dev = AsDevice(device);
    dev.CancelOperationComplete();
    return ReportResult(dev.ResetInstrument(device.AnswersStandard()), device, info);
}

int HandleOpc(std::vector<ParamValue>&, bool isQuery, CGenericDevice& device, ErrorInfo&)
{
    CDevice& dev = AsDevice(device);
    if (!isQuery) {
        dev.ArmOperationComplete();
        return 0;
    }
    dev.WaitForRounds();
    static const char kComplete[] = "+1";
    device.Write(kComplete, std::strlen(kComplete));
    return 0;
}
