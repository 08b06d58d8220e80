#include "tools/qrg-shell/ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "tools/qrg-shell/Exchange.h"
#include "tools/qrg-shell/PowerUnitNote.h"
#include "tools/qrg-shell/ResponseText.h"
#include "tools/qrg-shell/ShellCommands.h"
#include "tools/qrg-shell/StatusView.h"
#include "api/VisaStatusText.h"
#include "tools/qrg-shell/WaitNote.h"

namespace {

// The oldest of the user's lines among the open tickets, or nullptr; the shell's own queries
// are skipped.
const Asker* FirstLine(const std::deque<Asker>& open)
{
    const auto line = std::find_if(open.begin(), open.end(),
                                   [](const Asker& asker) { return asker.kind == Asker::Kind::Line; });
    return line != open.end() ? &*line : nullptr;
}

constexpr int kMostErrorsRead = 256;  // a peer that never reports an empty queue cannot hold the shell
constexpr std::uint32_t kArmWaitMs = 1000;  // how long :trigger waits for a round to wait for one

bool StillToCome(ViStatus status)
{
    return status == VI_ERROR_TMO || status == VI_ERROR_ABORT;
}

}  // namespace

CScriptRunner::CScriptRunner(CVisaSession& session, RunnerSettings settings, std::ostream& out, std::ostream& err,
                             SimulatorControls sim)
    : m_session(session),
      m_settings(settings),
      m_out(out),
      m_err(err),
      m_sim(std::move(sim)),
      m_answers(session, settings.limitMs)
{
    m_answers.OnLate([this](const Asker& asker, const std::string& response) { Late(asker, response); });
}

bool CScriptRunner::RunLine(const std::string& line)
{
    ++m_nLine;
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') {
        return true;
    }
    switch (FindShellCommand(line.c_str())) {
    case ShellCommand::Quit:
        return false;
    case ShellCommand::Status:
        if (Idle(":status")) {
            ShowStatus();
        }
        return true;
    case ShellCommand::Reopen:
        Reopen();
        return true;
    case ShellCommand::Trigger:
        FireTrigger();
        return true;
    case ShellCommand::Rf:
        ToggleRf();
        return true;
    case ShellCommand::Help:
        ShowHelp();
        return true;
    case ShellCommand::None:
        break;
    }
    // A script written on Windows keeps its CR before the LF; it is no part of the message.
    const std::size_t last = line.find_last_not_of("\r");
    RunMessage(line.substr(0, last + 1));
    return true;
}

bool CScriptRunner::RunAll(const std::function<bool(std::string&)>& nextLine)
{
    std::string line;
    while (nextLine(line)) {
        if (!RunLine(line)) {
            return false;
        }
    }
    return true;
}

void CScriptRunner::Finish()
{
    if (m_settings.typed && !m_answers.OpenAskers().empty()) {
        m_err << "waiting up to " << m_settings.limitMs << " ms for the lines still waiting (Ctrl-C gives up)\n"
              << std::flush;
    }
    const ViStatus status = m_answers.AwaitAll();
    if (!StillToCome(status)) {
        VisaOk(status, "");
    }
    for (const Asker& asker : m_answers.OpenAskers()) {
        if (asker.kind == Asker::Kind::Line) {
            m_err << "line " << asker.line << ": " << asker.text << ": no answer by the end of the run\n";
            m_bFailed = true;
        }
    }
    CheckErrors();
    m_err << std::flush;
}

void CScriptRunner::CollectLate()
{
    m_answers.Collect();
    CheckErrors();
}

std::string CScriptRunner::Prompt() const
{
    const std::deque<Asker> open = m_answers.OpenAskers();
    const Asker* waiting = FirstLine(open);
    return waiting != nullptr ? "qrg [line " + std::to_string(waiting->line) + " waits]> " : "qrg> ";
}

void CScriptRunner::RunMessage(const std::string& message)
{
    const Asker asker{Asker::Kind::Line, m_nLine, message};
    const auto start = std::chrono::steady_clock::now();
    const ExchangeResult result = Exchange(m_answers, message, asker);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (StillToCome(result.status)) {
        Unanswered(asker, result);
        return;
    }
    if (!VisaOk(result.status, Where(asker.line, asker.text))) {
        return;
    }
    if (result.answered) {
        m_out << VisibleText(result.response) << "\n" << std::flush;
    }
    if (m_settings.timing) {
        char text[48];
        std::snprintf(text, sizeof text, "[%.3f ms]", took.count());
        m_err << text << "\n" << std::flush;
    }
    if (!m_settings.standardAnswers && SetsPowerWithoutUnit(message, m_headers)) {
        NotePowerUnit(asker, result.errorsBefore);
    }
    m_ledger.Answered(asker.line, asker.text, result.errorsBefore);
    CheckErrors();
}

