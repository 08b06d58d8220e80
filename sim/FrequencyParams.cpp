// P_FREQUENCY in its forms and P_FREQUENCY_LIST2.
//   one value:            CW frequency
//   four values, 6 bytes: start, points, step, stop
//   three values:         start, points, step; 6-byte (wide) or 4-byte (narrow) values
#include <algorithm>

#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/Limits.h"
#include "sim/ListChunk.h"
#include "sim/ParamTable.h"

namespace qxsim {
namespace {

void FourValueSweep(SimContext& c, CParamExchange& x)
{
    const SimPersonality& p = c.personality;
    const Sweep sweep = SweepByEnds(FitFrequency(p, x.Get(0)), FitFrequency(p, x.Get(3)),
                                    FitPoints(p, x.Get(1)), x.GetSigned(2), std::max(1.0, p.freqResolution));
    x.Set(0, sweep.start);
    x.Set(1, sweep.points);
    x.Set(2, sweep.step);
    x.Set(3, sweep.stop);
    // An instrument without this form still tells what it would have done, so that a client's
    // range probe learns the range; it applies nothing.
    if (!p.sweepFourValue)
        x.SetStatus(QX_PARAMETER_IGNORED);
    else
        c.state.frequencyPoints = sweep.points;
}

void ThreeValueSweep(SimContext& c, CParamExchange& x)
{
    const SimPersonality& p = c.personality;
    const bool taken = (x.Size() == 6 && p.sweepThreeWide) || (x.Size() == 4 && p.sweepThreeNarrow);
    if (!taken) {
        x.SetStatus(QX_PARAMETER_INCORRECT);
        return;
    }
    const Sweep sweep = SweepByStep(FitFrequency(p, x.Get(0)), FitPoints(p, x.Get(1)), x.GetSigned(2), p.freqMin,
                                    p.freqMax, p.freqResolution);
    x.Set(0, sweep.start);
    x.Set(1, sweep.points);
    x.Set(2, sweep.step);
    c.state.frequencyPoints = sweep.points;
}

}  // namespace

void SetFrequency(SimContext& c, CParamExchange& x)
{
    switch (x.Count()) {
    case 1:
        x.Set(0, FitFrequency(c.personality, x.Get(0)));
        c.state.frequencyPoints = 1;
        break;
    case 3:
        ThreeValueSweep(c, x);
        break;
    case 4:
        FourValueSweep(c, x);
        break;
    default:
        x.SetStatus(QX_PARAMETER_INCORRECT);
    }
}

// Reading the frequency also reports whether the synthesizer is locked.
void GetFrequency(SimContext& c, CParamExchange& x)
{
    ReadBack(c, x);
    if (!c.panel.Locked())
        x.SetStatus(StatusWord(QX_LO1_NO_PLL));
}

void SetFrequencyList(SimContext& c, CParamExchange& x)
{
    if (StoreListChunk(c.personality, x, 0, c.state.frequencyList, c.personality.maxListPoints, FitFrequency))
        c.state.frequencyPoints = static_cast<std::uint32_t>(c.state.frequencyList.size());
}

}  // namespace qxsim
