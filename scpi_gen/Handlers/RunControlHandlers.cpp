// INITiate[:IMMediate][:ALL], INITiate:CONTinuous[:ALL] and ABORt: when the instrument runs its
// sweep or list.
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/BooleanAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "scpi_gen/Handlers/Handlers.h"

namespace {

constexpr int kInitiationIgnored = -213;
constexpr std::int32_t kDeviceSpecificError = -300;
constexpr std::int32_t kOneRound = 1;
constexpr std::int32_t kUntilStopped = 0;

}  // namespace

int HandleInitiate(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo&)
{
    CGenerator& gen = AsDevice(device).Generator();
    if (gen.Settings().continuousInitiation)
        return kInitiationIgnored;  // rounds already follow one another
    gen.StartRounds(kOneRound);      // halts the rounds first; one round even in FIXed mode
    return 0;
}

int HandleInitiateContinuous(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    CGenerator& gen = AsDevice(device).Generator();
    const GeneratorSettings& s = gen.Settings();
    if (isQuery)
        return WriteBoolean(device, s.continuousInitiation, KeywordCase::kLower);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    const bool on = IsOn(choice);
    gen.HaltRunThread();
    const int result = ReportChange(device, info, [&] { return gen.SetContinuousInitiation(on); });
    if (result != 0)
        return result;
    if (gen.IsSweepActive())
        gen.StartRounds(kUntilStopped);
    return 0;
}

int HandleAbort(std::vector<ParamValue>&, bool, CGenericDevice& device, ErrorInfo& info)
{
    // Continuous initiation stays set: the next operation that resumes the rounds restarts them.
    CDevice& dev = AsDevice(device);
    dev.Generator().HaltRunThread();
    CInstrumentLink& link = dev.Link();
    const ViStatus cleared = link.ClearLink(false, link.IsConnected(), dev.WorkerStop());
    return ReportResult(cleared < VI_SUCCESS ? kDeviceSpecificError : 0, device, info);
}