void CScriptRunner::NotePowerUnit(const Asker& line, long errorsBefore)
{
    const ExchangeResult unit = Exchange(m_answers, "UNIT:POW?", Asker{Asker::Kind::Discard, 0, "UNIT:POW? (for a note)"});
    // The errors counted before this query are the line's: with one among them, the power may
    // not have been set at all.
    if (unit.status >= VI_SUCCESS && unit.answered && unit.response == "W" && unit.errorsBefore == errorsBefore) {
        m_err << Where(line.line, line.text) << kPowerUnitNote << "\n" << std::flush;
    }
}

void CScriptRunner::Late(const Asker& asker, const std::string& response)
{
    switch (asker.kind) {
    case Asker::Kind::Line: {
        const ExchangeResult result = SplitCountedResponse(response);
        if (result.answered) {
            m_out << "late answer to line " << asker.line << ": " << VisibleText(result.response) << "\n" << std::flush;
        }
        m_ledger.Answered(asker.line, asker.text, result.errorsBefore);
        break;
    }
    case Asker::Kind::ErrorEntry:
        // Which line queued it can no longer be told (CheckErrors gave the reading up).
        if (IsErrorEntry(response)) {
            m_bFailed = true;
            ReportEntry(nullptr, response);
        }
        break;
    case Asker::Kind::Discard:
        break;
    }
}

void CScriptRunner::CheckErrors()
{
    if (m_answers.AnyOpen() || m_ledger.Empty()) {
        return;
    }
    if (!m_settings.reportErrors) {
        long after = 0;
        const ViStatus status = CountErrors(m_answers, after);
        if (VisaOk(status, "SYSTem:ERRor:COUNt?: ") && after > m_ledger.FirstCount()) {
            m_bFailed = true;
        }
        m_ledger.Clear();
        return;
    }
    for (int i = 0; i < kMostErrorsRead; ++i) {
        std::string entry;
        const ViStatus status = PopError(m_answers, entry, Asker{Asker::Kind::ErrorEntry, 0, "SYST:ERR?"});
        if (status < VI_SUCCESS) {
            // The rest of the queue can no longer be told apart line by line; an entry that
            // comes late is shown as it comes.
            m_ledger.Clear();
            VisaOk(status, "SYSTem:ERRor?: ");
            return;
        }
        if (entry.empty()) {
            break;
        }
        ReportEntry(m_ledger.TakeEntry(), entry);
    }
    m_ledger.Clear();
    m_err << std::flush;
}

void CScriptRunner::ReportEntry(const CErrorLedger::Line* owner, const std::string& entry)
{
    std::string where;
    if (owner != nullptr) {
        m_bFailed = true;
        where = Where(owner->number, owner->text);
    }
    m_err << (where.empty() ? "error: " : where) << VisibleText(entry) << "\n";
}

void CScriptRunner::Unanswered(const Asker& asker, const ExchangeResult& result)
{
    m_bFailed = true;
    m_err << "line " << asker.line << ": " << asker.text << ": ";
    if (!result.sent) {
        // The session did not take the message: no ticket is open, and no answer will come.
        m_err << "not sent (" << VisaStatusText(result.status) << ")\n";
    } else {
        if (result.status == VI_ERROR_ABORT) {
            m_err << "interrupted";
        } else {
            m_err << "no answer within " << m_answers.LimitMs() << " ms (" << VisaStatusText(result.status) << ")";
        }
        m_err << "; it will be shown as a late answer when it comes\n";
    }
    // Says what the line waits behind: an earlier line, or its own wait for the rounds, or else
    // a query of the shell's own that has not answered.
    const std::deque<Asker> open = m_answers.OpenAskers();
    const Asker* behind = FirstLine(open);
    if (behind != nullptr && behind->line == asker.line && !HoldsRoundWait(behind->text)) {
        behind = nullptr;
    }
    if (behind == nullptr && !open.empty() && open.front().kind != Asker::Kind::Line) {
        behind = &open.front();
    }
    if (behind != nullptr) {
        WaitFacts facts;
        facts.simulated = m_sim.Present();
        facts.roundWaitsForTrigger = facts.simulated && m_sim.roundWaitsForTrigger();
        m_err << DescribeWait(*behind, facts) << "\n";
    }
    m_err << std::flush;
}

