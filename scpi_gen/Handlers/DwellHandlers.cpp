// The dwell commands. Sweep and list share one dwell per point, so SWEep:DWELl and LIST:DWELl
// set and answer the same value; MINimum and MAXimum stand for the list dwell limits (0 s and
// 4 s) and DEFault for the dwell the generator starts with (0 s).
#include "SCPI_core/ResponseFormat.h"
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumberParameter.h"
#include "scpi_gen/Model/NanosecondTime.h"

namespace {

constexpr double kStartUpDwell = 0;  // s

// range: whether a number outside the dwell limits is refused (-222); the sweep form takes any
// dwell that can travel (-222 for the others).
int RunDwell(bool range, std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    NumberParameter parameter{gen.Limits().minListDwell, gen.Limits().maxListDwell, kStartUpDwell, FitsNanoseconds32,
                              ToNanoseconds};
    if (isQuery)
        return AnswerNumber(device, params, parameter, gen.Settings().dwell);
    if (range) {
        parameter.lower = parameter.minimum;
        parameter.upper = parameter.maximum;
    }
    double seconds = 0;
    if (const std::int32_t taken = TakeNumber(params, parameter, seconds); taken != 0)
        return taken;
    return ReportChange(device, info, [&] { return gen.SetDwell(seconds); });
}

}  // namespace

int HandleSweepDwell(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    return RunDwell(false, params, isQuery, device, info);
}

int HandleListDwell(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    return RunDwell(true, params, isQuery, device, info);
}

// One dwell serves every point.
int HandleListDwellPoints(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    WriteNumber(device, 1);
    return 0;
}
