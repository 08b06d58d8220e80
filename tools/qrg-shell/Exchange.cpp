#include "tools/qrg-shell/Exchange.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr const char kCountQuery[] = ":SYST:ERR:COUN?";
constexpr int kMostErrorsDrained = 256;

ViStatus Query(CVisaSession& session, const std::string& message, std::string& response)
{
    const ViStatus status = session.Write(message + "\n");
    return status < VI_SUCCESS ? status : session.ReadResponse(response);
}

// The leading integer of text; false when text does not start with one.
bool LeadingNumber(const std::string& text, long& number)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    number = std::strtol(begin, &end, 10);
    return end != begin;
}

}  // namespace

std::string CountedMessage(const std::string& message)
{
    const std::size_t first = message.find_first_not_of(" \t");
    std::string rest = first == std::string::npos ? std::string() : message.substr(first);
    // The units after ';' continue from the previous header's position; a message starts at
    // the root, so a header that is not already rooted or common gets its ':'.
    if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        rest.insert(0, 1, ':');
    }
    return std::string(kCountQuery) + ";" + rest;
}

ExchangeResult Exchange(CVisaSession& session, const std::string& message)
{
    ExchangeResult result;
    std::string response;
    result.status = Query(session, CountedMessage(message), response);
    if (result.status < VI_SUCCESS) {
        return result;
    }
    const std::size_t semicolon = response.find(';');
    long count = 0;
    if (!LeadingNumber(response.substr(0, semicolon), count)) {
        // Not what the count unit answers: show everything rather than guess.
        result.answered = true;
        result.response = response;
        return result;
    }
    result.errorsBefore = count;
    if (semicolon != std::string::npos) {
        result.answered = true;
        result.response = response.substr(semicolon + 1);
    }
    return result;
}

ViStatus PopError(CVisaSession& session, std::string& entry)
{
    entry.clear();
    std::string response;
    const ViStatus status = Query(session, ":SYST:ERR?", response);
    long code = 0;
    if (status >= VI_SUCCESS && !(LeadingNumber(response, code) && code == 0)) {
        entry = response;
    }
    return status;
}

ViStatus DrainErrors(CVisaSession& session, std::vector<std::string>& entries)
{
    for (int i = 0; i < kMostErrorsDrained; ++i) {
        std::string entry;
        const ViStatus status = PopError(session, entry);
        if (status < VI_SUCCESS || entry.empty()) {
            return status;
        }
        entries.push_back(entry);
    }
    return VI_SUCCESS;
}

ViStatus CountErrors(CVisaSession& session, long& count)
{
    std::string response;
    const ViStatus status = Query(session, kCountQuery, response);
    if (status >= VI_SUCCESS && !LeadingNumber(response, count)) {
        count = 0;
    }
    return status;
}
