// The RF-output parameters. Generators of different generations take different layouts; the
// personality's rf-format names the generation, and a client that probes the layouts in turn
// finds out which one it talks to:
//   0: P_RF_OUT, 2 values of 2 bytes: state, power
//   1: P_RF_OUT, 4-byte values: state, power; or state, start power, points, step
//   2, 4: P_RF_OUT2 with 4-byte values; 3, 5: with 6-byte values:
//      5 values: state, mode, extra 1, extra 2, power
//      7 values: state, mode, extra 1, extra 2, start power, points, step
//      8 values: the 7 and the stop power (generations 4 and 5; 2 and 3 ignore it)
// And P_RF_OUT_LIST2: state, mode, extra 1, 0, then a list chunk of powers.
#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/Limits.h"
#include "sim/ListChunk.h"
#include "sim/ParamTable.h"

namespace qxsim {
namespace {

struct RfGeneration {
    unsigned rfOutWidth;   // value size P_RF_OUT takes; 0: unknown parameter
    unsigned rfOut2Width;  // value size P_RF_OUT2 takes; 0: unknown parameter
    bool eightValues;      // takes the power sweep with its stop power
};

constexpr RfGeneration kGenerations[] = {
    {2, 0, false}, {4, 0, false}, {0, 4, false}, {0, 6, false}, {0, 4, true}, {0, 6, true},
};

const RfGeneration& Generation(const SimPersonality& p)
{
    return kGenerations[p.rfFormat < 0 || p.rfFormat > 5 ? 3 : p.rfFormat];
}

bool IsOutputMode(double mode) { return mode == 0 || (mode >= 2 && mode <= 5 && mode == static_cast<int>(mode)); }

// Output state and output mode at positions 0 and 1.
void FitStateAndMode(CParamExchange& x)
{
    x.Set(0, x.Get(0) != 0 ? 1 : 0);
    if (!IsOutputMode(x.Get(1)))
        x.Set(1, 0);
}

// The power sweep whose start power is at position first: start, points, step[, stop].
void FitPowerSweep(SimContext& c, CParamExchange& x, std::size_t first, bool withStop)
{
    const SimPersonality& p = c.personality;
    const double start = FitPower(p, x.Get(first));
    const std::uint32_t points = FitPoints(p, x.Get(first + 1));
    const Sweep sweep = withStop
                            ? SweepByEnds(start, FitPower(p, x.Get(first + 3)), points, x.GetSigned(first + 2),
                                          p.powerResolution)
                            : SweepByStep(start, points, x.GetSigned(first + 2), p.powerMin, p.powerMax,
                                          p.powerResolution);
    x.Set(first, sweep.start);
    x.Set(first + 1, sweep.points);
    x.Set(first + 2, sweep.step);
    if (withStop)
        x.Set(first + 3, sweep.stop);
    c.state.powerPoints = sweep.points;
}

}  // namespace

void SetRfOut(SimContext& c, CParamExchange& x)
{
    const unsigned width = Generation(c.personality).rfOutWidth;
    if (width == 0 || x.Size() != width) {
        x.SetStatus(StatusWord(QX_UNKNOWN_PARAMETER));
        return;
    }
    if (x.Count() == 2) {
        x.Set(0, x.Get(0) != 0 ? 1 : 0);
        x.Set(1, FitPower(c.personality, x.Get(1)));
        c.state.powerPoints = 1;
    } else if (x.Count() == 4 && width == 4) {
        x.Set(0, x.Get(0) != 0 ? 1 : 0);
        FitPowerSweep(c, x, 1, false);
    } else {
        x.SetStatus(StatusWord(QX_PARAMETER_INCORRECT));
    }
}

void SetRfOut2(SimContext& c, CParamExchange& x)
{
    const RfGeneration& generation = Generation(c.personality);
    if (generation.rfOut2Width == 0 || x.Size() != generation.rfOut2Width) {
        x.SetStatus(StatusWord(QX_UNKNOWN_PARAMETER));
        return;
    }
    switch (x.Count()) {
    case 5:
        FitStateAndMode(x);
        x.Set(4, FitPower(c.personality, x.Get(4)));
        c.state.powerPoints = 1;
        break;
    case 7:
        FitStateAndMode(x);
        FitPowerSweep(c, x, 4, false);
        break;
    case 8:
        if (!generation.eightValues) {
            x.SetStatus(QX_PARAMETER_IGNORED);
            break;
        }
        FitStateAndMode(x);
        FitPowerSweep(c, x, 4, true);
        break;
    default:
        x.SetStatus(StatusWord(QX_PARAMETER_INCORRECT));
    }
}

void SetPowerList(SimContext& c, CParamExchange& x)
{
    const std::size_t leading = x.HeaderCount();
    if (!StoreListChunk(c.personality, x, leading, c.state.powerList, c.personality.maxListPoints, FitPower))
        return;
    if (leading >= 2)
        FitStateAndMode(x);
    c.state.powerPoints = static_cast<std::uint32_t>(c.state.powerList.size());
}

}  // namespace qxsim
