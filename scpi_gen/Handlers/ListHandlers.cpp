// The frequency and power list commands, their point counts and the list stepping mode.
#include "SCPI_core/ResponseFormat.h"
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/NumberList.h"
#include "scpi_gen/Handlers/PowerLevel.h"

namespace {

constexpr int kUndefinedHeader = -113;  // the lists are written, never read back
constexpr std::int32_t kCurrentCount = -1;
constexpr std::int32_t kAuto = 0;  // list modes, as the keywords are numbered
constexpr std::int32_t kManual = 1;

int AnswerPointCount(int which, const std::vector<ParamValue>& params, CGenericDevice& device)
{
    const bool keyword = !params.empty() && params.front().kind == VAL_CHOICE;
    const std::int32_t choice = keyword ? static_cast<std::int32_t>(params.front().value) : kCurrentCount;
    WriteNumber(device, AsDevice(device).Generator().ListPointCount(which, choice));
    return 0;
}

}  // namespace

int HandleListFrequency(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    if (isQuery)
        return kUndefinedHeader;
    CGenerator& gen = AsDevice(device).Generator();
    return ReportChange(device, info, [&] { return gen.StoreFrequencyList(NumbersOf(params)); });
}

int HandleListPower(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    if (isQuery)
        return kUndefinedHeader;
    if (const std::int32_t levels = PowerLevelsInDbm(params, device); levels != 0)
        return levels;
    CGenerator& gen = AsDevice(device).Generator();
    return ReportChange(device, info, [&] { return gen.StorePowerList(NumbersOf(params)); });
}

int HandleListFrequencyPoints(std::vector<ParamValue>& params, bool, CGenericDevice& device, ErrorInfo&)
{
    return AnswerPointCount(CGenerator::kFrequencyList, params, device);
}

int HandleListPowerPoints(std::vector<ParamValue>& params, bool, CGenericDevice& device, ErrorInfo&)
{
    return AnswerPointCount(CGenerator::kPowerList, params, device);
}

// AUTO steps through the list by itself; MANual advances one point per trigger, which only an
// external or bus trigger can give. The list mode is what a later trigger-source change reads.
int HandleListMode(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    GeneratorSettings& s = gen.Settings();
    const bool triggered = s.trigger.source == TriggerSource::kExternal || s.trigger.source == TriggerSource::kBus;
    if (isQuery)
        return WriteNodeChoice(device, HandleListMode, s.pointTrigger && triggered ? kManual : kAuto);
    const std::int32_t mode = ChoiceOf(params);
    if (mode < 0)
        return kMissingParameter;
    if (const int result = ReportChange(device, info, [&] {
            s.pointTrigger = mode == kManual && triggered;
            return gen.ApplyTriggerInput(s.trigger, s.pointTrigger);
        });
        result != 0)
        return result;
    s.listMode = mode == kManual ? kManual : kAuto;
    gen.ApplyTriggerInput(s.trigger, s.pointTrigger);  // its result is not looked at
    return 0;
}
