#include "platform/DynamicLibrary.h"

#include <utility>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace qrg {

CDynamicLibrary::~CDynamicLibrary() { Close(); }

CDynamicLibrary::CDynamicLibrary(CDynamicLibrary&& other) noexcept
    : m_hModule(std::exchange(other.m_hModule, nullptr)), m_strError(std::move(other.m_strError))
{
}

CDynamicLibrary& CDynamicLibrary::operator=(CDynamicLibrary&& other) noexcept
{
    if (this != &other) {
        Close();
        m_hModule = std::exchange(other.m_hModule, nullptr);
        m_strError = std::move(other.m_strError);
    }
    return *this;
}

void CDynamicLibrary::ForgetError()
{
    // Gives the text's memory back too: a holder that is never destroyed (it lives in a library
    // that may be unloaded) keeps nothing of an attempt that failed.
    std::string().swap(m_strError);
}

#if !defined(_WIN32)
// The loader calls; the Windows ones are in win32/DynamicLibrary.cpp.

bool CDynamicLibrary::Open(const std::string& path)
{
    Close();
    m_hModule = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_hModule == nullptr) {
        const char* reason = ::dlerror();
        m_strError = reason != nullptr ? reason : "cannot open " + path;
        return false;
    }
    ForgetError();
    return true;
}

bool CDynamicLibrary::OpenContaining(const void* address)
{
    Close();
    Dl_info info{};
    if (address != nullptr && ::dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
        m_hModule = ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    }
    if (m_hModule == nullptr) {
        m_strError = "no loaded library contains the address";
        return false;
    }
    ForgetError();
    return true;
}

void* CDynamicLibrary::Symbol(const char* name) const
{
    return m_hModule != nullptr && name != nullptr ? ::dlsym(m_hModule, name) : nullptr;
}

void CDynamicLibrary::Close()
{
    if (m_hModule != nullptr) {
        ::dlclose(m_hModule);
        m_hModule = nullptr;
    }
}

std::string ModuleDirectory(const void* address)
{
    Dl_info info{};
    if (address == nullptr || ::dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    const std::string file(info.dli_fname);
    const std::string::size_type slash = file.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : file.substr(0, slash);
}

#endif

}  // namespace qrg
