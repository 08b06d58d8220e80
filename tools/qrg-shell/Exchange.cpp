#include "tools/qrg-shell/Exchange.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr const char kCountQuery[] = ":SYST:ERR:COUN?";

ViStatus Query(CAnswerQueue& queue, const std::string& message, const Asker& asker, std::string& response)
{
    std::uint64_t ticket = 0;
    const ViStatus status = queue.Send(message, asker, ticket);
    return status < VI_SUCCESS ? status : queue.Await(ticket, response);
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

ExchangeResult SplitCountedResponse(const std::string& response)
{
    ExchangeResult result;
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

ExchangeResult Exchange(CAnswerQueue& queue, const std::string& message, const Asker& asker)
{
    ExchangeResult failed;
    std::uint64_t ticket = 0;
    failed.status = queue.Send(CountedMessage(message), asker, ticket);
    if (failed.status < VI_SUCCESS) {
        return failed;
    }
    failed.sent = true;
    std::string response;
    failed.status = queue.Await(ticket, response);
    if (failed.status < VI_SUCCESS) {
        return failed;
    }
    ExchangeResult result = SplitCountedResponse(response);
    result.sent = true;
    return result;
}

bool IsErrorEntry(const std::string& response)
{
    long code = 0;
    return !(LeadingNumber(response, code) && code == 0);
}

ViStatus PopError(CAnswerQueue& queue, std::string& entry, const Asker& asker)
{
    entry.clear();
    std::string response;
    const ViStatus status = Query(queue, ":SYST:ERR?", asker, response);
    if (status >= VI_SUCCESS && IsErrorEntry(response)) {
        entry = response;
    }
    return status;
}

ViStatus CountErrors(CAnswerQueue& queue, long& count)
{
    std::string response;
    const ViStatus status = Query(queue, kCountQuery, Asker{Asker::Kind::Discard, 0, kCountQuery}, response);
    if (status >= VI_SUCCESS && !LeadingNumber(response, count)) {
        count = 0;
    }
    return status;
}
