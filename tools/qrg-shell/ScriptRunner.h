#pragma once
// Runs shell lines against an instrument session: SCPI program messages and the shell's own
// commands. Used alike for typed lines, -c text, script files and standard input.
//
// Lines are numbered from 1 as they come (blank lines and comments too, so that a number
// points into the script). An answer that comes after its time limit is shown as
// "late answer to line N: ...", never as the answer of the line being run (AnswerQueue.h).
// The error queue is read once every line sent has been answered, and each entry is shown with
// the line that queued it (ErrorLedger.h): "line 4: LIST:FREQ 1GHZ,,2GHZ: -113,...". Typed
// lines show the errors of the line just typed as "error: ...".
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "tools/qrg-shell/AnswerQueue.h"
#include "tools/qrg-shell/ErrorLedger.h"
#include "tools/qrg-shell/Exchange.h"
#include "tools/qrg-shell/HeaderTable.h"
#include "tools/qrg-shell/SimulatorControls.h"
#include "tools/qrg-shell/VisaSession.h"

struct RunnerSettings {
    bool reportErrors = true;  // read and print the error queue after each line
    bool timing = false;       // print how long each exchange took
    bool typed = false;        // lines are typed at a prompt rather than read from a script
    bool standardAnswers = false;  // the session gives the standard answer forms (QRG_ATTR_ANSWERS)
    std::uint32_t limitMs = 1000;  // how long a line waits for its answer
};

class CScriptRunner {
public:
    // Answers go to out; errors, timings and notes to err. sim: the simulated generator's
    // controls, when the session is on the shell's own.
    CScriptRunner(CVisaSession& session, RunnerSettings settings, std::ostream& out, std::ostream& err,
                  SimulatorControls sim = {});

    // Runs one line; false when the shell is asked to stop (":quit"). Blank lines and lines
    // starting with '#' are skipped.
    bool RunLine(const std::string& line);
    // Runs lines until the source ends (nextLine answers false) or a line asks to stop; false
    // in that case.
    bool RunAll(const std::function<bool(std::string&)>& nextLine);
    // At the end of a run: waits up to the time limit for answers still to come, says which
    // never came, and reads the errors.
    void Finish();

    // Shows the late answers that have come meanwhile (before a prompt).
    void CollectLate();
    // "qrg> ", or with the line still waiting for its answer.
    std::string Prompt() const;
    // Polled while waiting for an answer; true gives the wait up (Ctrl-C).
    void OnInterrupt(std::function<bool()> interrupted) { m_answers.OnInterrupt(std::move(interrupted)); }

    // A command queued an error in the instrument or a VISA call failed.
    bool Failed() const { return m_bFailed; }

private:
    void RunMessage(const std::string& message);
    void Late(const Asker& asker, const std::string& response);
    // After a line that set a power without a unit and queued no error: the note on its unit,
    // when UNIT:POWer is W (PowerUnitNote.h).
    void NotePowerUnit(const Asker& line, long errorsBefore);
    // Reads the errors of the answered lines, once no answer is outstanding.
    void CheckErrors();
    void ReportEntry(const CErrorLedger::Line* owner, const std::string& entry);
    // A message's wait ended without its answer, or the message was not sent.
    void Unanswered(const Asker& asker, const ExchangeResult& result);
    bool Idle(const char* command);
    void ShowStatus();
    void Reopen();
    void FireTrigger();
    void ToggleRf();
    void ShowHelp();
    bool VisaOk(ViStatus status, const std::string& what);
    // "line 4: FREQ?: " for a line other than the one typed last (or any line of a script).
    std::string Where(int line, const std::string& text) const;

    CVisaSession& m_session;
    const RunnerSettings m_settings;
    std::ostream& m_out;
    std::ostream& m_err;
    const SimulatorControls m_sim;
    CAnswerQueue m_answers;
    CErrorLedger m_ledger;
    const HeaderTable m_headers = GeneratorHeaders();
    int m_nLine = 0;  // the number of the line being run
    bool m_bFailed = false;
};
