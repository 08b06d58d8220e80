#pragma once
// The resources viFindRsrc searches: sockets cannot be discovered, so they are the ones listed in
// the environment variable QRG_RESOURCES, separated by white space, as for the pyvisa backend.
// Entries that are not TCPIP::host::port::SOCKET names (with or without the tag) are left out.
#include <string>
#include <vector>

constexpr const char* kResourceListVariable = "QRG_RESOURCES";

// The listed resources, in their canonical form (CResourceName::Expanded), in the list's order.
std::vector<std::string> ListedResources(const char* list);
