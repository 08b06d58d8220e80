// viLock and viUnlock: a session's locks on its resource, shared with the process's other
// sessions to it (see ResourceLock.h and ResourceLocks.h). Only sessions to a resource take locks
// here: a resource-manager session or a find list answers VI_ERROR_NSUP_OPER.
#include <string>

#include "visa/AttributeValue.h"
#include "visa/VisaSession.h"
#include "visa/WithObject.h"

namespace {

template <typename Fn>
ViStatus WithLockable(ViSession vi, Fn&& fn)
{
    return WithObject<CVisaObject>(vi, [&](CVisaObject& object) {
        auto* const session = dynamic_cast<CVisaSession*>(&object);
        return session != nullptr ? fn(*session) : VI_ERROR_NSUP_OPER;
    });
}

}  // namespace

extern "C" {

ViStatus QRG_VI_FUNC viLock(ViSession vi, ViAccessMode lockType, ViUInt32 timeout, ViConstKeyId requestedKey, ViChar accessKey[])
{
    return WithLockable(vi, [&](CVisaSession& session) {
        // An exclusive lock has no key: whatever the caller passes is ignored.
        const bool shared = lockType == VI_SHARED_LOCK;
        const std::string requested = shared && requestedKey != nullptr ? requestedKey : "";
        if (requested.size() >= VI_FIND_BUFLEN) {
            return VI_ERROR_INV_ACCESS_KEY;  // it could not be handed back in an access key's buffer
        }
        std::string key;
        const ViStatus status = session.ResourceLock().Lock(session.LockHold(), lockType, timeout, requested, key);
        if (shared && status >= VI_SUCCESS && accessKey != nullptr) {
            PutAttributeText(accessKey, key);
        }
        return status;
    });
}

ViStatus QRG_VI_FUNC viUnlock(ViSession vi)
{
    return WithLockable(vi, [](CVisaSession& session) { return session.ResourceLock().Unlock(session.LockHold()); });
}

}  // extern "C"
