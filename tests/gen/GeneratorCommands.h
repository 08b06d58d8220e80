#pragma once
// The fixture of the generator's command tests: a session on the default simulated generator,
// started with an empty record, and what those tests look at: the model, the requests the
// instrument received, the error a command leaves, and the faults they make it show.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "tests/gen/SimulatedSession.h"

// The errors SYSTem:ERRor? reports, as it answers them.
constexpr const char* kNoError = "+0,\"No error\"\n";
constexpr const char* kNotAllowed = "-108,\"Parameter not allowed\"\n";
constexpr const char* kOutOfRange = "-222,\"Data out of range\"\n";
constexpr const char* kIllegal = "-224,\"Illegal parameter value\"\n";

constexpr std::uint16_t kUnknownParameter = 0x8002;  // QX_UNKNOWN_PARAMETER, reported as -108

class GeneratorCommands : public SimSessionTest {
protected:
    void SetUp() override
    {
        SimSessionTest::SetUp();
        sim->ClearRecord();
    }
    CGenerator& Gen() { return DeviceOf(vi).Generator(); }

    // Runs the command (no terminator) and returns the error it left: kNoError or e.g.
    // kOutOfRange.
    std::string Do(const std::string& command)
    {
        Send(command + "\n");
        return Query("SYST:ERR?\n");
    }
    // The first error in the queue; the queue is emptied.
    std::string FirstError()
    {
        const std::string first = Query("SYST:ERR?\n");
        Query("*CLS;SYST:ERR?\n");
        return first;
    }

    // The QX_SET requests of parameter since the last ClearRecord.
    std::vector<qxsim::ExchangeEntry> Sent(std::uint16_t parameter) const
    {
        return SimulatedSessionRequests(*sim, QX_SET, parameter);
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

    struct Exchange {
        const char* message;  // without its terminator
        const char* answer;
    };
    // Each message answers as given.
    void ExpectAnswers(std::initializer_list<Exchange> exchanges)
    {
        for (const Exchange& e : exchanges)
            EXPECT_EQ(Query(std::string(e.message) + "\n"), std::string(e.answer) + "\n") << e.message;
    }
    // Each command fails with error (as SYSTem:ERRor? reports it), leaves what stateQuery
    // answers as it was, and sends nothing.
    void ExpectEachRefused(std::initializer_list<const char*> commands, const std::string& error,
                           const std::string& stateQuery)
    {
        const std::string before = Query(stateQuery + "\n");
        sim->ClearRecord();
        for (const char* command : commands) {
            SCOPED_TRACE(command);
            Send(std::string(command) + "\n");
            EXPECT_EQ(FirstError(), error + "\n");
            EXPECT_EQ(Query(stateQuery + "\n"), before);
        }
        EXPECT_TRUE(SimulatedSessionRequests(*sim, QX_SET).empty());
    }
};
