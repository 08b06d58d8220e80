#pragma once
// The qx-sim command line.
#include <cstdint>
#include <string>

#include "sim/SimServer.h"

namespace qxsim {

struct CommandLine {
    SimOptions options;
    bool trace = false;
    bool help = false;
    bool version = false;
    std::uint32_t autoTriggerMs = 0;  // fire a trigger this often; 0: only on SIGUSR1
};

// Reads argv[1..argc); options apply in order, so a knob after --profile overrides the profile.
// Returns an empty text, or what is wrong.
std::string ParseCommandLine(int argc, const char* const* argv, CommandLine& line);

std::string UsageText();

}  // namespace qxsim
