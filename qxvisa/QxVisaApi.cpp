// The eight exported functions: check the arguments and the handle, then the session does the
// work. Nothing thrown inside may cross into the caller.
#include <memory>
#include <new>
#include <utility>

#include "qxvisa/QxVisa.h"
#include "qxvisa/ResourceName.h"
#include "qxvisa/SessionTable.h"
#include "qxvisa/SocketConnect.h"

using qxvisa::CSessionTable;
using qxvisa::CSocketSession;

namespace {

template <typename Body>
ViStatus NoThrow(Body&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return VI_ERROR_ALLOC;
    } catch (...) {
        return VI_ERROR_SYSTEM_ERROR;
    }
}

// Runs body on the socket session behind handle; a resource manager's handle gives onManager.
template <typename Body>
ViStatus OnSession(ViSession handle, Body&& body, ViStatus onManager = VI_ERROR_INV_OBJECT)
{
    return NoThrow([&]() -> ViStatus {
        CSessionTable& table = CSessionTable::Instance();
        const std::shared_ptr<CSocketSession> session = table.FindSession(handle);
        if (!session) {
            return table.IsManager(handle) ? onManager : VI_ERROR_INV_OBJECT;
        }
        return body(*session);
    });
}

// viRead and viWrite: a null buffer is refused; the count of bytes moved is reported (when
// asked for) whatever the status.
template <typename Buffer, typename Transfer>
ViStatus TransferBytes(ViSession handle, Buffer buf, ViPUInt32 retCnt, Transfer&& transfer)
{
    if (retCnt != nullptr) {
        *retCnt = 0;
    }
    return OnSession(handle, [&](CSocketSession& session) -> ViStatus {
        if (buf == nullptr) {
            return VI_ERROR_USER_BUF;
        }
        ViUInt32 done = 0;
        const ViStatus status = transfer(session, done);
        if (retCnt != nullptr) {
            *retCnt = done;
        }
        return status;
    });
}

ViUInt32 ConnectLimit(ViUInt32 openTimeout)
{
    if (openTimeout == VI_TMO_IMMEDIATE) {
        return qxvisa::kDefaultConnectMs;
    }
    return openTimeout > qxvisa::kMaxTimeoutMs ? qxvisa::kMaxTimeoutMs : openTimeout;
}

}  // namespace

extern "C" {

ViStatus QRG_VI_FUNC viOpenDefaultRM(ViPSession vi)
{
    if (vi == nullptr) {
        return VI_ERROR_USER_BUF;
    }
    return NoThrow([&] {
        *vi = CSessionTable::Instance().AddManager();
        return VI_SUCCESS;
    });
}

ViStatus QRG_VI_FUNC viOpen(ViSession sesn, ViConstRsrc name, ViAccessMode /*mode*/, ViUInt32 timeout, ViPSession vi)
{
    return NoThrow([&]() -> ViStatus {
        CSessionTable& table = CSessionTable::Instance();
        if (!table.IsManager(sesn)) {
            return VI_ERROR_INV_OBJECT;
        }
        qxvisa::SocketResource resource;
        if (!qxvisa::ParseSocketResource(name, resource)) {
            return VI_ERROR_INV_RSRC_NAME;
        }
        if (vi == nullptr) {
            return VI_ERROR_USER_BUF;
        }
        qrg::net::SocketHandle fd = qrg::net::kNoSocket;
        const ViStatus connected = qxvisa::ConnectSocket(resource, ConnectLimit(timeout), fd);
        if (connected != VI_SUCCESS) {
            return connected;
        }
        std::shared_ptr<CSocketSession> session;
        try {
            session = std::make_shared<CSocketSession>(fd);
        } catch (...) {
            qrg::net::CloseSocket(fd);
            throw;
        }
        return table.AddSession(sesn, std::move(session), *vi);
    });
}

ViStatus QRG_VI_FUNC viClose(ViObject vi)
{
    return NoThrow([&] { return CSessionTable::Instance().Close(vi); });
}

ViStatus QRG_VI_FUNC viGetAttribute(ViObject vi, ViAttr attrName, void* attrValue)
{
    return OnSession(
        vi, [&](CSocketSession& session) { return session.GetAttribute(attrName, attrValue); }, VI_ERROR_NSUP_ATTR);
}

ViStatus QRG_VI_FUNC viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue)
{
    return OnSession(
        vi, [&](CSocketSession& session) { return session.SetAttribute(attrName, attrValue); }, VI_ERROR_NSUP_ATTR);
}

ViStatus QRG_VI_FUNC viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt)
{
    return TransferBytes(vi, buf, retCnt, [&](CSocketSession& session, ViUInt32& done) { return session.Read(buf, cnt, done); });
}

ViStatus QRG_VI_FUNC viWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt)
{
    return TransferBytes(vi, buf, retCnt, [&](CSocketSession& session, ViUInt32& done) { return session.Write(buf, cnt, done); });
}

ViStatus QRG_VI_FUNC viClear(ViSession vi)
{
    return OnSession(vi, [](CSocketSession& session) { return session.Clear(); });
}

}  // extern "C"