bool CScriptRunner::Idle(const char* command)
{
    const std::deque<Asker> open = m_answers.OpenAskers();
    if (open.empty()) {
        return true;
    }
    const Asker* line = FirstLine(open);
    m_err << command << " would wait behind " << WaiterName(line != nullptr ? *line : open.front())
          << ", which has not answered yet; try again once it has\n"
          << std::flush;
    return false;
}

void CScriptRunner::ShowStatus()
{
    bool stuck = false;
    const StatusQuery query = [this, &stuck](const std::string& text) {
        if (stuck) {
            return StatusAnswer{false, "not asked: an earlier query has not answered"};
        }
        const ExchangeResult result = Exchange(m_answers, text, Asker{Asker::Kind::Discard, 0, text + " (for :status)"});
        if (result.status < VI_SUCCESS) {
            stuck = result.sent && StillToCome(result.status);
            return StatusAnswer{false, VisaStatusText(result.status)};
        }
        StatusAnswer answer{result.answered, result.response};
        // A query that fails leaves no answer, or an empty one; the error it queued says why.
        // It is taken only when the queue held nothing else: older entries are the user's.
        if (answer.text.empty() && result.errorsBefore == 0) {
            std::string entry;
            VisaOk(PopError(m_answers, entry, Asker{Asker::Kind::Discard, 0, "SYST:ERR? (for :status)"}),
                   "SYSTem:ERRor?: ");
            if (!entry.empty()) {
                answer = {false, entry};
            }
        }
        return answer;
    };
    m_out << RenderStatus(query) << std::flush;
}

void CScriptRunner::Reopen()
{
    for (const Asker& asker : m_answers.Forget()) {
        if (asker.kind == Asker::Kind::Line) {
            m_err << "line " << asker.line << ": " << asker.text << ": no answer: the session was closed\n";
        }
    }
    m_ledger.Clear();
    const ViStatus status = m_session.Reopen();
    if (status < VI_SUCCESS) {
        m_bFailed = true;
        m_err << "cannot open " << m_session.Resource() << " again: " << VisaStatusText(status) << "\n" << std::flush;
        return;
    }
    m_err << "reopened " << m_session.Resource() << ": the settings are those of a fresh start-up\n" << std::flush;
}

void CScriptRunner::FireTrigger()
{
    if (!m_sim.Present()) {
        m_err << ":trigger needs the simulated generator that qrg-shell starts when given no resource name "
                 "(for a qx-sim process: kill -USR1 <its pid>)\n"
              << std::flush;
        return;
    }
    const bool waited = m_sim.fireTrigger(std::min(m_settings.limitMs, kArmWaitMs));
    m_err << (waited ? "trigger fired\n" : "trigger fired; no round was waiting for one\n") << std::flush;
    const ViStatus status = m_answers.AwaitAll();
    if (!StillToCome(status)) {
        VisaOk(status, "");
    }
    CheckErrors();
}

void CScriptRunner::ToggleRf()
{
    if (!m_sim.Present()) {
        m_err << ":rf needs the simulated generator that qrg-shell starts when given no resource name "
                 "(for a qx-sim process: kill -USR2 <its pid>)\n"
              << std::flush;
        return;
    }
    m_err << "RF button " << (m_sim.toggleRfButton() ? "on" : "off") << "\n" << std::flush;
}

void CScriptRunner::ShowHelp()
{
    m_out << "Type SCPI program messages, e.g. *IDN? or FREQ 2GHZ;FREQ?  (Tab completes headers)\n";
    for (const ShellCommandInfo& info : ShellCommandList()) {
        char text[112];
        std::snprintf(text, sizeof text, "  %-9s %s\n", info.name, info.help);
        m_out << text;
    }
    m_out << "Ctrl-C gives up the line being typed, or the wait for an answer; Ctrl-D leaves.\n" << std::flush;
}

bool CScriptRunner::VisaOk(ViStatus status, const std::string& what)
{
    if (status >= VI_SUCCESS) {
        return true;
    }
    m_bFailed = true;
    m_err << (what.empty() ? "VISA error: " : what) << VisaStatusText(status) << "\n" << std::flush;
    return false;
}

std::string CScriptRunner::Where(int line, const std::string& text) const
{
    if (m_settings.typed && line == m_nLine) {
        return {};
    }
    return "line " + std::to_string(line) + ": " + text + ": ";
}
