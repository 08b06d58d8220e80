#pragma once
// The settings session with what the trigger and output tests look at besides: the error a
// command leaves, the last values sent, and every request in order.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/gen/SettingsSession.h"

constexpr const char* kNoError = "+0,\"No error\"\n";
constexpr std::uint16_t kUnknownParameter = 0x8002;  // QX_UNKNOWN_PARAMETER, reported as -108

class GeneratorCommands : public SettingsSession {
protected:
    // Runs the command (no terminator) and returns the error it left: kNoError or e.g.
    // -222,"Data out of range".
    std::string Do(const std::string& command)
    {
        Send(command + "\n");
        return Query("SYST:ERR?\n");
    }

    // The values of the last QX_SET of parameter; empty when there was none.
    std::vector<double> LastSet(std::uint16_t parameter) const
    {
        const auto sets = Sent(parameter);
        return sets.empty() ? std::vector<double>() : sets.back().RequestValues();
    }
    // Requests of any type and parameter since the last ClearRecord, as (type, parameter).
    std::vector<std::pair<std::uint16_t, std::uint16_t>> Requests() const
    {
        std::vector<std::pair<std::uint16_t, std::uint16_t>> found;
        for (const auto& e : sim->Record())
            if (!e.IsEvent())
                found.emplace_back(e.Type(), e.Parameter());
        return found;
    }
};
