#pragma once
// Arguments for the formatter and the scanner given as a list, each with the type it was built
// for: taking one as another type, or more than there are, breaks the property that a format
// reads exactly the arguments its directives name.
#include <cstddef>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "visa/format/FormatArguments.h"

class CFormatArgumentList final : public IFormatArguments {
public:
    enum class Kind { kInt, kLongLong, kDouble, kLongDouble, kPointer };

    void AddInt(int value) { m_List.push_back({Kind::kInt, value, 0, nullptr}); }
    void AddLongLong(long long value) { m_List.push_back({Kind::kLongLong, value, 0, nullptr}); }
    void AddDouble(double value) { m_List.push_back({Kind::kDouble, 0, value, nullptr}); }
    void AddLongDouble(double value) { m_List.push_back({Kind::kLongDouble, 0, value, nullptr}); }
    void AddPointer(void* value) { m_List.push_back({Kind::kPointer, 0, 0, value}); }

    int Int() override { return static_cast<int>(Take(Kind::kInt).integer); }
    long long LongLong() override { return Take(Kind::kLongLong).integer; }
    double Double() override { return Take(Kind::kDouble).real; }
    long double LongDouble() override { return Take(Kind::kLongDouble).real; }
    void* Pointer() override { return Take(Kind::kPointer).pointer; }

    bool AllTaken() const { return m_nNext == m_List.size(); }

private:
    struct Argument {
        Kind kind;
        long long integer;
        double real;
        void* pointer;
    };

    const Argument& Take(Kind kind)
    {
        FUZZ_CHECK(m_nNext < m_List.size());
        FUZZ_CHECK(m_List[m_nNext].kind == kind);
        return m_List[m_nNext++];
    }

    std::vector<Argument> m_List;
    std::size_t m_nNext = 0;
};
