// Switching the RF output of the generator model.
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Generator.h"

std::int32_t CGenerator::SetOutputState(bool on)
{
    HaltRunThread();
    m_settings.outputState = on ? 1 : 0;
    // INTERIM until the power model lands: switching on must send the power settings of the
    // current power mode (CommitPower); the CW RF-output exchange serves FIXed power mode only.
    const std::int32_t result = ApplyRfOutput();
    if (IsFailedResult(result))
        return result;  // the rounds stay halted on an output in an unknown state
    ResumeRunThread();
    return result;
}
