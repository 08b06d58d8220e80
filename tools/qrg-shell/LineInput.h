#pragma once
// Typed lines with editing, history kept across runs and tab completion of SCPI headers
// (libedit's readline interface).
#include <string>

#include "tools/qrg-shell/HeaderTable.h"

class CLineInput {
public:
    enum class Outcome { Line, Interrupted, End };

    // historyPath may be empty or unwritable: history then lasts for this run only.
    CLineInput(std::string historyPath, const HeaderTable& headers);
    ~CLineInput();
    CLineInput(const CLineInput&) = delete;
    CLineInput& operator=(const CLineInput&) = delete;

    // A line; Interrupted when Ctrl-C gave up the line being typed (Interrupt.h); End at the
    // end of input (Ctrl-D).
    Outcome Read(const char* prompt, std::string& line);

private:
    std::string m_strHistoryPath;
    std::string m_strLastLine;
};

// ~/.qrg_shell_history, or empty when there is no home directory.
std::string DefaultHistoryPath();
