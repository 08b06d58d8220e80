#pragma once
// The handles of everything a product library hands out: sessions and, in libqrgvisa, resource
// manager sessions, find lists and event contexts. They all come from this one space, so that a
// handle names one live object only, whatever its kind.
#include <mutex>
#include <random>
#include <set>

#include "include/visatype.h"
#include "platform/Immortal.h"

class HandleSpace {
public:
    static HandleSpace& Instance();

    // A handle in 1 ... 0xFFFFFFFF that no live object has, drawn at random (handles are not
    // predictable from one another), and kept for the caller until Release. Draw seeds a fresh
    // generator from the platform's nondeterministic source for every handle, as sessions are
    // drawn; seeding costs microseconds, so DrawOften, for the objects a program makes again and
    // again (libqrgvisa's event contexts, one per service request taken), draws from one generator
    // seeded so once.
    ViObject Draw();
    ViObject DrawOften();
    void Release(ViObject handle);

private:
    template <typename T>
    friend class qrg::CImmortal;
    HandleSpace() = default;

    // Keeps the first handle generator gives that is not in use; m_lock held.
    template <typename Generator>
    ViObject Keep(Generator& generator);

    std::mutex m_lock;
    std::mt19937 m_often{std::random_device{}()};
    // A tree, not a hash set: with no handle out it holds no memory, so a library unloaded once
    // its last session is closed leaves nothing behind.
    std::set<ViObject> m_inUse;
};
