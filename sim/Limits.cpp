/*
 * Fits values to the personality's ranges and resolution grids, and builds linear sweeps either
 * from both ends or from start and step.
 */
#include "sim/Limits.h"

#include <algorithm>
#include <cmath>

namespace qxsim {

double RoundTo(double x, double resolution) { return std::round(x / resolution) * resolution; }

// NaN is mapped to low, because std::max and std::min would pass a NaN through unchanged.
double Clamp(double x, double low, double high) { return std::isnan(x) ? low : std::min(std::max(x, low), high); }

double FitFrequency(const SimPersonality& p, double hz)
{
    // Clamping again after rounding keeps an end that is off the grid in range. For example, with
    // range 1..10 and resolution 4, 10 rounds to 12 and is clamped back to 10.
    return Clamp(RoundTo(Clamp(hz, p.freqMin, p.freqMax), p.freqResolution), p.freqMin, p.freqMax);
}

double FitPower(const SimPersonality& p, double dbm)
{
    return Clamp(RoundTo(Clamp(dbm, p.powerMin, p.powerMax), p.powerResolution), p.powerMin, p.powerMax);
}

std::uint32_t FitPoints(const SimPersonality& p, double points)
{
    return static_cast<std::uint32_t>(Clamp(std::floor(points), p.pointsMin, p.pointsMax));
}

Sweep SweepByEnds(double start, double stop, std::uint32_t points, double requestedStep, double tolerance)
{
    Sweep sweep{start, 0, stop, points};
    if (points > 1) {
        // For example, 0 to 100 in 5 points gives a step of 25.
        sweep.step = (stop - start) / (points - 1);
        if (std::fabs(requestedStep - sweep.step) <= tolerance)
            sweep.step = requestedStep;
    }
    return sweep;
}

Sweep SweepByStep(double start, std::uint32_t points, double step, double low, double high, double resolution)
{
    Sweep sweep{start, points > 1 ? RoundTo(step, resolution) : 0, start, points};
    if (points > 1) {
        const double intervals = points - 1;
        double last = start + sweep.step * intervals;
        if (last > high)
            sweep.step = std::floor((high - start) / intervals / resolution) * resolution;
        else if (last < low)
            sweep.step = std::ceil((low - start) / intervals / resolution) * resolution;
        sweep.stop = start + sweep.step * intervals;
    }
    return sweep;
}

}  // namespace qxsim
