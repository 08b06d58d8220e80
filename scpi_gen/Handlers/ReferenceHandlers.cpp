// [SOURce]:ROSCillator:SOURce and :EXTernal:FREQuency: the reference oscillator.
//
// The external reference frequencies an instrument accepts are its own (it corrects or refuses
// others), so MINimum and MAXimum have no meaning here and are rejected; DEFault is the start-up
// frequency, 10 MHz. A frequency travels in whole hertz in four bytes: one outside 0 to
// 4294967295 Hz is rejected with -222 and nothing is sent.
#include <cmath>

#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumberParameter.h"

namespace {

constexpr double kHighestFrequency = 4294967295.0;  // Hz

bool FitsFrequency(double hertz)
{
    return hertz >= 0 && std::round(hertz) <= kHighestFrequency;
}

const NumberParameter kFrequency = {NumberParameter::kNone, NumberParameter::kNone, 10e6, FitsFrequency, nullptr};

}  // namespace

int HandleRoscSource(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return WriteNodeChoice(device, HandleRoscSource, gen.Settings().reference.external ? 1 : 0);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    return ReportChange(device, info, [&] { return gen.SetReferenceSource(choice != 0); });
}

int HandleRoscExternalFrequency(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return AnswerNumber(device, params, kFrequency, gen.Settings().reference.externalFrequency);
    double hertz = 0;
    const std::int32_t taken = TakeNumber(params, kFrequency, hertz);
    if (taken != 0)
        return taken;
    return ReportChange(device, info, [&] { return gen.SetReferenceFrequency(hertz); });
}
