#pragma once
// The buffers the executor reuses from one unit and one message to the next, so that a unit
// costs no allocation once they have grown (the unit is normalised in the command's own text,
// so a long unit is copied once).
//
// Each device keeps its own: its messages run on one thread at a time. They are not kept per
// thread: with MinGW's emulated thread-local storage, a thread_local object with a destructor
// is destroyed at thread exit after its storage has been freed.
#include "SCPI_core/ParsedCommand.h"

struct ExecutorScratch {
    ParsedCommand command;
    bool inUse = false;  // a message is using them; a message run from a handler takes fresh ones
};
