#pragma once
// The record of everything the simulator received and answered, shared by all connections.
// Each entry is also handed to the trace sink as one line, as it is made.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qxsim {

struct ExchangeEntry {
    std::uint64_t sequence = 0;
    unsigned connection = 0;
    std::vector<std::uint8_t> request;  // the request's bytes; empty for an event
    bool answered = false;
    std::vector<std::uint8_t> answer;   // the bytes sent (after any fault)
    std::string note;                   // the fault applied, or what happened (for events)

    bool IsEvent() const { return request.empty(); }
    // Decoded fields of the request and the answer (0xFFFF where absent).
    std::uint16_t Type() const;
    std::uint16_t Parameter() const;
    std::uint16_t Status() const;
    std::vector<double> RequestValues() const;
    std::vector<double> AnswerValues() const;
    std::string Text() const;
};

using TraceSink = std::function<void(const std::string&)>;

class CExchangeLog {
public:
    explicit CExchangeLog(std::size_t limit, TraceSink trace);

    void AddExchange(ExchangeEntry entry);
    void AddEvent(unsigned connection, const std::string& note);

    std::vector<ExchangeEntry> Snapshot() const;
    void Clear();
    // Waits up to timeoutMs until predicate holds for the record.
    bool WaitFor(const std::function<bool(const std::vector<ExchangeEntry>&)>& predicate,
                 std::uint32_t timeoutMs) const;

private:
    void Add(ExchangeEntry entry);

    const std::size_t m_nLimit;
    const TraceSink m_Trace;
    mutable std::mutex m_lock;
    mutable std::condition_variable m_Added;
    std::deque<ExchangeEntry> m_Entries;
    std::uint64_t m_nNext = 1;
};

}  // namespace qxsim
