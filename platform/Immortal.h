#pragma once
// An object that is built in place and never destroyed, for process-wide objects that threads
// may still use while the process ends: at exit static destructors run while other threads go
// on (on Windows those threads are gone, but may have been stopped holding any lock), so an
// object that such a thread can reach must outlive them all. Its storage is part of the module,
// so a holder that is empty when its module is unloaded leaves nothing behind.
//
// Use it as a function-local static: it is built on first use, once, whatever the threads.
#include <new>
#include <utility>

namespace qrg {

template <typename T>
class CImmortal {
public:
    template <typename... Args>
    explicit CImmortal(Args&&... args)
    {
        new (m_storage) T(std::forward<Args>(args)...);
    }
    CImmortal(const CImmortal&) = delete;
    CImmortal& operator=(const CImmortal&) = delete;

    T& Get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

}  // namespace qrg
