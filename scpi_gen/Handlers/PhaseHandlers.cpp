// [SOURce]:PHASe[:ADJust]: the phase offset, in the instrument's unit.
//
// The instrument's own phase range is not known here, so MINimum and MAXimum have no meaning and
// are rejected; DEFault is the start value, 0. A phase travels with 16 fraction bits in four
// signed bytes: one outside -32768 to 32767.99998 is rejected with -222 and nothing is sent.
// The query answers the shortest decimal that travels as the phase held (PHAS 0.1 answers 0.1).
#include <cmath>

#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumberParameter.h"
#include "scpi_gen/Model/FixedPointKey.h"

namespace {

constexpr double kFractionSteps = 65536;  // the phase's fixed-point unit is 1/65536
constexpr unsigned kPhaseScale = 2;         // its two fraction bytes
constexpr double kLowestPhase = -32768;
constexpr double kHighestSteps = 2147483647.0;

bool FitsPhase(double value)
{
    return value >= kLowestPhase && std::round(value * kFractionSteps) <= kHighestSteps;
}

const NumberParameter kPhase = {NumberParameter::kNone, NumberParameter::kNone, 0, FitsPhase, FixedPointKey<kPhaseScale>};

}  // namespace

int HandlePhase(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return AnswerNumber(device, params, kPhase, gen.Settings().phase);
    double value = 0;
    const std::int32_t taken = TakeNumber(params, kPhase, value);
    if (taken != 0)
        return taken;
    return ReportChange(device, info, [&] { return gen.SetPhase(value); });
}
