#pragma once
// One open SOCKET session: raw bytes over a connected TCP socket, every call bounded by the
// session's time-out.
#include <atomic>
#include <mutex>

#include "include/qrgvisa.h"
#include "platform/Socket.h"

namespace qxvisa {

class CSocketSession {
public:
    // Takes ownership of a connected, non-blocking socket.
    explicit CSocketSession(qrg::net::SocketHandle fd);
    // Closes the socket: the last holder does, so no call in progress ever sees a reused descriptor.
    ~CSocketSession();
    CSocketSession(const CSocketSession&) = delete;
    CSocketSession& operator=(const CSocketSession&) = delete;

    // got / sent count the bytes delivered whatever the status.
    ViStatus Read(ViPBuf buf, ViUInt32 count, ViUInt32& got);
    ViStatus Write(ViConstBuf buf, ViUInt32 count, ViUInt32& sent);
    ViStatus Clear();
    ViStatus GetAttribute(ViAttr attribute, void* value) const;
    ViStatus SetAttribute(ViAttr attribute, ViAttrState value);

    // The session has been closed: wakes every call in progress, which then returns
    // VI_ERROR_ABORT, as do later calls through holders that still have the session.
    void Shutdown();

private:
    // Status of a failed recv/send, given its errno; a lost connection is remembered.
    ViStatus Failure(int error);
    static ViStatus Classify(int error);

    const qrg::net::SocketHandle m_fd;
    std::atomic<ViUInt32> m_nTimeout;
    std::atomic<bool> m_bClosed{false};
    std::atomic<bool> m_bPeerGone{false};  // a read or write found the connection lost
    // Reads (and clears) are serialised, writes likewise, so a thread awaiting a reply never
    // holds back another thread's request.
    std::mutex m_csRead;
    std::mutex m_csWrite;
};

}  // namespace qxvisa
