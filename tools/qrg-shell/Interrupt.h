#pragma once
// Ctrl-C at the console. SIGINT only raises a flag: the line editor gives up the line being
// typed when it sees it, and a wait for an answer gives up at its next read slice. The shell
// itself goes on.
void CatchInterrupts();
bool Interrupted();
void ClearInterrupt();
