#pragma once
// One program message and its answer, and the instrument's error queue.
//
// A query the instrument cannot answer (an unknown header, a bad parameter) produces no
// response, and a unit that fails ends its message, so that the queries after it answer
// nothing either: the shell cannot count responses from question marks. So every message goes
// out behind a leading ":SYSTem:ERRor:COUNt?" unit, which always answers: the message always
// has exactly one response, it arrives as soon as the message has run, and what follows the
// count's ';' is the answer of the message itself. The count also tells how many errors were
// queued before the message ran. The shell's own SYSTem:ERRor? and SYSTem:ERRor:COUNt?
// messages always answer as well.
#include <string>

#include "tools/qrg-shell/AnswerQueue.h"

struct ExchangeResult {
    // The first VISA call that failed, or VI_SUCCESS. Once the message is sent, VI_ERROR_TMO
    // and VI_ERROR_ABORT (interrupted) leave its ticket open: its answer comes late.
    ViStatus status = VI_SUCCESS;
    // The message was written and a ticket opened for its response. A write that failed opens
    // none: nothing will answer that message.
    bool sent = false;
    bool answered = false;   // the message produced a response of its own
    std::string response;    // that response, without the termination character
    long errorsBefore = -1;  // entries in the error queue before it ran; -1: unknown
};

// Sends one program message (without its LF) and waits for its response.
ExchangeResult Exchange(CAnswerQueue& queue, const std::string& message, const Asker& asker);

// The message as Exchange sends it: the count unit, then the message starting from the root.
std::string CountedMessage(const std::string& message);
// A response of a counted message taken apart (its status is VI_SUCCESS).
ExchangeResult SplitCountedResponse(const std::string& response);

// Whether a SYSTem:ERRor? response is an entry, rather than "0,..." for an empty queue.
bool IsErrorEntry(const std::string& response);
// Takes the oldest entry of the error queue (SYSTem:ERRor?) into entry; empty when the
// queue is empty.
ViStatus PopError(CAnswerQueue& queue, std::string& entry, const Asker& asker);
// The number of entries in the error queue (SYSTem:ERRor:COUNt?), leaving them there.
ViStatus CountErrors(CAnswerQueue& queue, long& count);
