// Device clear, status byte and trigger of the flavour: the core session's own, so that each
// keeps its place among the session's messages and responses. Each reaches the instrument, so
// each first waits, as viWrite does, until no other session's lock bars this one.
#include "visa/VisaSession.h"
#include "visa/WithObject.h"

namespace {

template <typename Fn>
ViStatus WithAccess(ViSession vi, Fn&& fn)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        const ViStatus access = session.WaitForAccess();
        return access != VI_SUCCESS ? access : fn(session);
    });
}

}  // namespace

extern "C" {

ViStatus QRG_VI_FUNC viClear(ViSession vi)
{
    return WithAccess(vi, [](CVisaSession& session) { return session.Clear(); });
}

ViStatus QRG_VI_FUNC viReadSTB(ViSession vi, ViPUInt16 status)
{
    if (status == nullptr) {
        return WithObject<CVisaSession>(vi, [](CVisaSession&) { return VI_ERROR_USER_BUF; });
    }
    return WithAccess(vi, [&](CVisaSession& session) { return session.Core().ReadStatusByte(status); });
}

ViStatus QRG_VI_FUNC viAssertTrigger(ViSession vi, ViUInt16 protocol)
{
    // A socket resource has the one trigger a message gives.
    if (protocol != VI_TRIG_PROT_DEFAULT) {
        return WithObject<CVisaSession>(vi, [](CVisaSession&) { return VI_ERROR_INV_PROT; });
    }
    return WithAccess(vi, [](CVisaSession& session) { return session.Core().AssertTrigger(); });
}

}  // extern "C"
