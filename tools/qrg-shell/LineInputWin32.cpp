// Typed lines at a Windows console. The console edits the line itself (arrows, Home/End, its
// history of the session on Up/Down and F7) in ReadConsoleW; the read wakes up on Tab, so that
// the shell can complete the header and hand the line back for more typing, as the system's own
// command prompt does.
#include <windows.h>

#include <atomic>
#include <iostream>
#include <utility>

#include "platform/win32/WideText.h"
#include "tools/qrg-shell/Completion.h"
#include "tools/qrg-shell/Interrupt.h"
#include "tools/qrg-shell/LineInput.h"

namespace {

constexpr DWORD kLineChars = 4096;
constexpr int kHandlerWaitMs = 2000;  // for the control handler's thread to run after a Ctrl-C
constexpr int kHandlerSliceMs = 10;

// Completion reads the table through this; there is one line input per process.
const HeaderTable* g_pHeaders = nullptr;

// Set while a read of the console waits for Enter. Ctrl-C ends such a read on Windows, but not
// on every console (wine's reads on): the control handler then types Enter itself. Whoever of
// the two takes the flag back first owns the end of the read, so the reader knows whether that
// Enter is still to come.
std::atomic<bool> g_reading{false};

void TypeEnter()
{
    INPUT_RECORD keys[2] = {};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        keys[i].Event.KeyEvent.bKeyDown = i == 0;
        keys[i].Event.KeyEvent.wRepeatCount = 1;
        keys[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        keys[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
    }
    DWORD written = 0;
    ::WriteConsoleInputW(::GetStdHandle(STD_INPUT_HANDLE), keys, 2, &written);
}

// Runs before the shell's own handler (Interrupt.h), which it stands in for.
BOOL WINAPI OnConsoleControl(DWORD event)
{
    if (event != CTRL_C_EVENT) {
        return FALSE;
    }
    RaiseInterrupt();
    if (g_reading.exchange(false)) {
        TypeEnter();
    }
    return TRUE;
}

// One read of the console; false when Ctrl-C ended it or nothing could be read.
bool ReadConsoleLine(std::wstring& buffer, const std::wstring& initial)
{
    buffer.assign(kLineChars, L'\0');
    buffer.replace(0, initial.size(), initial);
    CONSOLE_READCONSOLE_CONTROL control{sizeof control, static_cast<ULONG>(initial.size()), 1u << L'\t', 0};
    DWORD count = 0;
    g_reading = true;
    const BOOL read = ::ReadConsoleW(::GetStdHandle(STD_INPUT_HANDLE), &buffer[0], kLineChars - 1, &count, &control);
    const bool enterComing = !g_reading.exchange(false);
    if (enterComing && (!read || count == 0)) {
        // This console ended the read itself: the Enter typed for it goes, not the next line.
        std::wstring rest(kLineChars, L'\0');
        DWORD ignored = 0;
        ::ReadConsoleW(::GetStdHandle(STD_INPUT_HANDLE), &rest[0], kLineChars - 1, &ignored, nullptr);
    }
    buffer.resize(read ? count : 0);
    return !enterComing && read && count != 0;
}

void Write(const std::wstring& text)
{
    DWORD written = 0;
    ::WriteConsoleW(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Where the cursor is; false when the output is no console (then nothing is redrawn).
bool Cursor(COORD& where, SHORT& width)
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_OUTPUT_HANDLE), &info)) {
        return false;
    }
    where = info.dwCursorPosition;
    width = info.dwSize.X;
    return width > 0;
}

// The input of one line: the prompt, the text the console holds, and where on the screen that
// text starts, so that a completed line can be written over the typed one.
class CTypedLine {
public:
    explicit CTypedLine(const char* prompt) : m_strPrompt(prompt) { Prompt(); }

    // Reads until Enter; false when Ctrl-C gave the line up (nothing read).
    bool Read(std::wstring& line)
    {
        for (;;) {
            std::wstring buffer;
            if (!ReadConsoleLine(buffer, m_strText)) {
                return false;
            }
            const std::size_t tab = buffer.find(L'\t');
            if (tab == std::wstring::npos) {
                line = buffer;
                return true;
            }
            Complete(buffer.substr(0, tab), buffer.substr(tab + 1));
        }
    }

private:
    void Prompt()
    {
        std::cout << m_strPrompt << std::flush;
        m_bScreen = Cursor(m_start, m_width);
    }

    // Tab: the text before it completed, the text after it kept.
    void Complete(const std::wstring& before, const std::wstring& after)
    {
        const LineCompletion completion = CompleteLine(*g_pHeaders, qrg::Narrow(before));
        const std::size_t shownChars = m_strText.size() + 1;  // the typed text, and Tab's own
        m_strText = qrg::Widen(completion.line) + after;
        if (!completion.shown.empty()) {
            std::wstring list = L"\r\n";
            for (const std::string& word : completion.shown) {
                list += qrg::Widen(word) + L"  ";
            }
            std::cout << std::flush;
            Write(list + L"\r\n");
            Prompt();
            Write(m_strText);
            return;
        }
        if (!m_bScreen) {
            return;
        }
        // Over what the console shows, blanking what the new text does not cover.
        ::SetConsoleCursorPosition(::GetStdHandle(STD_OUTPUT_HANDLE), m_start);
        const std::size_t blanks = shownChars > m_strText.size() ? shownChars - m_strText.size() : 0;
        Write(m_strText + std::wstring(blanks, L' '));
        const std::size_t end = static_cast<std::size_t>(m_start.X) + m_strText.size();
        const COORD at{static_cast<SHORT>(end % static_cast<std::size_t>(m_width)),
                       static_cast<SHORT>(m_start.Y + static_cast<SHORT>(end / static_cast<std::size_t>(m_width)))};
        ::SetConsoleCursorPosition(::GetStdHandle(STD_OUTPUT_HANDLE), at);
    }

    std::string m_strPrompt;
    std::wstring m_strText;  // what the console holds when it goes on reading
    bool m_bScreen = false;
    COORD m_start{};
    SHORT m_width = 0;
};

}  // namespace

CLineInput::CLineInput(std::string historyPath, const HeaderTable& headers) : m_strHistoryPath(std::move(historyPath))
{
    g_pHeaders = &headers;
    ::SetConsoleCtrlHandler(&OnConsoleControl, TRUE);
}

CLineInput::~CLineInput()
{
    ::SetConsoleCtrlHandler(&OnConsoleControl, FALSE);
    g_pHeaders = nullptr;
}

CLineInput::Outcome CLineInput::Read(const char* prompt, std::string& line)
{
    ClearInterrupt();
    CTypedLine typed(prompt);
    std::wstring text;
    if (!typed.Read(text)) {
        // The read returns at once on Ctrl-C; the handler runs on a thread of its own, and its
        // flag must be in before the next line, whose wait it would give up.
        for (int waited = 0; !Interrupted() && waited < kHandlerWaitMs; waited += kHandlerSliceMs) {
            ::Sleep(kHandlerSliceMs);
        }
        return Interrupted() ? Outcome::Interrupted : Outcome::End;
    }
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) {
        text.pop_back();
    }
    // Ctrl-Z is the console's end of input; Ctrl-D, the end on Linux, ends here too (a console
    // that runs in a Linux terminal, as wine's does, may keep Ctrl-Z to itself).
    if (!text.empty() && (text[0] == L'\x1a' || text[0] == L'\x04')) {
        return Outcome::End;
    }
    line = qrg::Narrow(text);
    return Outcome::Line;
}

std::string DefaultHistoryPath()
{
    return {};
}

bool InputIsTyped()
{
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}
