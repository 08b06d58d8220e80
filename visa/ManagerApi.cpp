// The resource manager of the flavour: its sessions, the names it parses, the resources it finds
// and the sessions it opens.
#include <cstdlib>

#include "visa/AttributeValue.h"
#include "visa/FindList.h"
#include "visa/FindPattern.h"
#include "visa/ManagerSession.h"
#include "visa/ResourceList.h"
#include "visa/VisaSession.h"
#include "visa/WithObject.h"

namespace {

ViStatus OpenManager(ViPSession vi)
{
    if (vi == nullptr) {
        return VI_ERROR_USER_BUF;
    }
    return Guarded([&] {
        *vi = ObjectRegistry::Instance().AddManager(std::make_shared<CManagerSession>());
        return VI_SUCCESS;
    });
}

// The resources whose name, with or without the tag, the expression matches.
std::vector<std::string> Matching(const CFindPattern& pattern)
{
    std::vector<std::string> found;
    for (std::string& name : ListedResources(std::getenv(kResourceListVariable))) {
        const std::string_view untagged(name.data(), name.rfind("::"));
        if (pattern.Matches(untagged) || pattern.Matches(name)) {
            found.push_back(std::move(name));
        }
    }
    return found;
}

// The flavour's session on a core session just opened, with the exclusive lock when the access
// mode asks for it (waiting up to the open timeout, before anyone can see the session); closes
// the core session when the flavour cannot take it.
ViStatus Adopt(std::shared_ptr<CIOBuffer> core, const CResourceName& name, ViSession manager, ViAccessMode mode,
               ViUInt32 timeout, ViPSession vi)
{
    const ViSession handle = core->Handle();
    try {
        ViStatus status = SetFlavourDefaults(core->Device());
        auto session = std::make_shared<CVisaSession>(std::move(core), name, manager);
        if (status == VI_SUCCESS && (mode & VI_EXCLUSIVE_LOCK) != 0) {
            std::string unused;
            status = session->ResourceLock().Lock(session->LockHold(), VI_EXCLUSIVE_LOCK, timeout, std::string(), unused);
        }
        if (status == VI_SUCCESS && ObjectRegistry::Instance().Add(session, manager, handle) == 0) {
            status = VI_ERROR_INV_OBJECT;  // the resource manager was closed meanwhile
        }
        if (status != VI_SUCCESS) {
            session->Close();
            return status;
        }
    } catch (...) {
        SessionRegistry::Instance().Close(handle);
        throw;
    }
    *vi = handle;
    return VI_SUCCESS;
}

}  // namespace

extern "C" {

ViStatus QRG_VI_FUNC viOpenDefaultRM(ViPSession vi) { return OpenManager(vi); }

ViStatus QRG_VI_FUNC viGetDefaultRM(ViPSession vi) { return OpenManager(vi); }

ViStatus QRG_VI_FUNC viParseRsrcEx(ViSession rmSesn, ViConstRsrc rsrcName, ViPUInt16 intfType, ViPUInt16 intfNum, ViChar rsrcClass[],
                                   ViChar expandedUnaliasedName[], ViChar aliasIfExists[])
{
    return WithObject<CManagerSession>(rmSesn, [&](CManagerSession&) {
        CResourceName name;
        const ViStatus status = ParseResourceName(rsrcName, name);
        if (status != VI_SUCCESS) {
            return status;
        }
        if (intfType != nullptr) {
            *intfType = VI_INTF_TCPIP;
        }
        if (intfNum != nullptr) {
            *intfNum = name.board;
        }
        if (rsrcClass != nullptr) {
            PutAttributeText(rsrcClass, name.ResourceClass());
        }
        if (expandedUnaliasedName != nullptr) {
            PutAttributeText(expandedUnaliasedName, name.Expanded());
        }
        if (aliasIfExists != nullptr) {
            aliasIfExists[0] = '\0';  // names have no aliases here
        }
        return VI_SUCCESS;
    });
}

ViStatus QRG_VI_FUNC viParseRsrc(ViSession rmSesn, ViConstRsrc rsrcName, ViPUInt16 intfType, ViPUInt16 intfNum)
{
    return viParseRsrcEx(rmSesn, rsrcName, intfType, intfNum, nullptr, nullptr, nullptr);
}

ViStatus QRG_VI_FUNC viFindRsrc(ViSession sesn, ViConstString expr, ViPFindList vi, ViPUInt32 retCnt, ViChar desc[])
{
    return WithObject<CManagerSession>(sesn, [&](CManagerSession&) {
        CFindPattern pattern;
        const ViStatus status = pattern.Compile(expr);
        if (status != VI_SUCCESS) {
            return status;
        }
        std::vector<std::string> found = Matching(pattern);
        if (retCnt != nullptr) {
            *retCnt = static_cast<ViUInt32>(found.size());
        }
        if (found.empty()) {
            return VI_ERROR_RSRC_NFOUND;
        }
        if (desc != nullptr) {
            PutAttributeText(desc, found.front());
        }
        if (vi != nullptr) {
            found.erase(found.begin());
            *vi = ObjectRegistry::Instance().Add(std::make_shared<CFindList>(std::move(found)), sesn);
            if (*vi == 0) {
                return VI_ERROR_INV_OBJECT;  // the resource manager was closed meanwhile
            }
        }
        return VI_SUCCESS;
    });
}

ViStatus QRG_VI_FUNC viFindNext(ViFindList vi, ViChar desc[])
{
    if (desc == nullptr) {
        return VI_ERROR_USER_BUF;
    }
    return WithObject<CFindList>(vi, [&](CFindList& list) { return list.Next(desc); });
}

ViStatus QRG_VI_FUNC viOpen(ViSession sesn, ViConstRsrc name, ViAccessMode mode, ViUInt32 timeout, ViPSession vi)
{
    return WithObject<CManagerSession>(sesn, [&](CManagerSession&) {
        CResourceName parsed;
        const ViStatus status = ParseResourceName(name, parsed);
        if (status != VI_SUCCESS) {
            return status;
        }
        if (vi == nullptr) {
            return VI_ERROR_USER_BUF;
        }
        // Loading a configuration has no meaning here.
        if ((mode & ~(VI_EXCLUSIVE_LOCK | VI_LOAD_CONFIG)) != 0) {
            return VI_ERROR_INV_ACC_MODE;
        }
        std::shared_ptr<CIOBuffer> core;
        const ViStatus opened = SessionRegistry::Instance().Open(parsed.Expanded().c_str(), timeout, core);
        return opened == VI_SUCCESS ? Adopt(std::move(core), parsed, sesn, mode, timeout, vi) : opened;
    });
}

}  // extern "C"
