#pragma once
// Packets in words, for the trace: "QX_SET P_FREQUENCY [1x6 s0] 1000000000",
// "QX_GET P_FILE offset=0 want=64000 path=\fram\type.txt", answers with their status names.
#include <cstdint>
#include <string>
#include <vector>

namespace qxsim {

// bytes hold one whole packet (or what was sent of one); isAnswer adds the status.
std::string DescribePacket(const std::vector<std::uint8_t>& bytes, bool isAnswer);

// "QX_PARAMETER_CORRECTED" or "0x1234".
std::string StatusText(std::uint16_t status);

}  // namespace qxsim
