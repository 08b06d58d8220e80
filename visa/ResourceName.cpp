#include "visa/ResourceName.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSeparator = "::";
constexpr std::string_view kTag = "QRG";
constexpr const char* kDefaultDevice = "inst0";

bool SameKeyword(std::string_view text, std::string_view keyword)
{
    if (text.size() != keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != keyword[i]) {
            return false;
        }
    }
    return true;
}

bool StartsWithKeyword(std::string_view text, std::string_view keyword)
{
    return text.size() >= keyword.size() && SameKeyword(text.substr(0, keyword.size()), keyword);
}

// A number of digits only, at most max; false for anything else.
bool ParseNumber(std::string_view text, unsigned max, unsigned& value)
{
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > max) {
            return false;
        }
    }
    return true;
}

// The fields between the separators. A field that begins with '[' runs to its ']' (an IPv6
// address holds "::"); false for an unclosed bracket.
bool SplitFields(std::string_view text, std::vector<std::string_view>& fields)
{
    for (;;) {
        std::size_t from = 0;
        if (!text.empty() && text.front() == '[') {
            from = text.find(']');
            if (from == std::string_view::npos) {
                return false;
            }
        }
        const std::size_t end = text.find(kSeparator, from);
        fields.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(end + kSeparator.size());
    }
}

// A name (anything but ':', '[' and ']') or an IPv6 address in brackets.
bool IsHost(std::string_view host)
{
    if (host.empty()) {
        return false;
    }
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') {
            return false;
        }
        for (const char c : host.substr(1, host.size() - 2)) {
            if (std::isxdigit(static_cast<unsigned char>(c)) == 0 && c != ':' && c != '.') {
                return false;
            }
        }
        return true;
    }
    return host.find_first_of(":[]") == std::string_view::npos;
}

bool IsOtherInterface(std::string_view first)
{
    for (const std::string_view keyword : {"GPIB", "VXI", "ASRL", "PXI", "USB"}) {
        if (StartsWithKeyword(first, keyword)) {
            return true;
        }
    }
    return false;
}

bool IsOtherTcpipClass(std::string_view last)
{
    for (const std::string_view keyword : {"SERVANT", "INTFC", "BACKPLANE", "MEMACC"}) {
        if (SameKeyword(last, keyword)) {
            return true;
        }
    }
    return false;
}

// The fields after TCPIP[board]: host::port::SOCKET or host[::device][::INSTR].
bool ParseTcpipFields(const std::vector<std::string_view>& fields, CResourceName& name)
{
    const std::size_t count = fields.size();
    if (count < 2 || !IsHost(fields[1])) {
        return false;
    }
    name.host.assign(fields[1]);
    if (SameKeyword(fields.back(), "SOCKET")) {
        unsigned port = 0;
        if (count != 4 || !ParseNumber(fields[2], 0xFFFFu, port) || port == 0) {
            return false;
        }
        name.socket = true;
        name.port = static_cast<ViUInt16>(port);
        return true;
    }
    const std::size_t deviceFields = SameKeyword(fields.back(), "INSTR") ? count - 3 : count - 2;
    if (deviceFields > 1) {
        return false;
    }
    name.socket = false;
    name.device = deviceFields == 1 ? std::string(fields[2]) : kDefaultDevice;
    return !name.device.empty() && name.device.find_first_of("[]") == std::string::npos;
}

}  // namespace

std::string CResourceName::Untagged() const
{
    return "TCPIP" + std::to_string(board) + "::" + host + "::" + (socket ? std::to_string(port) + "::SOCKET" : device + "::INSTR");
}

std::string CResourceName::Expanded() const { return Untagged() + "::" + std::string(kTag); }

ViStatus ParseResourceName(const char* text, CResourceName& name)
{
    if (text == nullptr) {
        return VI_ERROR_INV_RSRC_NAME;
    }
    std::vector<std::string_view> fields;
    if (!SplitFields(text, fields)) {
        return VI_ERROR_INV_RSRC_NAME;
    }
    if (fields.size() > 1 && SameKeyword(fields.back(), kTag)) {
        fields.pop_back();
    }
    const std::string_view first = fields.front();
    unsigned board = 0;
    if (!StartsWithKeyword(first, "TCPIP")) {
        return IsOtherInterface(first) ? VI_ERROR_RSRC_NFOUND : VI_ERROR_INV_RSRC_NAME;
    }
    if (fields.size() > 1 && IsOtherTcpipClass(fields.back())) {
        return VI_ERROR_RSRC_NFOUND;
    }
    const std::string_view boardText = first.substr(5);
    if ((!boardText.empty() && !ParseNumber(boardText, 0xFFFFu, board)) || !ParseTcpipFields(fields, name)) {
        return VI_ERROR_INV_RSRC_NAME;
    }
    name.board = static_cast<ViUInt16>(board);
    return name.Expanded().size() < VI_FIND_BUFLEN ? VI_SUCCESS : VI_ERROR_INV_RSRC_NAME;
}
