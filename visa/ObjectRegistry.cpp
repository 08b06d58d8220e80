#include "visa/ObjectRegistry.h"

#include "api/HandleSpace.h"

ObjectRegistry& ObjectRegistry::Instance()
{
    // Never destroyed, like the session registry: sessions left open at exit stay registered.
    static qrg::CImmortal<ObjectRegistry> registry;
    return registry.Get();
}

ViObject ObjectRegistry::AddManager(std::shared_ptr<CVisaObject> manager)
{
    const ViObject handle = HandleSpace::Instance().Draw();
    std::lock_guard<std::mutex> lock(m_lock);
    m_objects[handle] = Entry{std::move(manager), 0, true};
    return handle;
}

ViObject ObjectRegistry::Add(std::shared_ptr<CVisaObject> object, ViObject owner, ViObject handle)
{
    const bool draw = handle == 0;
    if (draw) {
        handle = HandleSpace::Instance().Draw();
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_objects.find(owner);
        if (found != m_objects.end() && found->second.owner == 0) {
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

bool ObjectRegistry::IsManager(ViObject handle) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_objects.find(handle);
    return found != m_objects.end() && found->second.owner == 0;
}

bool ObjectRegistry::Close(ViObject handle)
{
    std::vector<std::shared_ptr<CVisaObject>> closing;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_objects.find(handle);
        if (found == m_objects.end()) {
            return false;
        }
        const bool manager = found->second.owner == 0;
        for (auto it = m_objects.begin(); it != m_objects.end();) {
            if (it->first == handle || (manager && it->second.owner == handle)) {
                if (it->second.drawn) {
                    HandleSpace::Instance().Release(it->first);
                }
                closing.push_back(std::move(it->second.object));
                it = m_objects.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& object : closing) {
        object->Close();
    }
    return true;
}
