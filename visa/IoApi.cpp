// Basic I/O of the flavour: the core session's queues, once no other session's lock bars the
// session from its resource.
#include "visa/VisaSession.h"
#include "visa/WithObject.h"

namespace {

// Runs io on the session's core when it may use its resource; a call the locks refuse moves
// nothing.
template <typename Io>
ViStatus Transfer(ViSession vi, const void* buf, ViPUInt32 retCnt, Io&& io)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        if (buf == nullptr) {
            return VI_ERROR_USER_BUF;
        }
        const ViStatus access = session.WaitForAccess();
        if (access != VI_SUCCESS) {
            if (retCnt != nullptr) {
                *retCnt = 0;
            }
            return access;
        }
        return io(session.Core());
    });
}

}  // namespace

extern "C" {

ViStatus QRG_VI_FUNC viWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt)
{
    return Transfer(vi, buf, retCnt, [&](CIOBuffer& core) { return core.Write(buf, cnt, retCnt); });
}

ViStatus QRG_VI_FUNC viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt)
{
    return Transfer(vi, buf, retCnt, [&](CIOBuffer& core) { return core.Read(buf, cnt, retCnt); });
}

}  // extern "C"
