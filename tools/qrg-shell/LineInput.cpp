#include "tools/qrg-shell/LineInput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <editline/readline.h>

#include "tools/qrg-shell/Completion.h"

namespace {

constexpr int kHistoryLines = 1000;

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

bool CLineInput::Read(const char* prompt, std::string& line)
{
    char* text = readline(prompt);
    if (text == nullptr) {
        return false;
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
    return true;
}

std::string DefaultHistoryPath()
{
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? std::string(home) + "/.qrg_shell_history" : std::string();
}
