#pragma once
// The process-wide list of open sessions; their handles come from the HandleSpace.
//
// Sessions the application leaves open are never closed behind its back: the registry is never
// destroyed, so at process exit their threads go on (or, on Windows, have been ended) without
// anything they use going away, and the operating system closes their connections. Each session
// also keeps the library it runs in loaded, so that unloading the library with sessions open
// does not pull the code from under their threads.
#include <list>
#include <memory>
#include <mutex>

#include "SCPI_core/IOBuffer.h"
#include "platform/Immortal.h"

class SessionRegistry {
public:
    static SessionRegistry& Instance();

    // Opens a session on resource; on success it is registered and its handle drawn.
    ViStatus Open(const char* resource, std::uint32_t openTimeout, std::shared_ptr<CIOBuffer>& session);
    // The session with this handle, or null. Holding the pointer keeps the session alive
    // through a call even when another thread closes it meanwhile (the call then gives up).
    std::shared_ptr<CIOBuffer> Find(ViSession handle);
    // Unregisters the session and closes it on the calling thread.
    ViStatus Close(ViSession handle);

    // The device every new session gets; the product installs the generator's.
    void SetDeviceFactory(DeviceFactory factory);

private:
    template <typename T>
    friend class qrg::CImmortal;
    SessionRegistry();

    std::mutex m_lock;
    std::list<std::shared_ptr<CIOBuffer>> m_sessions;  // oldest first
    DeviceFactory m_factory;
};
