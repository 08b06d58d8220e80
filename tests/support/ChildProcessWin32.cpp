// Programs as Windows processes: CreateProcess with three pipes; anonymous pipes cannot be
// polled, so a thread per output pipe collects what the program prints.
#include <thread>

#include <windows.h>

#include "platform/DynamicLibrary.h"
#include "platform/win32/WideText.h"
#include "tests/support/ChildProcess.h"

using qrg::Widen;

struct CChildProcess::Streams {
    HANDLE process = nullptr;
    HANDLE input = nullptr;
    std::thread readers[2];
};

namespace {

// One argument as the C runtime's command-line parser reads it back: quoted when it holds
// blanks or quotes, with the backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(2 * backslashes, L'\\');
    return text + L"\"";
}

// This process's environment with the given variables set (a sorted block is not required).
std::wstring Environment(const std::vector<std::pair<std::string, std::string>>& settings)
{
    std::wstring block;
    wchar_t* current = ::GetEnvironmentStringsW();
    for (const wchar_t* entry = current; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring text(entry);
        bool replaced = false;
        for (const auto& setting : settings) {
            replaced = replaced || _wcsnicmp(text.c_str(), Widen(setting.first + "=").c_str(), setting.first.size() + 1) == 0;
        }
        if (!replaced) {
            block += text + L'\0';
        }
    }
    ::FreeEnvironmentStringsW(current);
    for (const auto& setting : settings) {
        block += Widen(setting.first + "=" + setting.second) + L'\0';
    }
    return block + L'\0';
}

void CloseHandleOnce(HANDLE& handle)
{
    if (handle != nullptr) {
        ::CloseHandle(handle);
        handle = nullptr;
    }
}

}  // namespace

CChildProcess::CChildProcess(const ProgramSpec& spec) : m_streams(std::make_unique<Streams>())
{
    if (spec.argv.empty()) {
        return;
    }
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE ends[3][2] = {};  // [input, output, error][read, write]
    for (auto& end : ends) {
        if (!::CreatePipe(&end[0], &end[1], &inherit, 0)) {
            return;
        }
    }
    // Only the child's ends are inherited.
    ::SetHandleInformation(ends[0][1], HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(ends[1][0], HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(ends[2][0], HANDLE_FLAG_INHERIT, 0);

    std::wstring commandLine;
    for (const std::string& arg : spec.argv) {
        commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(Widen(arg));
    }
    std::wstring environment = Environment(spec.env);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ends[0][0];
    startup.hStdOutput = ends[1][1];
    startup.hStdError = ends[2][1];
    PROCESS_INFORMATION process{};
    const BOOL created = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                          environment.data(), nullptr, &startup, &process);
    CloseHandleOnce(ends[0][0]);
    CloseHandleOnce(ends[1][1]);
    CloseHandleOnce(ends[2][1]);
    if (!created) {
        CloseHandleOnce(ends[0][1]);
        CloseHandleOnce(ends[1][0]);
        CloseHandleOnce(ends[2][0]);
        return;
    }
    ::CloseHandle(process.hThread);
    m_streams->process = process.hProcess;
    m_streams->input = ends[0][1];
    m_openPipes = 2;
    std::string* sinks[2] = {&m_out, &m_err};
    for (int i = 0; i < 2; ++i) {
        m_streams->readers[i] = std::thread([this, pipe = ends[i + 1][0], sink = sinks[i]] {
            char buffer[4096];
            DWORD n = 0;
            while (::ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) {
                const std::lock_guard<std::mutex> hold(m_lock);
                sink->append(buffer, n);
                m_changed.notify_all();
            }
            ::CloseHandle(pipe);
            const std::lock_guard<std::mutex> hold(m_lock);
            --m_openPipes;
            m_changed.notify_all();
        });
    }
}

CChildProcess::~CChildProcess()
{
    if (m_streams->process != nullptr) {
        Kill();
        Reap();
    }
    CloseInput();
    for (std::thread& reader : m_streams->readers) {
        if (reader.joinable()) {
            reader.join();
        }
    }
}

bool CChildProcess::IsStarted() const
{
    return m_streams->process != nullptr;
}

bool CChildProcess::WriteInput(const std::string& text)
{
    std::size_t written = 0;
    while (m_streams->input != nullptr && written < text.size()) {
        DWORD n = 0;
        if (!::WriteFile(m_streams->input, text.data() + written, static_cast<DWORD>(text.size() - written), &n, nullptr)) {
            return false;
        }
        written += n;
    }
    return written == text.size();
}

void CChildProcess::CloseInput()
{
    CloseHandleOnce(m_streams->input);
}

bool CChildProcess::Pump(Clock::time_point deadline, const std::function<bool()>& done)
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait_until(hold, deadline, [&] { return done() || m_openPipes == 0; });
    return done();
}

void CChildProcess::Kill()
{
    ::TerminateProcess(m_streams->process, 1);
}

int CChildProcess::Reap()
{
    HANDLE process = std::exchange(m_streams->process, nullptr);
    if (process == nullptr) {
        return -1;
    }
    ::WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    const bool known = ::GetExitCodeProcess(process, &code) != FALSE;
    ::CloseHandle(process);
    return known ? static_cast<int>(code) : -1;
}

std::string ProgramFolder()
{
    static const int marker = 0;
    return qrg::ModuleDirectory(&marker);
}
