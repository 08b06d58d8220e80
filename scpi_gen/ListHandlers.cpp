// The frequency and power list commands and their point counts.
#include "scpi_gen/Device.h"
#include "scpi_gen/HandlerResult.h"
#include "scpi_gen/Handlers.h"
#include "scpi_gen/NumberList.h"
#include "SCPI_core/ResponseFormat.h"

namespace {

constexpr int kUndefinedHeader = -113;  // the lists are written, never read back
constexpr std::int32_t kCurrentCount = -1;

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
    return ReportResult(AsDevice(device).Generator().StoreFrequencyList(NumbersOf(params)), device, info);
}

int HandleListPower(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    if (isQuery)
        return kUndefinedHeader;
    return ReportResult(AsDevice(device).Generator().StorePowerList(NumbersOf(params)), device, info);
}

int HandleListFrequencyPoints(std::vector<ParamValue>& params, bool, CGenericDevice& device, ErrorInfo&)
{
    return AnswerPointCount(CGenerator::kFrequencyList, params, device);
}

int HandleListPowerPoints(std::vector<ParamValue>& params, bool, CGenericDevice& device, ErrorInfo&)
{
    return AnswerPointCount(CGenerator::kPowerList, params, device);
}
