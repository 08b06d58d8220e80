#include "qxvisa/ResourceName.h"

#include <cctype>
#include <string_view>

namespace qxvisa {

namespace {

constexpr std::string_view kSeparator = "::";

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Takes keyword from the front of text, ignoring case.
bool TakeKeyword(std::string_view& text, std::string_view keyword)
{
    if (text.size() < keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != keyword[i]) {
            return false;
        }
    }
    text.remove_prefix(keyword.size());
    return true;
}

bool TakeSeparator(std::string_view& text)
{
    if (text.substr(0, kSeparator.size()) != kSeparator) {
        return false;
    }
    text.remove_prefix(kSeparator.size());
    return true;
}

// Host names and IPv4 addresses; IPv6 addresses (in brackets) may add colons and a zone (%eth0).
bool IsHostChar(char c, bool bracketed)
{
    if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-') {
        return true;
    }
    return c == '_' || (bracketed && (c == ':' || c == '%'));
}

bool TakeHost(std::string_view& text, std::string& host)
{
    const bool bracketed = !text.empty() && text.front() == '[';
    const std::size_t end = bracketed ? text.find(']') : text.find(kSeparator);
    if (end == std::string_view::npos) {
        return false;
    }
    const std::string_view value = bracketed ? text.substr(1, end - 1) : text.substr(0, end);
    if (value.empty()) {
        return false;
    }
    for (const char c : value) {
        if (!IsHostChar(c, bracketed)) {
            return false;
        }
    }
    host.assign(value);
    text.remove_prefix(bracketed ? end + 1 : end);
    return true;
}

bool TakePort(std::string_view& text, std::uint16_t& port)
{
    std::size_t digits = 0;
    std::uint32_t value = 0;
    while (digits < text.size() && IsDigit(text[digits]) && digits < 5) {
        value = value * 10 + static_cast<std::uint32_t>(text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || value == 0 || value > 0xFFFFu) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    text.remove_prefix(digits);
    return true;
}

}  // namespace

bool ParseSocketResource(const char* name, SocketResource& out)
{
    if (name == nullptr) {
        return false;
    }
    std::string_view text(name);
    if (!TakeKeyword(text, "tcpip")) {
        return false;
    }
    while (!text.empty() && IsDigit(text.front())) {
        text.remove_prefix(1);
    }
    return TakeSeparator(text) && TakeHost(text, out.host) && TakeSeparator(text) && TakePort(text, out.port) &&
           TakeSeparator(text) && TakeKeyword(text, "socket") && text.empty();
}

}  // namespace qxvisa
