// The two questions *ESR? and *STB? put to the instrument: is the RF button set, and is the
// synthesizer locked.
#include "scpi_gen/Device.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Driver/Transport.h"

std::int32_t CDevice::ProbeRfButton()
{
    if (m_gen.Settings().outputState == 0) {
        m_status.ClearEventBit(StatusRegisters::kRfButton);
        return 0;
    }
    CDevParameter button(P_RF_BUTTON, 1, 2, 0, QX_GET);
    const ViStatus transaction = m_link.Execute(button);
    if (transaction != VI_SUCCESS) {
        m_status.ClearEventBit(StatusRegisters::kRfButton);
        return ToTransportCode(transaction);
    }
    if (button.GetValue(0) != 0)
        m_status.SetEventBit(StatusRegisters::kRfButton);
    else
        m_status.ClearEventBit(StatusRegisters::kRfButton);
    return 0;
}

std::int32_t CDevice::ProbeLock(bool& locked)
{
    locked = false;
    CDevParameter frequency(P_FREQUENCY, 3, 4, 0, QX_GET);
    const ViStatus transaction = m_link.Execute(frequency);
    if (transaction != VI_SUCCESS)
        return ToTransportCode(transaction);
    locked = frequency.GetStatus() != StatusWord(QX_LO1_NO_PLL);
    return 0;
}
