// The dwell per sweep or list point, which the instrument takes in whole nanoseconds.
#include <cmath>
#include <limits>

#include "scpi_gen/AnswerValues.h"
#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Generator.h"

namespace {

constexpr std::int32_t kDataOutOfRange = -222;
constexpr unsigned kIntervalSize = 4;
constexpr std::size_t kIntervalValues = 2;  // 0, then the dwell in ns

// Seconds to whole nanoseconds: cut to 0.1 ns, then rounded to the nearest nanosecond.
double DwellNs(double seconds)
{
    return std::round(std::trunc(seconds * 1e10) / 1e10 * 1e9);
}

}  // namespace

std::int32_t CGenerator::SetDwell(double seconds)
{
    HaltRunThread();
    const std::int32_t result = ApplyDwell(seconds);
    if (IsFailedResult(result))
        return result;
    m_settings.dwell = seconds;
    UpdateRunTimeout();
    ResumeRunThread();
    return result;
}

std::int32_t CGenerator::ApplyDwell(double& seconds)
{
    // A negative dwell would wrap to a dwell of seconds in the unsigned field.
    const double ns = DwellNs(seconds);
    if (!(ns >= 0 && ns <= static_cast<double>(std::numeric_limits<std::uint32_t>::max())))
        return kDataOutOfRange;
    HaltRunThread();
    CDevParameter request(P_INTERVAL, kIntervalValues, kIntervalSize, 0, QX_SET);
    request.SetValue(0, 0);
    request.SetValue(1, ns);
    const PacketHeader sent = request.GetHeader();
    const ViStatus transaction = m_link.Execute(request);
    if (transaction != VI_SUCCESS)
        return ToTransportCode(transaction);
    if (AnswerHoldsValues(request, sent, kIntervalValues, kIntervalSize))
        seconds = request.GetValue(1) * 1e-9;
    ResumeRunThread();
    return SignedStatus(request.GetStatus());
}
