#include "visa/ResourceLocks.h"

#include <cctype>
#include <map>
#include <mutex>

#include "platform/Immortal.h"

namespace {

struct LockTable {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<CResourceLock>> locks;
};

std::string CaseFolded(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

std::shared_ptr<CResourceLock> ResourceLockOf(const CResourceName& name)
{
    // Never destroyed, like the registries: sessions left open at exit keep their locks.
    static qrg::CImmortal<LockTable> instance;
    LockTable& table = instance.Get();
    const std::string key = CaseFolded(name.Expanded());
    std::lock_guard<std::mutex> lock(table.mutex);
    for (auto entry = table.locks.begin(); entry != table.locks.end();) {
        entry = entry->second.expired() ? table.locks.erase(entry) : std::next(entry);
    }
    std::weak_ptr<CResourceLock>& slot = table.locks[key];
    std::shared_ptr<CResourceLock> found = slot.lock();
    if (!found) {
        found = std::make_shared<CResourceLock>();
        slot = found;
    }
    return found;
}
