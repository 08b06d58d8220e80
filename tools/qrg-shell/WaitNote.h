#pragma once
// What the shell says about a line whose answer has not come within the time limit.
//
// The session runs one message at a time, so every later message waits behind it. Most waits
// of the session's worker are bounded (every instrument exchange has its own limit), but
// *OPC? (and *WAI in the standard answer form) waits for the rounds to end, and a round that
// waits for a trigger waits without limit: the session then runs nothing else, not even ABORt, until a trigger comes or the
// session is closed.
#include <string>

#include "tools/qrg-shell/AnswerQueue.h"

// Whether a line holds a unit that waits for the rounds to end, *OPC? or *WAI (outside
// strings and block data, in any case).
bool HoldsRoundWait(const std::string& line);

struct WaitFacts {
    bool simulated = false;            // the shell's own simulated generator: :trigger works
    bool roundWaitsForTrigger = false;  // known to be so (simulated generator only)
};

// "line 3", or for a query of the shell's own "the shell's own query SYST:ERR?".
std::string WaiterName(const Asker& waiting);
// The note for what the lines wait behind: the oldest line still waiting for its answer, or a
// query of the shell's own that has not answered.
std::string DescribeWait(const Asker& waiting, const WaitFacts& facts);
