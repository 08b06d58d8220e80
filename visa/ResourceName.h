#pragma once
// The resource names of the flavour: TCPIP[board]::host::port::SOCKET and
// TCPIP[board]::host[::device][::INSTR], each with or without the ::QRG tag that selects the
// generator (a name without it is taken as if it had it). Keywords match in any case; the host
// is a name, an IPv4 address or an IPv6 address in brackets, kept as written.
#include <string>

#include "include/visa.h"

struct CResourceName {
    bool socket = true;  // class SOCKET, otherwise INSTR
    ViUInt16 board = 0;
    std::string host;    // as written, an IPv6 address in its brackets
    ViUInt16 port = 0;   // SOCKET
    std::string device;  // INSTR: the LAN device name, inst0 unless given

    const char* ResourceClass() const { return socket ? "SOCKET" : "INSTR"; }
    // The canonical form: keywords in upper case, the board written, the tag at the end:
    // TCPIP0::10.0.0.5::5025::SOCKET::QRG, TCPIP0::10.0.0.5::inst0::INSTR::QRG.
    std::string Expanded() const;
    // Without the tag, as names of other VISA libraries look.
    std::string Untagged() const;
};

// VI_SUCCESS and the name; otherwise what the VISA standard gives for it: VI_ERROR_RSRC_NFOUND
// for a name of another interface (GPIB, VXI, ASRL, PXI, USB) or another TCPIP resource class,
// which this library does not have, VI_ERROR_INV_RSRC_NAME for anything else, a null name and a
// name whose canonical form would not fit VI_FIND_BUFLEN included.
ViStatus ParseResourceName(const char* text, CResourceName& name);
