// The CW RF-output exchange of the generator model, in the layout of each RF-output format.
#include <vector>

#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/SafeConvert.h"
#include "scpi_gen/Model/Generator.h"

namespace {

constexpr std::int32_t kConnectionLost = 226;  // the SCPI number, for the 6-byte formats

struct CwLayout {
    std::uint16_t code;
    std::uint8_t size;
    std::uint8_t scale;
    bool fiveValues;  // state, mode, extra 1, extra 2, power; else state, power
};

CwLayout CwLayoutOf(std::int32_t format)
{
    switch (format) {
    case 1:
        return {P_RF_OUT, 4, 2, false};
    case 2:
    case 4:
        return {P_RF_OUT2, 4, 2, true};
    case 3:
    case 5:
        return {P_RF_OUT2, 6, 2, true};
    default:
        return {P_RF_OUT, 2, 1, false};  // format 0, and any value it does not know
    }
}

}  // namespace

unsigned CGenerator::PowerScale() const
{
    return CwLayoutOf(m_settings.rfOutputFormat).scale;
}

std::int32_t CGenerator::ApplyRfOutput()
{
    GeneratorSettings& s = m_settings;
    const std::int32_t format = s.rfOutputFormat;
    const bool ownsRunThread = format < 1 || format > 5;
    if ((format == 3 || format == 5) && !m_link.IsConnected())
        return kConnectionLost;
    const CwLayout layout = CwLayoutOf(format);
    std::vector<double> values{static_cast<double>(s.outputState), s.cwPower};
    if (layout.fiveValues)
        values = {static_cast<double>(s.outputState), static_cast<double>(s.outputMode),
                  static_cast<double>(s.outputExtra1), static_cast<double>(s.outputExtra2), s.cwPower};
    CDevParameter request(layout.code, static_cast<std::uint16_t>(values.size()), layout.size, layout.scale, QX_SET);
    for (std::size_t i = 0; i < values.size(); ++i)
        request.SetValue(i, values[i]);

    if (ownsRunThread)
        HaltRunThread();
    const ViStatus transaction = m_link.Execute(request);
    if (transaction != VI_SUCCESS)
        return ToTransportCode(transaction);
    s.outputState = TruncateToInt<std::int32_t>(request.GetValue(0));
    if (layout.fiveValues) {
        s.outputMode = TruncateToInt<std::int32_t>(request.GetValue(1));
        s.outputExtra1 = TruncateToInt<std::int32_t>(request.GetValue(2));
        s.outputExtra2 = TruncateToInt<std::int32_t>(request.GetValue(3));
        s.cwPower = request.GetValue(4);
    } else {
        s.cwPower = request.GetValue(1);
    }
    if (ownsRunThread)
        ResumeRunThread();
    return SignedStatus(request.GetStatus());
}
