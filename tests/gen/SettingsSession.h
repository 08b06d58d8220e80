#pragma once
// A session on the default simulated generator for the settings commands, started with an empty
// record, with what those tests look at: the model, the requests of a parameter and the errors.
#include <initializer_list>
#include <string>
#include <vector>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "tests/gen/SimulatedSession.h"

class SettingsSession : public SimSessionTest {
protected:
    void SetUp() override
    {
        SimSessionTest::SetUp();
        sim->ClearRecord();
    }
    CGenerator& Gen() { return DeviceOf(vi).Generator(); }
    std::vector<qxsim::ExchangeEntry> Sent(std::uint16_t parameter) const
    {
        return SimulatedSessionRequests(*sim, QX_SET, parameter);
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
    // The first error in the queue; the queue is emptied.
    std::string FirstError()
    {
        const std::string first = Query("SYST:ERR?\n");
        Query("*CLS;SYST:ERR?\n");
        return first;
    }
};

// The next QX_SET of parameter is answered with status, without being carried out.
inline qxsim::FaultRule StatusFault(std::uint16_t parameter, std::uint16_t status)
{
    qxsim::FaultRule rule;
    rule.type = QX_SET;
    rule.parameter = parameter;
    rule.kind = qxsim::FaultKind::kStatus;
    rule.status = status;
    rule.times = 1;
    return rule;
}

// The request's format byte: value size in the high nibble, scale in the low one.
inline std::uint8_t FormatByte(const qxsim::ExchangeEntry& e) { return e.request.at(9); }
