#pragma once
// Runs shell lines against an instrument session: SCPI program messages and the shell's own
// commands. Used alike for typed lines, -c text, script files and standard input.
#include <functional>
#include <iosfwd>
#include <string>

#include "tools/qrg-shell/VisaSession.h"

struct RunnerSettings {
    bool reportErrors = true;  // read and print the error queue after each line
    bool timing = false;       // print how long each exchange took
};

class CScriptRunner {
public:
    // Answers go to out; errors, timings and notes to err.
    CScriptRunner(CVisaSession& session, RunnerSettings settings, std::ostream& out, std::ostream& err);

    // Runs one line; false when the shell is asked to stop (":quit"). Blank lines and lines
    // starting with '#' are skipped.
    bool RunLine(const std::string& line);
    // Runs lines until the source ends (nextLine answers false) or a line asks to stop.
    void RunAll(const std::function<bool(std::string&)>& nextLine);

    // A command queued an error in the instrument or a VISA call failed.
    bool Failed() const { return m_bFailed; }

private:
    void RunMessage(const std::string& message);
    // Reports the errors a message queued; before is the queue's length before it ran.
    void CheckErrors(long before);
    void ShowStatus();
    void ShowHelp();
    bool VisaOk(ViStatus status, const char* what);

    CVisaSession& m_session;
    const RunnerSettings m_settings;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_bFailed = false;
};
