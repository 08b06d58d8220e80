// Switching the RF output of the generator model.
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Model/Generator.h"

std::int32_t CGenerator::SetOutputState(bool on)
{
    HaltRunThread();
    m_settings.outputState = on ? 1 : 0;
    // Switching on sends the power settings of the current power mode with the new state;
    // switching off needs only the CW RF-output exchange.
    const std::int32_t result = on ? CommitPower() : ApplyRfOutput();
    if (IsFailedResult(result))
        return result;  // the rounds stay halted on an output in an unknown state
    ResumeRunThread();
    return result;
}
