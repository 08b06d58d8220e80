#pragma once
// Keeps what the shell reads in step with what it wrote.
//
// The library answers program messages in the order they were written, and a response that
// was not read within the time limit stays queued until it is read: a plain read afterwards
// would take it for the answer to whatever was asked next. The rule the shell keeps:
//
//   Every message the shell writes produces exactly one response (Exchange.h makes sure of
//   that), so responses are matched to messages by their order alone. Each message written
//   opens a ticket; a response read belongs to the oldest open ticket. A ticket whose response
//   did not come within the time limit stays open; when its response comes, it goes to the
//   late-answer handler together with the ticket's asker, never to the message being waited
//   for.
//
// Reads wait in short slices, so that an interruption (Ctrl-C) is noticed within a slice; the
// session's time limit is set to the slice for that, and back to the queue's limit afterwards
// (the session's worker also waits that long when idle, so a short one would keep it busy).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "tools/qrg-shell/VisaSession.h"

// Who waits for a response, and what becomes of it when it comes late.
struct Asker {
    enum class Kind {
        Line,        // a line of the user's: its counted response (Exchange.h)
        ErrorEntry,  // the shell's SYSTem:ERRor? while it reads the errors of the lines
        Discard,     // the shell's own query that needs no late answer (:status, counts)
    };
    Kind kind = Kind::Discard;
    int line = 0;      // the line's number
    std::string text;  // that line as it was typed; for the shell's own query, what it asks
};

class CAnswerQueue {
public:
    using LateHandler = std::function<void(const Asker& asker, const std::string& response)>;
    static constexpr std::uint32_t kSliceMs = 50;

    CAnswerQueue(CVisaSession& session, std::uint32_t limitMs);

    // Late responses go here; none set: they are dropped.
    void OnLate(LateHandler handler) { m_onLate = std::move(handler); }
    // Polled between read slices; true gives up the wait (the ticket stays open).
    void OnInterrupt(std::function<bool()> interrupted) { m_interrupted = std::move(interrupted); }

    std::uint32_t LimitMs() const { return m_nLimitMs; }

    // Writes message and its LF. On success a ticket is open for its response and ticket
    // names it.
    ViStatus Send(const std::string& message, Asker asker, std::uint64_t& ticket);
    // Waits up to the time limit for ticket's response; earlier tickets' responses that come
    // first are handed to the late handler. VI_ERROR_TMO: not yet come (the ticket stays open);
    // VI_ERROR_ABORT: interrupted (likewise). A read that fails otherwise closes the ticket.
    ViStatus Await(std::uint64_t ticket, std::string& response);
    // Waits up to the time limit until no ticket is open, handing every response to the late
    // handler.
    ViStatus AwaitAll();
    // Takes the responses that are already there, without waiting.
    void Collect();

    // The open tickets' askers, oldest first.
    std::deque<Asker> OpenAskers() const;
    bool AnyOpen() const { return !m_open.empty(); }
    // Closes every ticket without its response (the session was closed); returns their askers.
    std::deque<Asker> Forget();

private:
    struct Ticket {
        std::uint64_t id;
        Asker asker;
    };

    // Sets the session's time limit back to the queue's limit when a wait ends.
    class SliceScope {
    public:
        explicit SliceScope(CAnswerQueue& queue) : m_queue(queue) {}
        ~SliceScope() { m_queue.SetSlice(m_queue.m_nLimitMs); }
        SliceScope(const SliceScope&) = delete;
        SliceScope& operator=(const SliceScope&) = delete;

    private:
        CAnswerQueue& m_queue;
    };

    // Reads the oldest open ticket's response within waitMs; closes the ticket on success.
    ViStatus ReadOldest(std::uint32_t waitMs, std::string& response, bool& interrupted);
    void SetSlice(std::uint32_t ms);

    CVisaSession& m_session;
    const std::uint32_t m_nLimitMs;
    std::uint32_t m_nSliceSet = 0;
    std::uint64_t m_nNextId = 1;
    std::deque<Ticket> m_open;
    LateHandler m_onLate;
    std::function<bool()> m_interrupted;
};
