// The phase offset of the generator model.
#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Model/Generator.h"

std::int32_t CGenerator::SetPhase(double value)
{
    m_settings.phase = value;
    HaltRunThread();
    CDevParameter request(P_PHASE, 1, 4, 2, QX_SET);
    request.SetValue(0, value);
    const ViStatus transaction = m_link.Execute(request);
    const std::int32_t result = ExchangeResult(transaction, request);
    if (IsFailedResult(result))
        return result;  // the requested phase stays; the rounds stay halted
    if (transaction == VI_SUCCESS)
        m_settings.phase = request.GetValue(0);
    ResumeRunThread();
    return result;
}
