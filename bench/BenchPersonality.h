#pragma once
// The simulated generator every benchmark runs against: the default one, with lists long
// enough for the 10,000-value list figures.
#include "sim/Personality.h"

constexpr unsigned kBenchListPoints = 10000;

inline qxsim::SimPersonality BenchPersonality()
{
    qxsim::SimPersonality personality;
    personality.maxListPoints = kBenchListPoints;
    return personality;
}
