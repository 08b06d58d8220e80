#include "SCPI_core/ErrorQueue.h"

#include <utility>

void ErrorQueue::Push(std::int32_t code, const char* text)
{
    m_Entries.push_back(Entry{code, text != nullptr ? std::string(text) : std::string()});
}

bool ErrorQueue::Pop(Entry& entry)
{
    if (m_Entries.empty()) {
        return false;
    }
    entry = std::move(m_Entries.front());
    m_Entries.pop_front();
    return true;
}
