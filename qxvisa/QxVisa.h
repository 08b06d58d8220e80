#pragma once
// libqxvisa.so - the instrument VISA layer: the eight VISA functions the instrument link uses,
// over raw TCP. The functions, types and status values are those declared in include/qrgvisa.h;
// the product library exports the same names, so it binds to this library at run time
// (dlopen with RTLD_LOCAL, then one lookup per name) instead of linking it. On Windows the layer
// is QXVISA64.dll, over Winsock, with the functions also at the VISA standard's ordinals; the
// product imports them by ordinal only.
//
// Resources: TCPIP[board]::host::port::SOCKET, keywords in any case, the host a name, an IPv4
// address or a bracketed IPv6 address, the port 1 to 65535. Bytes travel exactly as given; no
// framing is added or removed. TCP_NODELAY is set on every connection.
//
// viOpenDefaultRM  a new resource-manager session on every call; VI_ERROR_USER_BUF for a null output.
// viOpen           needs a resource-manager session (else VI_ERROR_INV_OBJECT); a null name or one
//                  not of the form above gives VI_ERROR_INV_RSRC_NAME, a null output
//                  VI_ERROR_USER_BUF; a host that cannot be resolved, refuses or does not answer
//                  within the open timeout gives VI_ERROR_RSRC_NFOUND. An open timeout of 0
//                  (VI_TMO_IMMEDIATE) connects within kDefaultConnectMs, since no TCP connection is
//                  made in no time and VISA callers commonly pass 0. The access mode is ignored.
// viClose          ends a session; closing a resource manager closes every session opened from
//                  it. A call in progress on a closed session returns at once with VI_ERROR_ABORT.
//                  Sessions never closed stay usable until the process has ended: nothing of
//                  this library is torn down at exit or unload while other threads may call it.
// viRead           waits at most VI_ATTR_TMO_VALUE ms for the whole count. A raw socket has no
//                  END indicator and no termination character is used, so it returns
//                  VI_SUCCESS_MAX_CNT when the count is filled (also for a count of 0),
//                  VI_ERROR_TMO when the time is up, VI_ERROR_CONN_LOST when the peer has closed or
//                  reset the connection; it never returns VI_SUCCESS. The bytes delivered are
//                  reported in every case. A null buffer gives VI_ERROR_USER_BUF.
// viWrite          sends everything (in one send where the socket buffer allows) and returns
//                  VI_SUCCESS, or VI_ERROR_TMO when the peer does not take it within
//                  VI_ATTR_TMO_VALUE ms, or VI_ERROR_CONN_LOST when the peer has gone (also when it
//                  has only shut down its sending side: an instrument that stops talking is gone).
//                  The bytes sent are reported in every case.
// viClear          discards the input that has arrived and not been read; VI_ERROR_CONN_LOST when
//                  the peer has gone.
// viGetAttribute / viSetAttribute
//                  VI_ATTR_TMO_VALUE (ViUInt32, default kDefaultTimeoutMs; 0 polls; values above
//                  kMaxTimeoutMs, VI_TMO_INFINITE among them, give VI_ERROR_NSUP_ATTR_STATE because
//                  no call may wait without limit) and VI_ATTR_TCPIP_NODELAY (ViBoolean, read from
//                  and written to the socket). Anything else, and any attribute of a resource
//                  manager, gives VI_ERROR_NSUP_ATTR; a null destination VI_ERROR_NSUP_ATTR_STATE.
// A handle that is not an open session of the right kind gives VI_ERROR_INV_OBJECT. Every function
// is thread-safe; reads of one session are serialised, as are its writes. Nothing is configured
// from outside: no file, no environment variable.
#include <cstdint>

#include "include/qrgvisa.h"

// The VISA standard's attribute for Nagle's algorithm on TCP/IP sessions.
#define VI_ATTR_TCPIP_NODELAY 0x3FFF019Au

namespace qxvisa {

constexpr const char* kLibraryFileName = "libqxvisa.so";
constexpr std::uint32_t kDefaultTimeoutMs = 2000;
constexpr std::uint32_t kDefaultConnectMs = 2000;
constexpr std::uint32_t kMaxTimeoutMs = 0x7FFFFFFFu;

}  // namespace qxvisa
