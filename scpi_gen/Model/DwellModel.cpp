// The dwell per sweep or list point, which the instrument takes in whole nanoseconds.
#include <cmath>

#include "scpi_gen/Driver/ExchangeResult.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Model/AnswerValues.h"
#include "scpi_gen/Model/Generator.h"
#include "scpi_gen/Model/NanosecondTime.h"

namespace {

constexpr std::int32_t kDataOutOfRange = -222;
constexpr unsigned kIntervalSize = 4;
constexpr std::size_t kIntervalValues = 2;  // 0, then the dwell in ns

// The dwell cut to 0.1 ns; it then travels rounded to whole nanoseconds.
double CutDwell(double seconds)
{
    return std::trunc(seconds * 1e10) / 1e10;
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
    const double cut = CutDwell(seconds);
    if (!FitsNanoseconds32(cut))
        return kDataOutOfRange;
    HaltRunThread();
    CDevParameter request(P_INTERVAL, kIntervalValues, kIntervalSize, 0, QX_SET);
    request.SetValue(0, 0);
    request.SetValue(1, ToNanoseconds(cut));
    const PacketHeader sent = request.GetHeader();
    const ViStatus transaction = m_link.Execute(request);
    if (transaction != VI_SUCCESS)
        return ToTransportCode(transaction);
    if (AnswerHoldsValues(request, sent, kIntervalValues, kIntervalSize))
        seconds = request.GetValue(1) / kNanosecondsPerSecond;
    ResumeRunThread();
    return SignedStatus(request.GetStatus());
}
