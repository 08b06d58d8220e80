#pragma once
// One program message and its answer, and the instrument's error queue.
//
// A query the instrument cannot answer (an unknown header, a bad parameter) produces no
// response, and a plain read would wait out the whole time limit to find that out. So every
// message goes out behind a leading ":SYSTem:ERRor:COUNt?" unit: the message always has a
// response, it arrives as soon as the message has run, and what follows the count's ';' is
// the answer of the message itself. The count also tells how many errors were queued before.
#include <string>
#include <vector>

#include "tools/qrg-shell/VisaSession.h"

struct ExchangeResult {
    ViStatus status = VI_SUCCESS;  // the first VISA call that failed, or VI_SUCCESS
    bool answered = false;         // the message produced a response
    std::string response;          // its response, without the termination character
    long errorsBefore = -1;        // entries in the error queue before it ran; -1: unknown
};

// Sends one program message (without its LF) and collects its response.
ExchangeResult Exchange(CVisaSession& session, const std::string& message);

// The message as Exchange sends it: the count unit, then the message starting from the root.
std::string CountedMessage(const std::string& message);

// Takes the oldest entry of the error queue (SYSTem:ERRor?) into entry; empty when the
// queue is empty ("0,...").
ViStatus PopError(CVisaSession& session, std::string& entry);

// Takes every entry of the error queue, oldest first (at most a queue's worth: a peer that
// never reports an empty queue cannot hold the shell).
ViStatus DrainErrors(CVisaSession& session, std::vector<std::string>& entries);

// The number of entries in the error queue (SYSTem:ERRor:COUNt?), leaving them there.
ViStatus CountErrors(CVisaSession& session, long& count);
