#pragma once
// A pending *OPC (standard answer form). Its operation-complete event bit is due at the moment
// *OPC? would answer: at the end of the run thread's current pass, or at once when no rounds
// run. The session's worker alone arms it, polls it and sets the bit, so the event register is
// never written from the run thread. The worker polls it before every read of the event register
// (*ESR?, *STB?), the only places where the bit can be seen; the run thread's pass count keeps
// a pass that ended in between from being missed.
#include <cstdint>

#include "scpi_gen/Driver/RunThread.h"

class COperationComplete {
public:
    // *OPC with the device's run thread (null before start-up): true when the operation is
    // complete already, otherwise it is pending from now on.
    bool Arm(CRunThread* run);
    // True once, when the pending *OPC has completed.
    bool Poll(CRunThread* run);
    // *CLS, *RST: nothing is pending any more.
    void Cancel() { m_bPending = false; }

private:
    bool m_bPending = false;
    const CRunThread* m_pRun = nullptr;  // compared only: the thread a pending *OPC waits for
    std::uint32_t m_nPassEnds = 0;
};
