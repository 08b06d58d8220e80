#pragma once
// What the simulated hardware can set: values are brought into range and onto the resolution
// grid, the way a real generator corrects what it is asked for.
#include <cstdint>

#include "sim/Personality.h"

namespace qxsim {

// x rounded to the nearest multiple of resolution (resolution > 0).
double RoundTo(double x, double resolution);
double Clamp(double x, double low, double high);

double FitFrequency(const SimPersonality& p, double hz);
double FitPower(const SimPersonality& p, double dbm);
std::uint32_t FitPoints(const SimPersonality& p, double points);

// A linear sweep of points points from start in steps of step, ending at stop.
struct Sweep {
    double start = 0;
    double step = 0;
    double stop = 0;
    std::uint32_t points = 1;
};

// A sweep given by its ends: start and stop already fitted; the step follows from them. A step
// the client gives that agrees with that within tolerance is kept as given (clients round it).
Sweep SweepByEnds(double start, double stop, std::uint32_t points, double requestedStep, double tolerance);

// A sweep given by start, points and step: the step is rounded to resolution and shortened
// where needed so that the last point stays within low..high.
Sweep SweepByStep(double start, std::uint32_t points, double step, double low, double high, double resolution);

}  // namespace qxsim
