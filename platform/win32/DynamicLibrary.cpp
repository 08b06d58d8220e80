// Run-time loading with the Windows loader. Paths are UTF-8 and are converted for the wide-char
// API, so that a library in a folder with any name can be loaded.
#include "platform/DynamicLibrary.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace qrg {

namespace {

std::string SystemMessage(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length != 0 ? std::wstring(buffer, length) : L"error " + std::to_wstring(error);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    return Narrow(text);
}

}  // namespace

bool CDynamicLibrary::Open(const std::string& path)
{
    Close();
    // An absolute path looks for the library's own dependencies beside it first.
    const DWORD flags = path.find_first_of("/\\") != std::string::npos ? LOAD_WITH_ALTERED_SEARCH_PATH : 0;
    m_hModule = ::LoadLibraryExW(Widen(path).c_str(), nullptr, flags);
    if (m_hModule == nullptr) {
        m_strError = "cannot load " + path + ": " + SystemMessage(::GetLastError());
        return false;
    }
    ForgetError();
    return true;
}

bool CDynamicLibrary::OpenContaining(const void* address)
{
    Close();
    HMODULE module = nullptr;
    // Without GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT the module's count goes up, as with
    // LoadLibrary; Close gives it back.
    if (address == nullptr ||
        !::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<const wchar_t*>(address), &module)) {
        m_strError = "no loaded module contains the address: " + SystemMessage(::GetLastError());
        return false;
    }
    m_hModule = module;
    ForgetError();
    return true;
}

void* CDynamicLibrary::Symbol(const char* name) const
{
    if (m_hModule == nullptr || name == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(m_hModule), name));
}

void CDynamicLibrary::Close()
{
    if (m_hModule != nullptr) {
        ::FreeLibrary(static_cast<HMODULE>(m_hModule));
        m_hModule = nullptr;
    }
}

std::string ModuleDirectory(const void* address)
{
    HMODULE module = nullptr;
    if (address == nullptr ||
        !::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<const wchar_t*>(address), &module)) {
        return {};
    }
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, file.data(), static_cast<DWORD>(file.size()));
        if (length == 0) {
            return {};
        }
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        file.resize(file.size() * 2);
    }
    const std::string path = Narrow(file);
    const std::string::size_type slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace qrg
