// The reference oscillator of the generator model: internal or external, and the frequency of
// the external reference. Both travel together in one parameter.
#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Model/Generator.h"

namespace {

// One P_EXT_REF_GEN exchange (source flag, frequency in Hz). external and frequency take the
// answer when one arrived and keep the values sent otherwise.
std::int32_t ExchangeReference(CInstrumentLink& link, bool& external, double& frequency)
{
    CDevParameter request(P_EXT_REF_GEN, 2, 4, 0, QX_SET);
    request.SetValues({external ? 1.0 : 0.0, frequency});
    const ViStatus transaction = link.Execute(request);
    if (transaction != VI_SUCCESS)
        return ToTransportCode(transaction);
    external = request.GetValue(0) != 0;
    frequency = request.GetValue(1);
    return SignedStatus(request.GetStatus());
}

}  // namespace

std::int32_t CGenerator::SetReferenceFrequency(double hertz)
{
    HaltRunThread();
    ReferenceSettings& r = m_settings.reference;
    const std::int32_t result = ExchangeReference(m_link, r.external, hertz);
    r.externalFrequency = hertz;
    ResumeRunThread();
    return result;
}

std::int32_t CGenerator::SetReferenceSource(bool external)
{
    HaltRunThread();
    ReferenceSettings& r = m_settings.reference;
    const std::int32_t result = ExchangeReference(m_link, external, r.externalFrequency);
    r.external = external;
    ResumeRunThread();
    return result;
}
