// SWEep:POINts, :SPACing and :STEP. The points are shared by the frequency and the power sweep,
// so a change goes through both models.
#include "SCPI_core/ResponseFormat.h"
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumberParameter.h"

// MINimum stands for the fewest points, MAXimum and DEFault for the most.
int HandleSweepPoints(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    const double fewest = gen.Limits().minPoints;
    const double most = gen.Limits().maxPoints;
    const NumberParameter parameter{fewest, most, most, nullptr, nullptr, fewest, most};
    if (isQuery)
        return AnswerNumber(device, params, parameter, gen.Settings().points);
    double points = 0;
    if (const std::int32_t taken = TakeNumber(params, parameter, points); taken != 0)
        return taken;
    // Two steps: when the power sweep fails, the frequency sweep keeps the points it took.
    if (const int result =
            ReportChange(device, info, [&] { return gen.SetFrequencyParameter(points, FrequencyQuantity::kPoints); });
        result != 0)
        return result;
    return ReportChange(device, info, [&] { return gen.SetPowerParameter(points, PowerQuantity::kPoints); });
}

int HandleSweepSpacing(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return WriteNodeChoice(device, HandleSweepSpacing, gen.Settings().spacing);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    // In sweep mode the instrument gets the linear sweep or the logarithmic points at once.
    return ReportChange(device, info, [&] {
        gen.Settings().spacing = choice;
        return gen.CommitFrequency();
    });
}

// A step has no smallest, largest or usual value: the keywords are refused (-224). The query
// answers the step whatever keyword comes with it.
int HandleSweepStep(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery) {
        WriteNumber(device, gen.Settings().frequencyStep);
        return 0;
    }
    // Any number goes on to the model's checks.
    const NumberParameter parameter{NumberParameter::kNone, NumberParameter::kNone, NumberParameter::kNone};
    double hertz = 0;
    if (const std::int32_t taken = TakeNumber(params, parameter, hertz); taken != 0)
        return taken;
    return ReportChange(device, info, [&] { return gen.SetFrequencyParameter(hertz, FrequencyQuantity::kStep); });
}
