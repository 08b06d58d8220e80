#pragma once
// Ctrl-C at the console. It only raises a flag (SIGINT's handler on Linux, the console's control
// handler on Windows): the line input gives up the line being typed when it sees it, and a wait
// for an answer gives up at its next read slice. The shell itself goes on.
void CatchInterrupts();
bool Interrupted();
void ClearInterrupt();
// What the platform's handler calls: no more than a lock-free store, safe in a signal handler.
void RaiseInterrupt();
