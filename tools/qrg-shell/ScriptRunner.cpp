#include "tools/qrg-shell/ScriptRunner.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <vector>

#include "tools/qrg-shell/Exchange.h"
#include "tools/qrg-shell/ResponseText.h"
#include "tools/qrg-shell/ShellCommands.h"
#include "tools/qrg-shell/StatusView.h"

CScriptRunner::CScriptRunner(CVisaSession& session, RunnerSettings settings, std::ostream& out, std::ostream& err)
    : m_session(session), m_settings(settings), m_out(out), m_err(err)
{
}

bool CScriptRunner::RunLine(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') {
        return true;
    }
    switch (FindShellCommand(line.c_str())) {
    case ShellCommand::Quit:
        return false;
    case ShellCommand::Status:
        ShowStatus();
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

void CScriptRunner::RunAll(const std::function<bool(std::string&)>& nextLine)
{
    std::string line;
    while (nextLine(line) && RunLine(line)) {
    }
}

void CScriptRunner::RunMessage(const std::string& message)
{
    const auto start = std::chrono::steady_clock::now();
    const ExchangeResult result = Exchange(m_session, message);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!VisaOk(result.status, "exchange")) {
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
    CheckErrors(result.errorsBefore);
}

void CScriptRunner::CheckErrors(long before)
{
    if (m_settings.reportErrors) {
        std::vector<std::string> entries;
        const ViStatus status = DrainErrors(m_session, entries);
        for (const std::string& entry : entries) {
            m_err << "error: " << VisibleText(entry) << "\n";
        }
        m_err << std::flush;
        m_bFailed = m_bFailed || static_cast<long>(entries.size()) > before;
        VisaOk(status, "SYSTem:ERRor?");
        return;
    }
    long after = 0;
    if (VisaOk(CountErrors(m_session, after), "SYSTem:ERRor:COUNt?") && after > before) {
        m_bFailed = true;
    }
}

void CScriptRunner::ShowStatus()
{
    const StatusQuery query = [this](const std::string& text) {
        const ExchangeResult result = Exchange(m_session, text);
        if (!VisaOk(result.status, text.c_str())) {
            return StatusAnswer{false, VisaStatusText(result.status)};
        }
        StatusAnswer answer{result.answered, result.response};
        // A query that fails leaves no answer, or an empty one; the error it queued says why.
        // It is taken only when the queue held nothing else: older entries are the user's.
        if (answer.text.empty() && result.errorsBefore == 0) {
            std::string entry;
            VisaOk(PopError(m_session, entry), "SYSTem:ERRor?");
            if (!entry.empty()) {
                answer = {false, entry};
            }
        }
        return answer;
    };
    m_out << RenderStatus(query) << std::flush;
}

void CScriptRunner::ShowHelp()
{
    m_out << "Type SCPI program messages, e.g. *IDN? or FREQ 2GHZ;FREQ?  (Tab completes headers)\n";
    for (const ShellCommandInfo& info : ShellCommandList()) {
        char text[96];
        std::snprintf(text, sizeof text, "  %-9s %s\n", info.name, info.help);
        m_out << text;
    }
    m_out << std::flush;
}

bool CScriptRunner::VisaOk(ViStatus status, const char* what)
{
    if (status >= VI_SUCCESS) {
        return true;
    }
    m_bFailed = true;
    m_err << "VISA error in " << what << ": " << VisaStatusText(status) << "\n" << std::flush;
    return false;
}
