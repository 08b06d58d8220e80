#pragma once
// Typed lines with editing, history and tab completion of SCPI headers. On Linux libedit's
// readline interface, with the history kept across runs; on Windows the console's own line
// editing and its history of the session, the shell completing on Tab.
#include <string>

#include "tools/qrg-shell/HeaderTable.h"

class CLineInput {
public:
    enum class Outcome { Line, Interrupted, End };

    // historyPath may be empty or unwritable: history then lasts for this run only. (The
    // Windows console keeps its history itself, for the session.)
    CLineInput(std::string historyPath, const HeaderTable& headers);
    ~CLineInput();
    CLineInput(const CLineInput&) = delete;
    CLineInput& operator=(const CLineInput&) = delete;

    // A line; Interrupted when Ctrl-C gave up the line being typed (Interrupt.h); End at the
    // end of input (Ctrl-D; on Windows Ctrl-Z or Ctrl-D, then Enter).
    Outcome Read(const char* prompt, std::string& line);

private:
    std::string m_strHistoryPath;
    std::string m_strLastLine;
};

// ~/.qrg_shell_history, or empty when there is no home directory (and on Windows).
std::string DefaultHistoryPath();

// Whether standard input is a terminal (a console) that someone types at.
bool InputIsTyped();
