// The auxiliary pulse generator of the generator model, which the trigger output can mark.
#include <algorithm>

#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Model/Generator.h"
#include "scpi_gen/Model/NanosecondTime.h"

std::int32_t CGenerator::ApplyAuxPulse()
{
    HaltRunThread();
    TriggerSettings& t = m_settings.trigger;
    const double offTime = std::max(0.0, t.pulsePeriod - t.pulseWidth);
    CDevParameter request(P_GEN_SYNC, 3, 4, 0, QX_SET);
    request.SetValues({t.pulseWidth * kNanosecondsPerSecond, offTime * kNanosecondsPerSecond,
                       t.thirdPulseTime * kNanosecondsPerSecond});
    const ViStatus transaction = m_link.Execute(request);
    if (transaction != VI_SUCCESS)
        return ToTransportCode(transaction);
    t.pulseWidth = request.GetValue(0) / kNanosecondsPerSecond;
    t.pulsePeriod = request.GetValue(1) / kNanosecondsPerSecond + t.pulseWidth;
    t.thirdPulseTime = request.GetValue(2) / kNanosecondsPerSecond;
    ResumeRunThread();
    return SignedStatus(request.GetStatus());
}
