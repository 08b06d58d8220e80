#include "tests/engine/FixtureTree.h"

#include <cstring>
#include <string>
#include <utility>

#include "SCPI_core/CommandTree.h"
#include "SCPI_core/Executor.h"
#include "SCPI_core/ResponseFormat.h"
#include "SCPI_core/SystemErrorHandlers.h"
#include "SCPI_core/TranslateResult.h"
#include "tests/engine/TestDevice.h"

namespace {

CTestDevice& Device(CGenericDevice& device)
{
    return static_cast<CTestDevice&>(device);  // as generator handlers reach their CDevice
}

// Block data is valid only during the call, so the record keeps a copy of its bytes in text.
void Record(CGenericDevice& device, const char* name, bool isQuery, const std::vector<ParamValue>& params)
{
    CTestDevice::Call call{name, isQuery, params};
    for (ParamValue& param : call.params) {
        if (param.kind == VAL_BLOCK) {
            param.text.assign(param.data, param.dataLength);
            param.data = nullptr;
        }
    }
    Device(device).calls.push_back(std::move(call));
}

template <const char* Name>
int Recording(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& /*info*/)
{
    Record(device, Name, isQuery, params);
    if (isQuery) {
        device.Write(Name, std::strlen(Name));
    }
    return 0;
}

constexpr char kOutput[] = "output";
constexpr char kPower[] = "power";
constexpr char kList[] = "list";
constexpr char kMode[] = "mode";
constexpr char kAm[] = "am";
constexpr char kRst[] = "rst";
constexpr char kChannel[] = "channel";
constexpr char kGain[] = "gain";
constexpr char kChannelPower[] = "channel power";
constexpr char kLabel[] = "label";
constexpr char kData[] = "data";
constexpr char kPair[] = "pair";

int Frequency(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& /*info*/)
{
    Record(device, "frequency", isQuery, params);
    if (isQuery) {
        WriteNumber(device, Device(device).frequency);
        return 0;
    }
    const ParamValue& value = params.at(0);
    if (value.kind == VAL_NUMBER && value.value <= 0.0) {
        return -222;
    }
    Device(device).frequency = value.kind == VAL_NUMBER ? value.value : 1.0e6 * (value.value + 1.0);
    return 0;
}

int Identify(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& /*info*/)
{
    Record(device, "idn", isQuery, params);
    static constexpr char kIdentity[] = "QRG,FIXTURE,0,1";
    device.Write(kIdentity, sizeof(kIdentity) - 1);
    return 0;
}

// An instrument operation that ends with the given result, handled as every handler does.
int Fail(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    Record(device, "fail", isQuery, params);
    std::int32_t result = static_cast<std::int32_t>(params.at(0).value);
    if (TranslateResult(result, device, info)) {
        return result;
    }
    if (isQuery) {
        device.Write("fail", 4);
    }
    return 0;
}

int Raw(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& /*info*/)
{
    Record(device, "raw", isQuery, params);
    return static_cast<int>(params.at(0).value);
}

// Runs its string parameter as a program message of its own, then records its own call.
int RunNested(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& /*info*/)
{
    const std::string message = params.at(0).text + "\n";
    ExecuteMessage(message.data(), message.size(), device, device);
    Record(device, "run", isQuery, params);
    return 0;
}

constexpr UnitItem kHz[] = {{"hz", 1.0}, {"khz", 1.0e3}, {"mhz", 1.0e6}, {"ghz", 1.0e9}};
constexpr UnitItem kPowerUnits[] = {{"dbm", 1.0}, {"mw", 1.0e-3, 1}};  // milliwatts: a scale of kind 1
constexpr ChoiceItem kSpecial[] = {{"minimum", 0, 3}, {"maximum", 0, 3}, {"default", 0, 3}};
constexpr ChoiceItem kSwitch[] = {{"off", -1, -1}, {"on", -1, -1}, {"0", -1, -1}, {"1", -1, -1}};
constexpr ChoiceItem kModes[] = {{"cw", -1, -1}, {"fixed", -1, 3}, {"sweep", -1, 3}, {"list", -1, -1}};

constexpr ParameterSpec kFrequencySpec[] = {{SPEC_NUMBER, kSpecial, 3, kHz, 4, 3}};
constexpr ParameterSpec kPowerSpec[] = {{SPEC_NUMBER, kSpecial, 3, kPowerUnits, 2, 3}};
constexpr ParameterSpec kAmSpec[] = {{SPEC_NUMBER, kSpecial, 3, nullptr, 0, 1}};
constexpr ParameterSpec kListSpec[] = {{SPEC_LIST, nullptr, 0, kHz, 4, 1}};
constexpr ParameterSpec kSwitchSpec[] = {{SPEC_CHOICE, kSwitch, 4, nullptr, 0, 1}};
constexpr ParameterSpec kModeSpec[] = {{SPEC_CHOICE, kModes, 4, nullptr, 0, 1}};
constexpr ParameterSpec kNumberSpec[] = {{SPEC_NUMBER, nullptr, 0, nullptr, 0, 0}};
constexpr ParameterSpec kStringSpec[] = {{SPEC_STRING, nullptr, 0, nullptr, 0, 0}};
constexpr ParameterSpec kBlockSpec[] = {{SPEC_BLOCK, nullptr, 0, nullptr, 0, 0}};
constexpr ParameterSpec kPairSpecs[] = {kNumberSpec[0], kSwitchSpec[0]};

constexpr CommandSyntax kNone{3, nullptr, 0};

const CommandNode kLevel0[] = {
    {"system", 4, 0, 0, 0, 1, nullptr, kNone},
    {"source", 4, 0, 3, 1, 1, nullptr, kNone},
    {"output", 4, 0, 6, 0, 1, Recording<kOutput>, {3, kSwitchSpec, 1}},
    {"idn", -1, 0, -1, 0, 1, Identify, {ACCESS_QUERY, nullptr, 0}},
    {"rst", -1, 0, -1, 0, 1, Recording<kRst>, {ACCESS_SET, nullptr, 0}},
    {"channel", 4, 0, 7, 0, 0, Recording<kChannel>, {3, kNumberSpec, 1}},
    {"fail", -1, 0, -1, 0, 1, Fail, {3, kNumberSpec, 1}},
    {"raw", -1, 0, -1, 0, 1, Raw, {3, kNumberSpec, 1}},
    {"label", 3, 0, -1, 0, 1, Recording<kLabel>, {3, kStringSpec, 1}},
    {"data", -1, 0, -1, 0, 1, Recording<kData>, {ACCESS_SET, kBlockSpec, 1}},
    {"pair", -1, 0, -1, 0, 1, Recording<kPair>, {3, kPairSpecs, 2}},
    {"run", -1, 0, -1, 0, 1, RunNested, {ACCESS_SET, kStringSpec, 1}},
};

const CommandNode kLevel1[] = {
    {"error", 3, 0, 0, 0, 1, HandleSystemErrorNext, {ACCESS_QUERY, nullptr, 0}},
    {"frequency", 4, 3, 4, 0, 1, Frequency, {3, kFrequencySpec, 1}},
    {"power", 3, 3, 5, 0, 1, Recording<kPower>, {3, kPowerSpec, 1}},
    {"list", -1, 3, 8, 0, 1, nullptr, kNone},
    {"state", 4, 6, 12, 1, 1, Recording<kOutput>, {3, kSwitchSpec, 1}},
    {"gain", 4, 7, 13, 0, 0, Recording<kGain>, {3, kNumberSpec, 1}},
    {"am", -1, 3, 14, 0, 1, Recording<kAm>, {ACCESS_SET, kAmSpec, 1}},
    {"power", 3, 7, 15, 0, 1, Recording<kChannelPower>, {3, kSwitchSpec, 1}},
};

const CommandNode kLevel2[] = {
    {"cw", -1, 4, 0, 1, 1, Frequency, {3, kFrequencySpec, 1}},
    {"next", -1, 0, 1, 1, 1, HandleSystemErrorNext, {ACCESS_QUERY, nullptr, 0}},
    {"count", 4, 0, 2, 0, 1, HandleSystemErrorCount, {ACCESS_QUERY, nullptr, 0}},
    {"frequency", 4, 8, 3, 0, 1, Recording<kList>, {3, kListSpec, 1}},
    {"mode", -1, 4, 4, 0, 1, Recording<kMode>, {3, kModeSpec, 1}},
};

template <std::size_t N>
std::int32_t Count(const CommandNode (&)[N])
{
    return static_cast<std::int32_t>(N);
}

}  // namespace

void RegisterFixtureTree()
{
    RegisterLevel(0, kLevel0, Count(kLevel0));
    RegisterLevel(1, kLevel1, Count(kLevel1));
    RegisterLevel(2, kLevel2, Count(kLevel2));
}
