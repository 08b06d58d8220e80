#pragma once
// A session on the simulated generator for tests of the generator's commands: commands in, the
// error they leave and the packets they send out.
#include <cstdint>
#include <string>
#include <vector>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "tests/gen/SimulatedSession.h"

constexpr const char* kNoError = "+0,\"No error\"\n";

class GeneratorCommands : public SimSessionTest {
protected:
    void SetUp() override
    {
        SimSessionTest::SetUp();
        sim->ClearRecord();  // the start-up exchanges
    }

    // Runs the command (no terminator) and returns the error it left: kNoError or e.g.
    // -222,"Data out of range".
    std::string Do(const std::string& command)
    {
        Send(command + "\n");
        return Query("SYST:ERR?\n");
    }

    CGenerator& Gen() { return DeviceOf(vi).Generator(); }
    std::vector<qxsim::ExchangeEntry> Sets(std::uint16_t parameter) const
    {
        return SimulatedSessionRequests(*sim, QX_SET, parameter);
    }
    // The values of the last QX_SET of parameter; empty when there was none.
    std::vector<double> LastSet(std::uint16_t parameter) const
    {
        const auto sets = Sets(parameter);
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
