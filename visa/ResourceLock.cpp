#include "visa/ResourceLock.h"

#include <atomic>
#include <chrono>

namespace {

// A key no other shared lock of the process had, for a request that names none.
std::string NewAccessKey()
{
    static std::atomic<unsigned long long> issued{0};
    return "qrg-shared-" + std::to_string(++issued);
}

}  // namespace

ViStatus CResourceLock::Lock(CLockHold& hold, ViAccessMode type, ViUInt32 timeoutMs, const std::string& requestedKey,
                             std::string& accessKey)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (type == VI_EXCLUSIVE_LOCK) {
        if (hold.exclusive > 0) {
            ++hold.exclusive;
            return VI_SUCCESS_NESTED_EXCLUSIVE;
        }
        const ViStatus status = Await(lock, hold, timeoutMs, [&] { return MayLockExclusive(hold); });
        if (status == VI_SUCCESS) {
            m_exclusive = &hold;
            hold.exclusive = 1;
        }
        return status;
    }
    if (type != VI_SHARED_LOCK) {
        return VI_ERROR_INV_LOCK_TYPE;
    }
    if (hold.shared > 0) {
        if (!requestedKey.empty() && requestedKey != m_sharedKey) {
            return VI_ERROR_INV_ACCESS_KEY;
        }
        ++hold.shared;
        accessKey = m_sharedKey;
        return VI_SUCCESS_NESTED_SHARED;
    }
    const ViStatus status = Await(lock, hold, timeoutMs, [&] { return MayShare(hold, requestedKey); });
    if (status == VI_SUCCESS) {
        if (m_sharers++ == 0) {
            m_sharedKey = requestedKey.empty() ? NewAccessKey() : requestedKey;
        }
        hold.shared = 1;
        accessKey = m_sharedKey;
    }
    return status;
}

ViStatus CResourceLock::Unlock(CLockHold& hold)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (hold.exclusive > 0) {
        if (--hold.exclusive == 0) {
            m_exclusive = nullptr;
            m_changed.notify_all();
        }
    } else if (hold.shared > 0) {
        if (--hold.shared == 0) {
            LetGoOfShared();
        }
    } else {
        return VI_ERROR_SESN_NLOCKED;
    }
    return Nested(hold);
}

ViStatus CResourceLock::WaitForAccess(const CLockHold& hold, ViUInt32 timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return Await(lock, hold, timeoutMs, [&] { return MayUse(hold); });
}

ViAccessMode CResourceLock::State() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_exclusive != nullptr) {
        return VI_EXCLUSIVE_LOCK;
    }
    return m_sharers > 0 ? VI_SHARED_LOCK : VI_NO_LOCK;
}

void CResourceLock::Release(CLockHold& hold)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    hold.closed = true;
    if (m_exclusive == &hold) {
        m_exclusive = nullptr;
    }
    hold.exclusive = 0;
    if (hold.shared > 0) {
        hold.shared = 0;
        LetGoOfShared();
    }
    m_changed.notify_all();  // the session's own waits end too
}

bool CResourceLock::MayUse(const CLockHold& hold) const
{
    return (m_exclusive == nullptr || m_exclusive == &hold) && (m_sharers == 0 || hold.shared > 0);
}

bool CResourceLock::MayLockExclusive(const CLockHold& hold) const
{
    return m_exclusive == nullptr && (m_sharers == 0 || hold.shared > 0);
}

bool CResourceLock::MayShare(const CLockHold& hold, const std::string& key) const
{
    return (m_exclusive == nullptr || m_exclusive == &hold) && (m_sharers == 0 || (!key.empty() && key == m_sharedKey));
}

template <typename Granted>
ViStatus CResourceLock::Await(std::unique_lock<std::mutex>& lock, const CLockHold& hold, ViUInt32 timeoutMs, Granted granted)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (hold.closed) {
            return VI_ERROR_ABORT;
        }
        if (granted()) {
            return VI_SUCCESS;
        }
        if (timeoutMs == VI_TMO_INFINITE) {
            m_changed.wait(lock);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            return VI_ERROR_RSRC_LOCKED;
        } else {
            m_changed.wait_until(lock, deadline);
        }
    }
}

void CResourceLock::LetGoOfShared()
{
    --m_sharers;  // the key stays until the next first sharer replaces it
    m_changed.notify_all();
}

ViStatus CResourceLock::Nested(const CLockHold& hold)
{
    if (hold.exclusive > 0) {
        return VI_SUCCESS_NESTED_EXCLUSIVE;
    }
    return hold.shared > 0 ? VI_SUCCESS_NESTED_SHARED : VI_SUCCESS;
}
