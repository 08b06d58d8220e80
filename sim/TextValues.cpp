#include "sim/TextValues.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"

namespace qxsim {
namespace {

std::optional<std::uint16_t> ParseCode(const std::string& text, const CodeTable& table)
{
    for (const CodeEntry& entry : table) {
        if (text == entry.name)
            return static_cast<std::uint16_t>(entry.value);
    }
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (*end != '\0' || value < -32768 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

bool ParseNumber(const std::string& text, double& number)
{
    if (text.empty())
        return false;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || !in.eof())
        return false;
    number = value;
    return true;
}

bool ParseFlag(const std::string& text, bool& flag)
{
    if (text == "on" || text == "yes" || text == "true" || text == "1") {
        flag = true;
        return true;
    }
    if (text == "off" || text == "no" || text == "false" || text == "0") {
        flag = false;
        return true;
    }
    return false;
}

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty())
            items.push_back(item);
    }
    return items;
}

std::string FormatNumber(double number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", number);
    return text;
}

std::optional<std::uint16_t> ParseStatusWord(const std::string& text) { return ParseCode(text, StatusCodes()); }
std::optional<std::uint16_t> ParsePacketType(const std::string& text) { return ParseCode(text, PacketTypeCodes()); }
std::optional<std::uint16_t> ParseParameterCode(const std::string& text)
{
    return ParseCode(text, ParameterCodes());
}

}  // namespace qxsim
