#pragma once
// Runs an exported function's work on the flavour's object of that handle and kind;
// VI_ERROR_INV_OBJECT for any other handle. Nothing thrown inside reaches the application.
#include "api/Guarded.h"
#include "visa/ObjectRegistry.h"

template <typename T, typename Fn>
ViStatus WithObject(ViObject handle, Fn&& fn)
{
    return Guarded([&]() -> ViStatus {
        const auto object = ObjectRegistry::Instance().Find<T>(handle);
        return object ? fn(*object) : VI_ERROR_INV_OBJECT;
    });
}
