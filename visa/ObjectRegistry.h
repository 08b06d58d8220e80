#pragma once
// The objects of the flavour by handle: resource-manager sessions and what is opened through
// them (sessions, find lists; later event contexts). Every object but a resource-manager session
// has an owner, the resource-manager session it was opened through, and closing that closes it
// too. Handles come from the one HandleSpace that the sessions' handles come from too.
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
    // one (a session's); 0 when owner is not an open resource-manager session (it may have been
    // closed meanwhile).
    ViObject Add(std::shared_ptr<CVisaObject> object, ViObject owner, ViObject handle = 0);

    std::shared_ptr<CVisaObject> Find(ViObject handle) const;
    template <typename T>
    std::shared_ptr<T> Find(ViObject handle) const
    {
        return std::dynamic_pointer_cast<T>(Find(handle));
    }
    bool IsManager(ViObject handle) const;

    // Unregisters the object and, for a resource-manager session, everything opened through it,
    // and closes them (outside the registry's lock). False for a handle the registry does not
    // hold.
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

    mutable std::mutex m_lock;
    std::map<ViObject, Entry> m_objects;
};
