#include "qxvisa/SessionTable.h"

#include <utility>
#include <vector>

#include "platform/Immortal.h"

namespace qxvisa {

CSessionTable& CSessionTable::Instance()
{
    // Never destroyed: the sessions a process leaves open are used by its other threads while
    // the process exits.
    static qrg::CImmortal<CSessionTable> table;
    return table.Get();
}

ViSession CSessionTable::NewHandle()
{
    while (m_nNextHandle == 0 || m_entries.count(m_nNextHandle) != 0) {
        ++m_nNextHandle;
    }
    return m_nNextHandle++;
}

ViSession CSessionTable::AddManager()
{
    const std::lock_guard<std::mutex> lock(m_csTable);
    const ViSession handle = NewHandle();
    m_entries.emplace(handle, Entry{0, nullptr});
    return handle;
}

ViStatus CSessionTable::AddSession(ViSession manager, std::shared_ptr<CSocketSession> session, ViSession& handle)
{
    const std::lock_guard<std::mutex> lock(m_csTable);
    const auto opener = m_entries.find(manager);
    if (opener == m_entries.end() || opener->second.session) {
        return VI_ERROR_INV_OBJECT;
    }
    handle = NewHandle();
    m_entries.emplace(handle, Entry{manager, std::move(session)});
    return VI_SUCCESS;
}

bool CSessionTable::IsManager(ViSession handle) const
{
    const std::lock_guard<std::mutex> lock(m_csTable);
    const auto found = m_entries.find(handle);
    return found != m_entries.end() && !found->second.session;
}

std::shared_ptr<CSocketSession> CSessionTable::FindSession(ViSession handle) const
{
    const std::lock_guard<std::mutex> lock(m_csTable);
    const auto found = m_entries.find(handle);
    return found != m_entries.end() ? found->second.session : nullptr;
}

ViStatus CSessionTable::Close(ViSession handle)
{
    std::vector<std::shared_ptr<CSocketSession>> closing;
    {
        const std::lock_guard<std::mutex> lock(m_csTable);
        const auto found = m_entries.find(handle);
        if (found == m_entries.end()) {
            return VI_ERROR_INV_OBJECT;
        }
        const bool isManager = !found->second.session;
        closing.push_back(std::move(found->second.session));
        m_entries.erase(found);
        for (auto entry = m_entries.begin(); isManager && entry != m_entries.end();) {
            if (entry->second.manager == handle) {
                closing.push_back(std::move(entry->second.session));
                entry = m_entries.erase(entry);
            } else {
                ++entry;
            }
        }
        if (m_entries.empty()) {
            // The table is never destroyed: with nothing open it holds no memory, so that a
            // library unloaded then leaves nothing behind.
            decltype(m_entries)().swap(m_entries);
        }
    }
    // Outside the table lock: shutting a socket down wakes its readers and writers.
    for (const auto& session : closing) {
        if (session) {
            session->Shutdown();
        }
    }
    return VI_SUCCESS;
}

}  // namespace qxvisa
