// OUTPut[:STATe]: the RF output on or off.
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/BooleanAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"

int HandleOutputState(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (isQuery)
        return WriteBoolean(device, gen.Settings().outputState == 1, KeywordCase::kUpper);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    return ReportChange(device, info, [&] { return gen.SetOutputState(IsOn(choice)); });
}
