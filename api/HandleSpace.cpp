#include "api/HandleSpace.h"

#include <random>

HandleSpace& HandleSpace::Instance()
{
    // Never destroyed: sessions left open at exit still hold their handles.
    static qrg::CImmortal<HandleSpace> space;
    return space.Get();
}

template <typename Generator>
ViObject HandleSpace::Keep(Generator& generator)
{
    std::uniform_int_distribution<ViUInt32> draw(0, 0xFFFFFFFEu);
    const ViObject handle = draw(generator) + 1;
    return m_inUse.insert(handle).second ? handle : 0;
}

ViObject HandleSpace::Draw()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (;;) {
        // A fresh generator per handle, seeded from the nondeterministic source.
        std::random_device source;
        std::mt19937 generator(source());
        if (const ViObject handle = Keep(generator)) {
            return handle;
        }
    }
}

ViObject HandleSpace::DrawOften()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (;;) {
        if (const ViObject handle = Keep(m_often)) {
            return handle;
        }
    }
}

void HandleSpace::Release(ViObject handle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_inUse.erase(handle);
}
