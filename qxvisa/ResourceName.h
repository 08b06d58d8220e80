#pragma once
// The one resource form this layer serves: TCPIP[board]::host::port::SOCKET.
#include <cstdint>
#include <string>

namespace qxvisa {

struct SocketResource {
    std::string host;  // a name or an address, IPv6 without its brackets
    std::uint16_t port = 0;
};

// Keywords match in any case; the board number is optional and has no meaning over TCP. An IPv6
// address is written in brackets ([::1]) because its colons would otherwise split the name.
// False for anything else, with out unspecified.
bool ParseSocketResource(const char* name, SocketResource& out);

}  // namespace qxvisa
