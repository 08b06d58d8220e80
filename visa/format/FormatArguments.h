#pragma once
// The arguments a format names, taken one after another in the type each directive gives them.
// The formatted operations take them from a variable argument list; tests and the fuzz target
// can give them from a list of their own.
#include <cstdarg>

class IFormatArguments {
public:
    virtual int Int() = 0;  // also what short and char arguments are promoted to
    virtual long long LongLong() = 0;
    virtual double Double() = 0;  // also what float arguments are promoted to
    virtual long double LongDouble() = 0;
    virtual void* Pointer() = 0;

protected:
    ~IFormatArguments() = default;
};

// The arguments of a va_list. One object may serve a print and then a scan (viQueryf), which
// go on where the other left off.
class CVaListArguments final : public IFormatArguments {
public:
    explicit CVaListArguments(va_list args) { va_copy(m_List, args); }
    ~CVaListArguments() { va_end(m_List); }
    CVaListArguments(const CVaListArguments&) = delete;
    CVaListArguments& operator=(const CVaListArguments&) = delete;

    int Int() override { return va_arg(m_List, int); }
    long long LongLong() override { return va_arg(m_List, long long); }
    double Double() override { return va_arg(m_List, double); }
    long double LongDouble() override { return va_arg(m_List, long double); }
    void* Pointer() override { return va_arg(m_List, void*); }

private:
    va_list m_List;
};
