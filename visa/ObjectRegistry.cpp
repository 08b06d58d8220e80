#include "visa/ObjectRegistry.h"

#include <algorithm>

#include "api/HandleSpace.h"

ObjectRegistry& ObjectRegistry::Instance()
{
    // Never destroyed, like the session registry: sessions left open at exit stay registered.
    static qrg::CImmortal<ObjectRegistry> registry;
    return registry.Get();
}

ViObject ObjectRegistry::AddManager(std::shared_ptr<CVisaObject> manager)
{
    const ViObject handle = HandleSpace::Instance().DrawOften();
    std::lock_guard<std::mutex> lock(m_lock);
    m_objects[handle] = Entry{std::move(manager), 0, true};
    return handle;
}

ViObject ObjectRegistry::Add(std::shared_ptr<CVisaObject> object, ViObject owner, ViObject handle)
{
    const bool draw = handle == 0;
    if (draw) {
        handle = HandleSpace::Instance().DrawOften();
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_objects.count(owner) != 0) {
            m_objects[handle] = Entry{std::move(object), owner, draw};
            return handle;
        }
    }
    if (draw) {
        HandleSpace::Instance().Release(handle);
    }
    return 0;
}

std::shared_ptr<CVisaObject> ObjectRegistry::Find(ViObject handle) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_objects.find(handle);
    return found != m_objects.end() ? found->second.object : nullptr;
}

bool ObjectRegistry::Close(ViObject handle)
{
    std::vector<std::shared_ptr<CVisaObject>> closing;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_objects.count(handle) == 0) {
            return false;
        }
        // Owners before what they own: each round takes the objects whose owner the last took.
        std::vector<ViObject> owners{handle};
        Take(handle, closing);
        while (!owners.empty()) {
            std::vector<ViObject> owned;
            for (const auto& [candidate, entry] : m_objects) {
                if (std::find(owners.begin(), owners.end(), entry.owner) != owners.end()) {
                    owned.push_back(candidate);
                }
            }
            for (const ViObject taken : owned) {
                Take(taken, closing);
            }
            owners = std::move(owned);
        }
    }
    for (const auto& object : closing) {
        object->Close();
    }
    return true;
}

void ObjectRegistry::Take(ViObject handle, std::vector<std::shared_ptr<CVisaObject>>& closing)
{
    const auto found = m_objects.find(handle);
    if (found->second.drawn) {
        HandleSpace::Instance().Release(handle);
    }
    closing.push_back(std::move(found->second.object));
    m_objects.erase(found);
}
