#pragma once
// The frame of every exported VISA function: nothing thrown inside may cross into the
// application.
#include <new>

#include "api/SessionRegistry.h"

template <typename Fn>
ViStatus Guarded(Fn&& fn)
{
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        return VI_ERROR_ALLOC;
    } catch (...) {
        return VI_ERROR_SYSTEM_ERROR;
    }
}

// Runs fn on the open session of that handle; VI_ERROR_INV_OBJECT for any other handle.
template <typename Fn>
ViStatus WithSession(ViSession handle, Fn&& fn)
{
    return Guarded([&]() -> ViStatus {
        const auto session = SessionRegistry::Instance().Find(handle);
        return session ? fn(*session) : VI_ERROR_INV_OBJECT;
    });
}
