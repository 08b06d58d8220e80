/*
 * Maps parameter codes to their set and get handlers through a fixed table searched by code. A get
 * with no handler of its own is answered from the values the session last applied.
 */
#include "sim/ParamTable.h"

#include <algorithm>
#include <iterator>

#include "scpi_gen/Driver/ParameterCodes.h"

namespace qxsim {
namespace {

constexpr ParamRow kParams[] = {
    {P_FREQUENCY, SetFrequency, GetFrequency},
    {P_FREQUENCY_LIST2, SetFrequencyList, nullptr},
    {P_MODE, SetMode, GetMode},
    {P_INTERVAL, SetInterval, nullptr},
    {P_SYNC_IN, SetSyncIn, GetSync},
    {P_SYNC_OUT, SetSyncOut, GetSync},
    {P_FILE, SetFile, GetFile},
    {P_RF_OUT, SetRfOut, nullptr},
    {P_EXT_REF_GEN, SetExtRef, nullptr},
    {P_MODULATION, SetModulation, nullptr},
    {P_RF_BUTTON, SetRfButton, GetRfButton},
    {P_GEN_SYNC, SetGenSync, nullptr},
    {P_RF_OUT_LIST2, SetPowerList, nullptr},
    {P_RF_OUT2, SetRfOut2, nullptr},
    {P_PHASE, SetPhase, nullptr},
};

}  // namespace

const ParamRow* FindParam(std::uint16_t code)
{
    const auto it = std::find_if(std::begin(kParams), std::end(kParams),
                                 [code](const ParamRow& row) { return row.code == code; });
    return it == std::end(kParams) ? nullptr : it;
}

// Fills every counted position. A code never applied, or a position past the stored values,
// answers 0. Stored {5, 7} with three requested values answers 5, 7, 0.
void ReadBack(SimContext& context, CParamExchange& exchange)
{
    const auto found = context.state.applied.find(exchange.Code());
    for (std::size_t i = 0; i < exchange.Count(); ++i) {
        const bool known = found != context.state.applied.end() && i < found->second.size();
        exchange.Set(i, known ? found->second[i] : 0.0);
    }
}

}  // namespace qxsim
