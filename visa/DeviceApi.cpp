// Device clear, status byte and trigger of the flavour: the core session's own, so that each
// keeps its place among the session's messages and responses.
#include "visa/VisaSession.h"
#include "visa/WithObject.h"

extern "C" {

ViStatus QRG_VI_FUNC viClear(ViSession vi)
{
    return WithObject<CVisaSession>(vi, [](CVisaSession& session) { return session.Clear(); });
}

ViStatus QRG_VI_FUNC viReadSTB(ViSession vi, ViPUInt16 status)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        return status == nullptr ? VI_ERROR_USER_BUF : session.Core().ReadStatusByte(status);
    });
}

ViStatus QRG_VI_FUNC viAssertTrigger(ViSession vi, ViUInt16 protocol)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        // A socket resource has the one trigger a message gives.
        return protocol != VI_TRIG_PROT_DEFAULT ? VI_ERROR_INV_PROT : session.Core().AssertTrigger();
    });
}

}  // extern "C"
