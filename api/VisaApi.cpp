// The six working VISA functions: thin checks, then the session does the work.
// Nothing thrown inside may cross into the application.
#include <cstring>

#include "api/Guarded.h"
#include "include/qrgvisa.h"

extern "C" {

ViStatus QRG_VI_FUNC viOpen(ViSession /*sesn*/, ViConstRsrc name, ViAccessMode /*mode*/, ViUInt32 timeout, ViPSession vi)
{
    if (name == nullptr || ::strnlen(name, CGenericDevice::kResourceSize) >= CGenericDevice::kResourceSize) {
        return VI_ERROR_INV_RSRC_NAME;
    }
    if (vi == nullptr) {
        return VI_ERROR_USER_BUF;
    }
    return Guarded([&]() -> ViStatus {
        std::shared_ptr<CIOBuffer> session;
        const ViStatus status = SessionRegistry::Instance().Open(name, timeout, session);
        if (status == VI_SUCCESS) {
            *vi = session->Handle();
        }
        return status;
    });
}

ViStatus QRG_VI_FUNC viClose(ViObject vi)
{
    return Guarded([&] { return SessionRegistry::Instance().Close(vi); });
}

ViStatus QRG_VI_FUNC viWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt)
{
    return WithSession(vi, [&](CIOBuffer& session) {
        return buf == nullptr ? VI_ERROR_USER_BUF : session.Write(buf, cnt, retCnt);
    });
}

ViStatus QRG_VI_FUNC viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt)
{
    return WithSession(vi, [&](CIOBuffer& session) {
        return buf == nullptr ? VI_ERROR_USER_BUF : session.Read(buf, cnt, retCnt);
    });
}

ViStatus QRG_VI_FUNC viGetAttribute(ViObject vi, ViAttr attrName, void* attrValue)
{
    return WithSession(vi, [&](CIOBuffer& session) { return session.Device().GetAttribute(attrName, attrValue); });
}

ViStatus QRG_VI_FUNC viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue)
{
    return WithSession(vi, [&](CIOBuffer& session) { return session.Device().SetAttribute(attrName, attrValue); });
}

}  // extern "C"
