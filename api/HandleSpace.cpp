#include "api/HandleSpace.h"

#include <random>

HandleSpace& HandleSpace::Instance()
{
    // Never destroyed: sessions left open at exit still hold their handles.
    static qrg::CImmortal<HandleSpace> space;
    return space.Get();
}

ViObject HandleSpace::Draw()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (;;) {
        // A fresh generator per handle, seeded from the nondeterministic source.
        std::random_device source;
        std::mt19937 generator(source());
        std::uniform_int_distribution<ViUInt32> draw(0, 0xFFFFFFFEu);
        const ViObject handle = draw(generator) + 1;
        if (m_inUse.insert(handle).second) {
            return handle;
        }
    }
}

void HandleSpace::Release(ViObject handle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_inUse.erase(handle);
}
