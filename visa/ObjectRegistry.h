#pragma once
// The objects of the flavour by handle: resource-manager sessions and what is opened through
// them (sessions, find lists; later the event contexts of a session). Every object but a
// resource-manager session has an owner, the object it was opened through, and closing an object
// closes everything it owns, and what that owns. Handles come from the one HandleSpace that the
// sessions' handles come from too.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "include/visa.h"
#include "platform/Immortal.h"

class CVisaObject {
public:
    virtual ~CVisaObject() = default;
    // The object has left the registry (its handle is no longer found): let go of what it holds.
    virtual void Close() {}
};

class ObjectRegistry {
public:
    static ObjectRegistry& Instance();

    // Registers a resource-manager session under a new handle.
    ViObject AddManager(std::shared_ptr<CVisaObject> manager);
    // Registers object under owner, with a new handle, or with handle when the object already has
    // one (a session's); 0 when owner is not registered (it may have been closed meanwhile).
    ViObject Add(std::shared_ptr<CVisaObject> object, ViObject owner, ViObject handle = 0);

    std::shared_ptr<CVisaObject> Find(ViObject handle) const;
    template <typename T>
    std::shared_ptr<T> Find(ViObject handle) const
    {
        return std::dynamic_pointer_cast<T>(Find(handle));
    }

    // Unregisters the object and everything it owns, and what that owns, and closes them (outside
    // the registry's lock, owners first). False for a handle the registry does not hold.
    bool Close(ViObject handle);

private:
    template <typename T>
    friend class qrg::CImmortal;
    ObjectRegistry() = default;

    struct Entry {
        std::shared_ptr<CVisaObject> object;
        ViObject owner = 0;  // 0: a resource-manager session
        bool drawn = false;  // the handle was drawn here and goes back to the HandleSpace
    };

    // Moves the object out of the registry into closing; the caller holds m_lock.
    void Take(ViObject handle, std::vector<std::shared_ptr<CVisaObject>>& closing);

    mutable std::mutex m_lock;
    std::map<ViObject, Entry> m_objects;
};
