/*
 * Hex turns a blank-separated hex string into bytes, and Bytes copies a packet's whole buffer, so
 * tests can compare packets with written-out byte strings.
 */
#pragma once
// Helpers for comparing packets with byte strings written as hex ("AA 55 01 00").
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "scpi_gen/Driver/PacketTypes/DataBlock.h"

inline std::vector<std::uint8_t> Hex(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::uint8_t> bytes;
    unsigned value = 0;
    // Reading stops at the first token that is not hex.
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

inline std::vector<std::uint8_t> Bytes(const CDataBlock& block)
{
    return {block.GetBuffer(), block.GetBuffer() + block.GetSize()};
}
