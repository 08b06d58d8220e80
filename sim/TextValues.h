#pragma once
// Small text conversions shared by the option, profile and fault parsers and by the trace.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qxsim {

// A whole text as a number ("10e6", "-20.5"); false when anything else is in it.
bool ParseNumber(const std::string& text, double& number);
// on/off, yes/no, true/false, 1/0.
bool ParseFlag(const std::string& text, bool& flag);
// Comma-separated items, empty items dropped.
std::vector<std::string> SplitList(const std::string& text);
// "%g" with enough digits to show whole hertz.
std::string FormatNumber(double number);
// A status, packet type or parameter code given by name (QX_PARAMETER_INCORRECT) or number
// (32771, 0x8003, -32765); the result is the 16-bit word.
std::optional<std::uint16_t> ParseStatusWord(const std::string& text);
std::optional<std::uint16_t> ParsePacketType(const std::string& text);
std::optional<std::uint16_t> ParseParameterCode(const std::string& text);

}  // namespace qxsim
