#pragma once
// The qrg-shell command line.
#include <cstdint>
#include <string>
#include <vector>

// How long the shell gives an open, start-up included. Longer than the library's 5000 ms for an
// open timeout of 0: an address where nothing answers the reset handshake within its 5 s is then
// reported as such (VI_ERROR_RSRC_NFOUND) rather than as a time-out of the whole open.
constexpr std::uint32_t kShellOpenLimitMs = 10000;

struct ShellOptions {
    std::string resource;               // empty: a simulated generator in-process
    std::string profile;                // the simulated generator's profile file
    std::vector<std::string> commands;  // -c texts, run in order
    std::string scriptFile;             // -f; "-" is standard input
    bool reportErrors = true;
    bool timing = false;
    std::uint32_t timeoutMs = 0;  // VISA time limit; 0: the library's default
    bool fast = false;            // the session's fast pacing (QRG_ATTR_PACING)
    bool standard = false;        // the standard IEEE 488.2 answer form (QRG_ATTR_ANSWERS)
    bool help = false;
    bool version = false;
};

// Reads argv[1..argc). Returns an empty text, or what is wrong.
std::string ParseShellOptions(int argc, const char* const* argv, ShellOptions& options);

std::string ShellUsage();
