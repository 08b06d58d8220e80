#include "api/SessionRegistry.h"

#include "api/DefaultDevice.h"
#include "api/HandleSpace.h"
#include "platform/DynamicLibrary.h"

namespace {

// Any object of this library: it tells the loader which module the sessions run in.
const char g_anchor = 0;

// A session with a reference to the library that contains it (none when the code is built into
// a program), given back once the session and its threads are gone.
std::shared_ptr<CIOBuffer> MakeSession(const DeviceFactory& factory)
{
    auto library = std::make_shared<qrg::CDynamicLibrary>();
    library->OpenContaining(&g_anchor);
    return std::shared_ptr<CIOBuffer>(new CIOBuffer(factory), [library](CIOBuffer* session) { delete session; });
}

}  // namespace

SessionRegistry& SessionRegistry::Instance()
{
    static qrg::CImmortal<SessionRegistry> registry;
    return registry.Get();
}

SessionRegistry::SessionRegistry() : m_factory(MakeDefaultDevice) {}

void SessionRegistry::SetDeviceFactory(DeviceFactory factory)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_factory = std::move(factory);
}

ViStatus SessionRegistry::Open(const char* resource, std::uint32_t openTimeout, std::shared_ptr<CIOBuffer>& session)
{
    DeviceFactory factory;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        factory = m_factory;
    }
    // The handshake may take as long as the instrument needs; other sessions must not wait.
    auto candidate = MakeSession(factory);
    const ViStatus status = candidate->OpenSession(resource, openTimeout);
    if (status != VI_SUCCESS) {
        candidate->CloseSession();
        return status;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    candidate->SetHandle(HandleSpace::Instance().Draw());
    m_sessions.push_back(candidate);
    session = std::move(candidate);
    return VI_SUCCESS;
}

std::shared_ptr<CIOBuffer> SessionRegistry::Find(ViSession handle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& session : m_sessions) {
        if (session->Handle() == handle) {
            return session;
        }
    }
    return nullptr;
}

ViStatus SessionRegistry::Close(ViSession handle)
{
    std::shared_ptr<CIOBuffer> closing;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it) {
            if ((*it)->Handle() == handle) {
                closing = std::move(*it);
                m_sessions.erase(it);
                HandleSpace::Instance().Release(handle);
                break;
            }
        }
    }
    if (!closing) {
        return VI_ERROR_INV_OBJECT;
    }
    // Closed here, outside the lock and within the close's bound, whatever other threads are
    // doing: a call of theirs still inside the session gives up at once, and the last of them
    // to let go of it destroys what is left.
    closing->Close();
    return VI_SUCCESS;
}
