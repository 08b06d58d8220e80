#pragma once
// Marks the memory of a live packet: the mark is set while the object exists and wiped when it
// is destroyed, so a memory dump tells a live packet from a freed one. Nothing reads it.
#include <cstdint>

class CAllocationChecker {
public:
    static constexpr std::uint32_t kLiveMark = 0x39ABCDEF;

    CAllocationChecker() = default;
    CAllocationChecker(const CAllocationChecker&) {}  // a copy is a new live object
    CAllocationChecker& operator=(const CAllocationChecker&) = delete;
    ~CAllocationChecker() { m_nCheck = 0; }

private:
    volatile std::uint32_t m_nCheck = kLiveMark;  // volatile: the wipe must not be optimised away
};
