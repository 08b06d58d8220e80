#pragma once
// A read-only table of protocol code names, for traces, simulators and tests. The tables are
// generated from the same lists as the code enumerations, so a name and its value never drift.
#include <cstddef>
#include <cstdint>
#include <string_view>

struct CodeEntry {
    std::int32_t value;
    const char* name;
};

class CodeTable {
public:
    template <std::size_t N>
    constexpr explicit CodeTable(const CodeEntry (&entries)[N]) : m_pBegin(entries), m_nSize(N)
    {
    }

    const CodeEntry* begin() const { return m_pBegin; }
    const CodeEntry* end() const { return m_pBegin + m_nSize; }
    std::size_t size() const { return m_nSize; }

    // The name of the first entry whose value, taken as a 16-bit word, equals word; empty if none.
    std::string_view NameOf(std::uint16_t word) const;

private:
    const CodeEntry* m_pBegin;
    std::size_t m_nSize;
};

// Helpers for the X-macro lists: a list entry is either NAME(n), one more than its
// predecessor (the first is 0), or VALUE(n, v), which sets the value.
#define QRG_CODE_ENUM_NAME(name) name,
#define QRG_CODE_ENUM_VALUE(name, value) name = (value),
#define QRG_CODE_TABLE_NAME(name) {name, #name},
#define QRG_CODE_TABLE_VALUE(name, value) {name, #name},
