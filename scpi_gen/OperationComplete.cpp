#include "scpi_gen/OperationComplete.h"

bool COperationComplete::Arm(CRunThread* run)
{
    m_bPending = false;
    if (run == nullptr || !run->IsRunning())
        return true;
    // Read before the event: a pass that ends in between is then seen by one or the other.
    m_nPassEnds = run->PassEnds();
    if (run->RoundDone().Wait(0))
        return true;  // between two passes, where *OPC? answers at once
    m_pRun = run;
    m_bPending = true;
    return false;
}

bool COperationComplete::Poll(CRunThread* run)
{
    if (!m_bPending)
        return false;
    // A replaced run thread has ended the one that was waited for.
    if (run == m_pRun && run->IsRunning() && run->PassEnds() == m_nPassEnds)
        return false;
    m_bPending = false;
    return true;
}
