#pragma once
// The lock of one resource, shared by the process's sessions to it: an exclusive lock held by one
// session, a shared lock held by the sessions that gave its access key, or both (a session that
// shares the lock may take the exclusive one as well, and holds both). Each session counts its
// nested locks of each type; viUnlock lets go of the exclusive one first. A request that cannot
// be granted yet waits, without spinning, until a holder lets go, the requesting session is
// closed, or its time-out passes. No I/O: the flavour's sessions keep their hold and ask here.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

#include "include/visa.h"

// One session's part in its resource's lock: its nesting counts and whether it was closed.
// Changed only by the resource's CResourceLock, under its mutex.
struct CLockHold {
    unsigned exclusive = 0;
    unsigned shared = 0;
    bool closed = false;
};

class CResourceLock {
public:
    // viLock. An exclusive request ignores requestedKey and leaves accessKey alone; a shared one
    // joins the shared lock held with requestedKey, or starts one with requestedKey as its key
    // (an empty key: a new key of the library's), and puts the key in accessKey. VI_SUCCESS,
    // VI_SUCCESS_NESTED_EXCLUSIVE or VI_SUCCESS_NESTED_SHARED for a lock the session held
    // already; VI_ERROR_INV_ACCESS_KEY for a nested shared request with another key;
    // VI_ERROR_INV_LOCK_TYPE; VI_ERROR_RSRC_LOCKED when other sessions' locks still bar it after
    // timeoutMs (VI_TMO_INFINITE: no limit); VI_ERROR_ABORT once the session is closed.
    ViStatus Lock(CLockHold& hold, ViAccessMode type, ViUInt32 timeoutMs, const std::string& requestedKey,
                  std::string& accessKey);
    // viUnlock: VI_SUCCESS, or VI_SUCCESS_NESTED_EXCLUSIVE/_SHARED while the session still holds
    // a lock of that type; VI_ERROR_SESN_NLOCKED when it held none.
    ViStatus Unlock(CLockHold& hold);
    // Waits up to timeoutMs until no other session's lock bars this one from the resource:
    // VI_SUCCESS, VI_ERROR_RSRC_LOCKED, VI_ERROR_ABORT once the session is closed.
    ViStatus WaitForAccess(const CLockHold& hold, ViUInt32 timeoutMs);
    // VI_ATTR_RSRC_LOCK_STATE: VI_EXCLUSIVE_LOCK, VI_SHARED_LOCK or VI_NO_LOCK, whoever holds it.
    ViAccessMode State() const;
    // The session is closed: its locks go and its waits end with VI_ERROR_ABORT.
    void Release(CLockHold& hold);

private:
    bool MayUse(const CLockHold& hold) const;
    bool MayLockExclusive(const CLockHold& hold) const;
    bool MayShare(const CLockHold& hold, const std::string& key) const;
    template <typename Granted>
    ViStatus Await(std::unique_lock<std::mutex>& lock, const CLockHold& hold, ViUInt32 timeoutMs, Granted granted);
    void LetGoOfShared();
    static ViStatus Nested(const CLockHold& hold);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;  // a lock was let go of, or a session closed
    const CLockHold* m_exclusive = nullptr;
    std::size_t m_sharers = 0;
    std::string m_sharedKey;  // the shared lock's while m_sharers > 0
};
