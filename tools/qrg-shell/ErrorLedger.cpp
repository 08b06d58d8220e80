#include "tools/qrg-shell/ErrorLedger.h"

void CErrorLedger::Answered(int number, std::string text, long countBefore)
{
    if (countBefore < 0) {
        countBefore = m_lines.empty() ? 0 : m_lines.back().countBefore;
    }
    m_lines.push_back({number, std::move(text), countBefore});
}

const CErrorLedger::Line* CErrorLedger::TakeEntry()
{
    const long index = m_nTaken++;
    const Line* owner = nullptr;
    for (const Line& line : m_lines) {
        if (line.countBefore <= index) {
            owner = &line;
        }
    }
    return owner;
}

void CErrorLedger::Clear()
{
    m_lines.clear();
    m_nTaken = 0;
}
