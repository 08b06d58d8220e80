#pragma once
// The handles of this library: resource managers and the socket sessions opened from them.
#include <memory>
#include <mutex>
#include <unordered_map>

#include "include/qrgvisa.h"
#include "qxvisa/SocketSession.h"

namespace qxvisa {

class CSessionTable {
public:
    static CSessionTable& Instance();

    ViSession AddManager();
    // VI_ERROR_INV_OBJECT when manager is not an open resource manager (it may have been closed
    // while the connection was made); the session is then dropped.
    ViStatus AddSession(ViSession manager, std::shared_ptr<CSocketSession> session, ViSession& handle);

    bool IsManager(ViSession handle) const;
    // Null unless handle is an open socket session. The holder may go on using it after a close.
    std::shared_ptr<CSocketSession> FindSession(ViSession handle) const;

    // Closing a resource manager closes every session opened from it.
    ViStatus Close(ViSession handle);

private:
    struct Entry {
        ViSession manager;                        // the opener; 0 for a resource manager
        std::shared_ptr<CSocketSession> session;  // null for a resource manager
    };

    // Never 0 and never a handle in use; handles are not reused until the counter wraps.
    ViSession NewHandle();

    mutable std::mutex m_csTable;
    std::unordered_map<ViSession, Entry> m_entries;
    ViSession m_nNextHandle = 1;
};

}  // namespace qxvisa
