#pragma once
// A simulated generator of a chosen personality with one session opened on it, for tests that
// need several instruments in one test; the device behind a session, for tests that look at (or
// drive) the model directly; and the faults of the simulated instrument (its requests are
// picked from its record by tests/support/SimulatedRequests.h).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api/SessionRegistry.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Device.h"
#include "sim/Faults.h"
#include "tests/support/SimSession.h"
#include "tests/support/SimulatedRequests.h"

// The generator device behind an open VISA session. Use it only while the session's worker is
// idle, between complete exchanges.
inline CDevice& DeviceOf(ViSession vi)
{
    const std::shared_ptr<CIOBuffer> session = SessionRegistry::Instance().Find(vi);
    EXPECT_NE(session, nullptr);
    return AsDevice(session->Device());  // the registry keeps the session alive until viClose
}

// A fault rule as qx-sim --fault takes it, e.g. "QX_GET/P_FREQUENCY:drop".
inline qxsim::FaultRule Fault(const std::string& text)
{
    qxsim::FaultRule rule;
    EXPECT_EQ(qxsim::ParseFaultRule(text, rule), "") << text;
    return rule;
}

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

class SimulatedSession {
public:
    explicit SimulatedSession(const qxsim::SimOptions& options) : sim(options)
    {
        EXPECT_EQ(sim.Start(), "");
        openStatus = OpenPatientSession(sim.ResourceName() + "::QRG", vi);
    }
    explicit SimulatedSession(const qxsim::SimPersonality& personality) : SimulatedSession(Options(personality)) {}
    ~SimulatedSession()
    {
        if (openStatus == VI_SUCCESS)
            viClose(vi);
    }

    std::string Query(const std::string& message) { return QuerySession(vi, message); }
    CDevice& Device() { return DeviceOf(vi); }
    CGenerator& Generator() { return DeviceOf(vi).Generator(); }

    std::vector<qxsim::ExchangeEntry> Requests(std::uint16_t type, std::uint16_t parameter = 0xFFFF) const
    {
        return SimulatedSessionRequests(sim, type, parameter);
    }

    static qxsim::SimOptions Options(const qxsim::SimPersonality& personality)
    {
        qxsim::SimOptions options;
        options.personality = personality;
        return options;
    }

    qxsim::CSimServer sim;
    ViSession vi = 0;
    ViStatus openStatus = VI_ERROR_SYSTEM_ERROR;
};
