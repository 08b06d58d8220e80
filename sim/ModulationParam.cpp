// P_MODULATION: pulse modulation as a train of (on, off) pairs in ns, sent in chunks.
//   mode (0 off, 2 pulse), source (3 internal, 2 external), [polarity,] index, pairs, on, off, ...
// The header's count byte says how many values precede the index: 3 with the polarity
// (extended format), 2 without. An instrument without the extended format ignores the polarity
// and says so with QX_PARAMETER_IGNORED.
#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/Limits.h"
#include "sim/ParamTable.h"

namespace qxsim {
namespace {

constexpr double kModeOff = 0;
constexpr double kModePulse = 2;
constexpr double kSourceExternal = 2;
constexpr double kSourceInternal = 3;
constexpr double kMinWidthNs = 20;
constexpr double kMinPeriodNs = 40;
constexpr double kMaxTimeNs = 4e9;

bool ChunkFits(const SimContext& c, const CParamExchange& x, std::size_t leading)
{
    if ((leading != 2 && leading != 3) || x.Count() < leading + 2)
        return false;
    const double index = x.Get(leading);
    const double pairs = x.Get(leading + 1);
    return pairs * 2 == static_cast<double>(x.Count() - leading - 2) &&
           index + pairs <= c.personality.maxPulsePairs &&
           (index == 0 || index == static_cast<double>(c.state.pulseTrain.size()));
}

}  // namespace

void SetModulation(SimContext& c, CParamExchange& x)
{
    const std::size_t leading = x.HeaderCount();
    const double mode = x.Get(0);
    if ((mode != kModeOff && mode != kModePulse) || !ChunkFits(c, x, leading)) {
        x.SetStatus(StatusWord(QX_PARAMETER_INCORRECT));
        return;
    }
    if (x.Get(1) != kSourceExternal)
        x.Set(1, kSourceInternal);
    if (leading == 3) {
        x.Set(2, x.Get(2) != 0 ? 1 : 0);
        if (!c.personality.pulseExtended)
            x.SetStatus(QX_PARAMETER_IGNORED);
    }
    // Internal pulses must respect the modulator's shortest pulse and period.
    const bool shaped = mode == kModePulse && x.Answered(1) == kSourceInternal;
    if (x.Get(leading) == 0)
        c.state.pulseTrain.clear();
    for (std::size_t i = leading + 2; i + 1 < x.Count(); i += 2) {
        double on = Clamp(x.Get(i), 0, kMaxTimeNs);
        double off = Clamp(x.Get(i + 1), 0, kMaxTimeNs);
        if (shaped) {
            on = std::max(on, kMinWidthNs);
            off = std::max(off, kMinPeriodNs - on);
        }
        x.Set(i, on);
        x.Set(i + 1, off);
        c.state.pulseTrain.emplace_back(on, off);
    }
}

}  // namespace qxsim
