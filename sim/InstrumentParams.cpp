// Mode, dwell interval, reference oscillator, phase and the RF button.
//   P_MODE:        operating mode (0 to 3)
//   P_INTERVAL:    interval kind, dwell per point in ns
//   P_EXT_REF_GEN: reference source (0 internal, 1 external), external reference frequency in Hz
//   P_PHASE:       phase offset in degrees
//   P_RF_BUTTON:   the front-panel RF button (read only)
#include <algorithm>
#include <cmath>

#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/Limits.h"
#include "sim/ParamTable.h"

namespace qxsim {
namespace {

constexpr double kMaxMode = 3;

bool HasValues(CParamExchange& x, std::size_t count)
{
    if (x.Count() >= count)
        return true;
    x.SetStatus(StatusWord(QX_PARAMETER_INCORRECT));
    return false;
}

double NearestReference(const SimPersonality& p, double hz)
{
    return *std::min_element(p.refFrequencies.begin(), p.refFrequencies.end(),
                             [hz](double a, double b) { return std::fabs(a - hz) < std::fabs(b - hz); });
}

}  // namespace

void SetMode(SimContext& c, CParamExchange& x)
{
    if (!HasValues(x, 1))
        return;
    const double mode = x.Get(0) <= kMaxMode ? x.Get(0) : 1;
    x.Set(0, mode);
    c.state.mode = static_cast<int>(mode);
}

void GetMode(SimContext& c, CParamExchange& x)
{
    if (HasValues(x, 1))
        x.Set(0, c.state.mode);
}

void SetInterval(SimContext& c, CParamExchange& x)
{
    if (!HasValues(x, 2))
        return;
    x.Set(1, Clamp(x.Get(1), 0, c.personality.dwellMax * 1e9));
    c.state.dwellNs = x.Answered(1);
}

void SetExtRef(SimContext& c, CParamExchange& x)
{
    if (!HasValues(x, 2))
        return;
    x.Set(0, x.Get(0) != 0 ? 1 : 0);
    if (!c.personality.refFrequencies.empty())
        x.Set(1, NearestReference(c.personality, x.Get(1)));
}

// The phase wraps into -180..180 degrees, in steps of 0.01 degree.
void SetPhase(SimContext&, CParamExchange& x)
{
    if (!HasValues(x, 1))
        return;
    double phase = std::remainder(x.GetSigned(0), 360.0);
    if (phase == -180.0)
        phase = 180.0;
    x.Set(0, RoundTo(phase, 0.01));
}

void GetRfButton(SimContext& c, CParamExchange& x)
{
    if (HasValues(x, 1))
        x.Set(0, c.panel.RfButton() ? 1 : 0);
}

// The button is pressed by hand; setting it does nothing and reports where it stands.
void SetRfButton(SimContext& c, CParamExchange& x)
{
    GetRfButton(c, x);
    if (x.Status() == 0)
        x.SetStatus(QX_PARAMETER_IGNORED);
}

}  // namespace qxsim
