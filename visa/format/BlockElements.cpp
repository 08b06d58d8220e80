#include "visa/format/BlockElements.h"

#include <cstdint>
#include <cstring>

namespace {

// The element at from as a number, whatever the machine's byte order.
std::uint64_t Load(const unsigned char* from, std::size_t size)
{
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    switch (size) {
    case 2:
        std::memcpy(&u16, from, size);
        return u16;
    case 4:
        std::memcpy(&u32, from, size);
        return u32;
    case 8:
        std::memcpy(&u64, from, size);
        return u64;
    default:
        return *from;
    }
}

void Store(std::uint64_t value, unsigned char* to, std::size_t size)
{
    const auto u16 = static_cast<std::uint16_t>(value);
    const auto u32 = static_cast<std::uint32_t>(value);
    switch (size) {
    case 2:
        std::memcpy(to, &u16, size);
        break;
    case 4:
        std::memcpy(to, &u32, size);
        break;
    case 8:
        std::memcpy(to, &value, size);
        break;
    default:
        *to = static_cast<unsigned char>(value);
        break;
    }
}

// Byte i (0 = first on the wire) of an element of size bytes.
unsigned Shift(std::size_t i, std::size_t size, bool littleEndian)
{
    return static_cast<unsigned>(8 * (littleEndian ? i : size - 1 - i));
}

}  // namespace

std::size_t ElementSize(LengthModifier length)
{
    switch (length) {
    case LengthModifier::kShort:
        return 2;
    case LengthModifier::kLong:
    case LengthModifier::kFloat:
        return 4;
    case LengthModifier::kLongLong:
    case LengthModifier::kDouble:
        return 8;
    default:
        return 1;
    }
}

void EncodeElements(const void* elements, std::size_t count, std::size_t size, bool littleEndian, char* wire)
{
    const auto* from = static_cast<const unsigned char*>(elements);
    for (std::size_t e = 0; e < count; ++e, from += size) {
        const std::uint64_t value = Load(from, size);
        for (std::size_t i = 0; i < size; ++i)
            *wire++ = static_cast<char>((value >> Shift(i, size, littleEndian)) & 0xFF);
    }
}

void DecodeElements(const char* wire, std::size_t count, std::size_t size, bool littleEndian, void* elements)
{
    auto* to = static_cast<unsigned char*>(elements);
    for (std::size_t e = 0; e < count; ++e, to += size) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(*wire++)} << Shift(i, size, littleEndian);
        Store(value, to, size);
    }
}
