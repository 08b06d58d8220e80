#pragma once
// Opening the TCP connection of a session, bounded in time.
#include <cstdint>

#include "include/qrgvisa.h"
#include "platform/Socket.h"
#include "qxvisa/ResourceName.h"

namespace qxvisa {

// Resolves the host and connects to each of its addresses in turn until one accepts or the
// limit has passed. On VI_SUCCESS fd is a connected, non-blocking socket with TCP_NODELAY set,
// owned by the caller. VI_ERROR_RSRC_NFOUND when the host is unknown, refuses or does not answer
// in time; VI_ERROR_ALLOC when no socket can be had. Name lookup runs within the system
// resolver's own limits, which the connect limit cannot shorten.
ViStatus ConnectSocket(const SocketResource& resource, std::uint32_t limitMs, qrg::net::SocketHandle& fd);

}  // namespace qxvisa
