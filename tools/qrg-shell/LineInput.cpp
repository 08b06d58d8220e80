#include "tools/qrg-shell/LineInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <editline/readline.h>

#include "tools/qrg-shell/Completion.h"
#include "tools/qrg-shell/Interrupt.h"

namespace {

constexpr int kHistoryLines = 1000;
constexpr int kInterruptCheckMs = 200;  // how soon a Ctrl-C that came between reads is seen

// The line editor's reads, one key at a time. The wait for a key looks at the interrupt flag
// in slices: a Ctrl-C that came before the editor took the terminal (and so before its own
// signal handling was in place) still ends the line instead of leaving the editor blocked.
// EOF gives the line up; Read tells a Ctrl-C from the end of input by the flag.
int ReadKey(FILE* stream)
{
    const int fd = fileno(stream);
    for (;;) {
        if (Interrupted()) {
            return EOF;
        }
        pollfd key{fd, POLLIN, 0};
        const int ready = poll(&key, 1, kInterruptCheckMs);
        if (ready < 0 && errno != EINTR) {
            return EOF;
        }
        if (ready <= 0) {
            continue;
        }
        unsigned char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n == 1) {
            return c;
        }
        if (n == 0 || errno != EINTR) {
            return EOF;
        }
    }
}

// readline's completion hooks are plain functions, so the table they read is process-wide;
// there is one line input per process.
const HeaderTable* g_pHeaders = nullptr;
std::vector<std::string> g_Candidates;

char* NextCandidate(const char*, int state)
{
    static std::size_t next = 0;
    if (state == 0) {
        next = 0;
    }
    return next < g_Candidates.size() ? strdup(g_Candidates[next++].c_str()) : nullptr;
}

char** CompleteWord(const char* text, int, int end)
{
    rl_attempted_completion_over = 1;  // never fall back to file names
    g_Candidates = CompleteHeader(*g_pHeaders, std::string(rl_line_buffer, static_cast<std::size_t>(end)));
    return g_Candidates.empty() ? nullptr : rl_completion_matches(text, NextCandidate);
}

}  // namespace

CLineInput::CLineInput(std::string historyPath, const HeaderTable& headers) : m_strHistoryPath(std::move(historyPath))
{
    static char wordBreaks[sizeof kCompletionWordBreaks];
    std::memcpy(wordBreaks, kCompletionWordBreaks, sizeof wordBreaks);
    g_pHeaders = &headers;
    rl_getc_function = ReadKey;  // before anything makes libedit set itself up
    rl_readline_name = "qrg-shell";
    // libedit reads the basic set, GNU readline the completer set.
    rl_basic_word_break_characters = wordBreaks;
    rl_completer_word_break_characters = wordBreaks;
    rl_attempted_completion_function = CompleteWord;
    rl_completion_append_character = '\0';  // a header may go on with ':' or '?'
    stifle_history(kHistoryLines);
    if (!m_strHistoryPath.empty()) {
        read_history(m_strHistoryPath.c_str());
    }
}

CLineInput::~CLineInput()
{
    rl_attempted_completion_function = nullptr;
    g_pHeaders = nullptr;
}

CLineInput::Outcome CLineInput::Read(const char* prompt, std::string& line)
{
    ClearInterrupt();
    char* text = readline(prompt);
    if (text == nullptr) {
        return Interrupted() ? Outcome::Interrupted : Outcome::End;
    }
    line = text;
    std::free(text);
    if (line.find_first_not_of(" \t") != std::string::npos && line != m_strLastLine) {
        add_history(line.c_str());
        m_strLastLine = line;
        // Written at once, so that the history survives Ctrl-C; a failure (no home, a
        // read-only home) only means the history is not kept.
        if (!m_strHistoryPath.empty()) {
            write_history(m_strHistoryPath.c_str());
        }
    }
    return Outcome::Line;
}

std::string DefaultHistoryPath()
{
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? std::string(home) + "/.qrg_shell_history" : std::string();
}

bool InputIsTyped()
{
    return isatty(STDIN_FILENO) != 0;
}
