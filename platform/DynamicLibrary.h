#pragma once
// A shared library loaded at run time, and where a loaded module lives on disk.
//
// Libraries are opened with every symbol resolved at once (a missing dependency fails the open,
// not a later call) and kept local: their symbols never take part in resolving anyone else's, so
// a library that exports the same names as its loader can be bound through lookups only.
#include <string>

namespace qrg {

class CDynamicLibrary {
public:
    CDynamicLibrary() = default;
    ~CDynamicLibrary();
    CDynamicLibrary(const CDynamicLibrary&) = delete;
    CDynamicLibrary& operator=(const CDynamicLibrary&) = delete;
    CDynamicLibrary(CDynamicLibrary&& other) noexcept;
    CDynamicLibrary& operator=(CDynamicLibrary&& other) noexcept;

    // Opens the library at path (closing any library held before). False on failure, with the
    // loader's reason in LastError.
    bool Open(const std::string& path);
    // Takes a reference to the module already loaded that contains address (a library, or a
    // program on Windows), so that it stays loaded until Close whoever else unloads it. Loads
    // nothing; false when no loaded library contains address.
    bool OpenContaining(const void* address);
    bool IsOpen() const { return m_hModule != nullptr; }
    // Address of an exported symbol; nullptr when it is missing or nothing is open.
    void* Symbol(const char* name) const;
    // The same, as a function pointer of the caller's type (which the caller must get right).
    template <typename Fn>
    Fn Function(const char* name) const
    {
        return reinterpret_cast<Fn>(Symbol(name));
    }
    // Unloads the library; pointers obtained from it become invalid. Safe when nothing is open.
    void Close();

    const std::string& LastError() const { return m_strError; }

private:
    void ForgetError();

    void* m_hModule = nullptr;
    std::string m_strError;
};

// The directory (without a trailing slash) of the executable or shared library whose code or
// data contains address, e.g. the address of a static object of the calling library, so that a
// library can find files installed beside it. Empty when address belongs to no loaded module.
std::string ModuleDirectory(const void* address);

}  // namespace qrg
