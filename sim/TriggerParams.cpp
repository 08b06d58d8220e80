// Trigger input (P_SYNC_IN), auxiliary trigger output (P_SYNC_OUT) and the internal trigger
// pulse generator (P_GEN_SYNC). The trigger parameters hold one-byte values, five per channel;
// a two-channel instrument takes ten (channel 0, then channel 1), a one-channel one only five.
//   P_SYNC_IN channel 0:  mode, slope, power-control flag, 0, 2 or 3
//   P_SYNC_OUT channel 0: event, polarity, duration in us, power-control flag, 0
#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/Limits.h"
#include "sim/ParamTable.h"

namespace qxsim {
namespace {

constexpr double kMaxInputMode = 4;  // 0 immediate, 1 external, 2/3 one point per trigger, 4 bus

bool TakesLayout(const SimContext& c, const CParamExchange& x)
{
    return x.Size() == 1 && (x.Count() == 5 || (x.Count() == 10 && c.personality.twoChannelTrigger));
}

bool IsOutputEvent(double code) { return code >= 0 && code <= 7 && code != 6; }

// The power-control flag (position 3 of channel 0) needs an instrument that has the input.
void FitPowerControl(const SimContext& c, CParamExchange& x, std::size_t index)
{
    if (x.Get(index) == 0)
        return;
    if (!c.personality.externalPowerControl) {
        x.Set(index, 0);
        x.SetStatus(QX_PARAMETER_IGNORED);
    } else {
        x.Set(index, 1);
    }
}

}  // namespace

void SetSyncIn(SimContext& c, CParamExchange& x)
{
    if (!TakesLayout(c, x)) {
        x.SetStatus(StatusWord(QX_PARAMETER_INCORRECT));
        return;
    }
    double mode = x.Get(0);
    if (mode == 2 || mode == 3)
        mode = c.personality.pointTriggerMode;
    else if (mode > kMaxInputMode)
        mode = 0;
    x.Set(0, mode);
    x.Set(1, x.Get(1) != 0 ? 1 : 0);
    FitPowerControl(c, x, 2);
    c.state.triggerMode = static_cast<int>(mode);
}

void SetSyncOut(SimContext& c, CParamExchange& x)
{
    if (!TakesLayout(c, x)) {
        x.SetStatus(StatusWord(QX_PARAMETER_INCORRECT));
        return;
    }
    if (!IsOutputEvent(x.Get(0)))
        x.Set(0, 0);
    x.Set(1, x.Get(1) != 0 ? 1 : 0);
    if (x.Get(2) == 0)
        x.Set(2, 1);  // the shortest output pulse is 1 us
    FitPowerControl(c, x, 3);
}

void GetSync(SimContext& c, CParamExchange& x)
{
    if (!TakesLayout(c, x)) {
        x.SetStatus(StatusWord(QX_PARAMETER_INCORRECT));
        return;
    }
    ReadBack(c, x);
}

// Pulse width, off time and a third time, in ns; the generator's pulses are at least 10 ns.
void SetGenSync(SimContext&, CParamExchange& x)
{
    if (x.Count() != 3) {
        x.SetStatus(StatusWord(QX_PARAMETER_INCORRECT));
        return;
    }
    x.Set(0, Clamp(x.Get(0), 10, 4e9));
    x.Set(1, Clamp(x.Get(1), 10, 4e9));
}

}  // namespace qxsim
