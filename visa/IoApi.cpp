// Basic I/O of the flavour: the core session's queues.
#include "visa/VisaSession.h"
#include "visa/WithObject.h"

extern "C" {

ViStatus QRG_VI_FUNC viWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        return buf == nullptr ? VI_ERROR_USER_BUF : session.Core().Write(buf, cnt, retCnt);
    });
}

ViStatus QRG_VI_FUNC viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        return buf == nullptr ? VI_ERROR_USER_BUF : session.Core().Read(buf, cnt, retCnt);
    });
}

}  // extern "C"
