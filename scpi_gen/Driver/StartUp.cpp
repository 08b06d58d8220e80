// The start-up sequence of the generator device, run once the reset handshake has proved the
// instrument: identity, operating mode, the probes of the instrument's limits and variants, the
// start-up settings, and a fresh run thread.
#include "scpi_gen/Device.h"
#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/Identity.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/RfOutputFormatProbe.h"
#include "scpi_gen/Driver/SafeConvert.h"
#include "scpi_gen/Driver/TriggerChannelProbe.h"

namespace {

// The RF-output settings the format probe sends: output off, -20 dBm.
constexpr double kProbePower = -20.0;

// Asks for the link's operating mode; the link keeps the mode the instrument confirms.
std::int32_t ExchangeMode(CInstrumentLink& link)
{
    CDevParameter mode(P_MODE, 1, 2, 0, QX_SET);
    mode.SetValue(0, link.Mode());
    const ViStatus transaction = link.Execute(mode);
    if (transaction == VI_SUCCESS)
        link.SetMode(TruncateToInt<std::int32_t>(mode.GetValue(0)));
    return ExchangeResult(transaction, mode);
}

}  // namespace

std::int32_t CDevice::InitializeInstrument()
{
    m_strIdentity = BuildIdentity(m_link);

    std::int32_t result = ExchangeMode(m_link);
    if (IsStartUpFailure(result))
        return result;
    result = m_gen.ProbeFrequencyRange();
    if (IsStartUpFailure(result))
        return result;

    m_gen.Features().twoChannelTrigger = ProbeTwoChannelTrigger(m_link);
    m_gen.Features().pulseExtendedFormat = true;

    m_gen.ApplyStartupValues();
    RfOutputValues probe;
    probe.power = kProbePower;
    GeneratorSettings& settings = m_gen.Settings();
    settings.rfOutputFormat = ProbeRfOutputFormat(m_link, probe, settings.rfOutputFormat);
    m_gen.ProbePowerRange();

    m_gen.CreateRunThread();
    return 0;
}
