// The simulated generator misbehaving on purpose, seen through the VISA functions: replies that
// stall, replies with wrong signatures or noise, error statuses on every parameter, and a
// connection dropped during start-up, during a list transfer and during rounds. Every VISA call
// must come back within its limit plus kSlack, the error queue must name the fault, and the
// session must keep working wherever the link still does.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Handlers/HandlerResult.h"
#include "tests/gen/SimulatedSession.h"
#include "tests/reliability/TimeBounds.h"
#include "tests/support/Patience.h"

using namespace reliability;

namespace {

qxsim::FaultRule Fault(qxsim::FaultKind kind, std::optional<std::uint16_t> type, std::optional<std::uint16_t> parameter,
                       std::int32_t times = -1)
{
    qxsim::FaultRule rule;
    rule.kind = kind;
    rule.type = type;
    rule.parameter = parameter;
    rule.times = times;
    return rule;
}

// The lock probe of *STB?: a QX_GET of P_FREQUENCY.
qxsim::FaultRule ProbeFault(qxsim::FaultKind kind, std::int32_t times = -1)
{
    return Fault(kind, QX_GET, P_FREQUENCY, times);
}

const std::string kNoError = "+0,\"No error\"\n";
const std::string kReadTimeout = "206,\"Read timeout\"\n";
const std::string kConnectionLost = "226,\"Connection lost\"\n";
const std::string kUnknownSoftwareError = "223,\"Unknown software error\"\n";

bool IsStatusByte(const std::string& response)
{
    return response.size() == 9 && response.find_first_not_of("01") == 8 && response.back() == '\n';
}

class LinkFaults : public SimSessionTest {
protected:
    void SetUp() override
    {
        SimSessionTest::SetUp();
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kTmoMs), VI_SUCCESS);
    }
    std::string Ask(const std::string& message) { return QueryBounded(vi, message); }
    std::size_t Requests(std::uint16_t type, std::uint16_t parameter) const
    {
        return SimulatedSessionRequests(*sim, type, parameter).size();
    }
    CGenerator& Gen() { return DeviceOf(vi).Generator(); }

    FastClock fastClock;  // the link's 10 s reply limit passes in half a second
};

}  // namespace

TEST_F(LinkFaults, RepliesThatStallTimeOutWithReadTimeoutAndTheLinkRecovers)
{
    struct Case {
        const char* what;
        qxsim::FaultRule rule;
    } cases[] = {
        {"no answer", ProbeFault(qxsim::FaultKind::kNoAnswer, 1)},
        {"stalls in the header", ProbeFault(qxsim::FaultKind::kTruncated, 1)},
        {"stalls in the data", ProbeFault(qxsim::FaultKind::kTruncated, 1)},
    };
    cases[1].rule.bytes = 9;
    cases[2].rule.bytes = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim->InjectFault(c.rule);
        // The application's reads give up on their own limit while the link still waits.
        WriteBounded(vi, "*STB?\n");
        EXPECT_EQ(ReadBounded(vi), StatusText(VI_ERROR_TMO));
        EXPECT_EQ(AwaitResponse(vi), "\n");
        EXPECT_EQ(Ask("SYST:ERR?\n"), kReadTimeout);
        EXPECT_EQ(Ask("SYST:ERR?\n"), kNoError);
        EXPECT_TRUE(IsStatusByte(Ask("*STB?\n")));
    }
}

TEST_F(LinkFaults, WrongSignaturesAreResentAFewTimesThenReported)
{
    sim->ClearRecord();
    sim->InjectFault(ProbeFault(qxsim::FaultKind::kWrongSignature));
    EXPECT_EQ(Ask("*STB?\n"), "\n");
    EXPECT_EQ(Ask("SYST:ERR?\n"), kUnknownSoftwareError);
    EXPECT_EQ(Requests(QX_GET, P_FREQUENCY), 4u);  // the request and three resends

    sim->ClearFaults();
    EXPECT_TRUE(IsStatusByte(Ask("*STB?\n")));
    EXPECT_EQ(Ask("SYST:ERR?\n"), kNoError);
}

TEST_F(LinkFaults, NoiseInsteadOfAReplyIsResentAndOnlyReportedWhenItPersists)
{
    sim->InjectFault(ProbeFault(qxsim::FaultKind::kGarbage, 1));
    EXPECT_TRUE(IsStatusByte(Ask("*STB?\n")));
    EXPECT_EQ(Ask("SYST:ERR?\n"), kNoError);

    qxsim::FaultRule noise = ProbeFault(qxsim::FaultKind::kGarbage);
    noise.bytes = 40;
    sim->InjectFault(noise);
    EXPECT_EQ(Ask("*STB?\n"), "\n");
    EXPECT_EQ(Ask("SYST:ERR?\n"), kUnknownSoftwareError);
    EXPECT_EQ(Ask("*IDN?\n"), "Quendrix,QS40,000001\n");
}

TEST_F(LinkFaults, AnInstrumentFailingEveryParameterGetsItsErrorTranslated)
{
    const std::uint16_t insufficientCommandSize = StatusWord(-32763);
    for (std::uint16_t type : {QX_SET, QX_GET}) {
        qxsim::FaultRule rule = Fault(qxsim::FaultKind::kStatus, type, std::nullopt);
        rule.status = insufficientCommandSize;
        sim->InjectFault(rule);
    }
    // A list transfer (through the model) reports the instrument's status, translated.
    CDevice& device = DeviceOf(vi);
    Gen().Settings().frequencyMode = SettingMode::kList;
    Gen().Lists().frequency = {1e9, 2e9};
    std::int32_t result = Gen().SendList(CGenerator::kFrequencyList);
    EXPECT_EQ(result, -32763);
    ErrorInfo info;
    ASSERT_NE(ReportResult(result, device, info), 0);
    device.ReportError(info.code, info.text);
    EXPECT_EQ(Ask("SYST:ERR?\n"), "305,\"Insufficient command size\"\n");
    // Everything that does not need the instrument's values still answers.
    EXPECT_EQ(Ask("*IDN?\n"), "Quendrix,QS40,000001\n");
    EXPECT_EQ(Ask("SYST:ERR:COUN?\n"), "0\n");
}

TEST_F(LinkFaults, ADroppedConnectionDuringAListTransferIsReportedAsConnectionLost)
{
    qxsim::FaultRule drop = Fault(qxsim::FaultKind::kDropConnection, QX_SET, P_FREQUENCY_LIST2);
    drop.skip = 1;  // the second chunk
    sim->InjectFault(drop);
    Gen().Settings().frequencyMode = SettingMode::kList;
    Gen().Lists().frequency = std::vector<double>(300, 1e9);
    EXPECT_EQ(Gen().SendList(CGenerator::kFrequencyList), SE_CONNECTION_LOST);

    // From here on every exchange fails at once; the session itself goes on answering.
    EXPECT_EQ(Ask("*STB?\n"), "\n");
    EXPECT_EQ(Ask("SYST:ERR?\n"), kConnectionLost);
    EXPECT_EQ(Ask("*IDN?\n"), "Quendrix,QS40,000001\n");
    EXPECT_EQ(WithinLimit(kCloseLimit, [&] { return viClose(vi); }, "viClose"), VI_SUCCESS);
    vi = 0;
}

TEST_F(LinkFaults, ADroppedConnectionDuringRoundsEndsThemAndTheNextExchangeReportsIt)
{
    sim->InjectFault(Fault(qxsim::FaultKind::kDropConnection, QX_RUN, std::nullopt));
    for (std::int32_t rounds : {0, 1}) {
        SCOPED_TRACE(rounds);
        Gen().StartRounds(rounds);
        EXPECT_EQ(Ask("*OPC?\n"), "+1\n");
        ASSERT_TRUE(Eventually([&] { return !Gen().RunThread()->IsRunning(); }));
    }
    EXPECT_EQ(Ask("*STB?\n"), "\n");
    EXPECT_EQ(Ask("SYST:ERR?\n"), kConnectionLost);
    EXPECT_EQ(Ask("SYST:VERS?\n"), "\"1999.0\"\n");
}

TEST_F(LinkFaults, ADroppedConnectionDuringStartUpFailsTheOpenWithinItsLimit)
{
    struct Case {
        const char* what;
        qxsim::FaultRule rule;
    } cases[] = {
        {"the reset handshake", Fault(qxsim::FaultKind::kDropConnection, QX_RESET, std::nullopt, 1)},
        {"an identity file", Fault(qxsim::FaultKind::kDropConnection, QX_GET, P_FILE, 1)},
        {"the mode exchange", Fault(qxsim::FaultKind::kDropConnection, QX_SET, P_MODE, 1)},
        {"the RF-output probe", Fault(qxsim::FaultKind::kDropConnection, QX_SET, P_RF_OUT2, 1)},
        {"no answer to the handshake", Fault(qxsim::FaultKind::kNoAnswer, QX_RESET, std::nullopt, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim->InjectFault(c.rule);
        ViSession failed = 0;
        // Also where the start-up tolerates a failed step (the RF-output probe): a session on a
        // link that is gone would only fail every command.
        EXPECT_EQ(WithinLimit(milliseconds(5000), [&] { return viOpen(0, Resource().c_str(), VI_NO_LOCK, 5000, &failed); }, "viOpen"),
                  VI_ERROR_RSRC_NFOUND);
        EXPECT_EQ(failed, 0u);
        sim->ClearFaults();
        // The instrument itself is fine: the next open works, and so does the first session.
        ViSession next = 0;
        ASSERT_EQ(viOpen(0, Resource().c_str(), VI_NO_LOCK, 5000, &next), VI_SUCCESS);
        EXPECT_EQ(viClose(next), VI_SUCCESS);
        EXPECT_TRUE(IsStatusByte(Ask("*STB?\n")));
    }
}

// Closing never waits for a silent instrument: once the close's time for queued messages has
// run out it interrupts the exchange in flight (within one 500 ms read slice) instead of waiting
// out the link's 10 s limit, the rounds' missing limit or the close handshake's open timeout.
// The same in either pacing setting. Real time here: no fast clock.
class CloseWhileBusy : public SimSessionTest, public ::testing::WithParamInterface<ViUInt16> {};

TEST_P(CloseWhileBusy, ReturnsWithinItsLimitWhateverTheSessionWaitsFor)
{
    struct Case {
        const char* what;
        qxsim::FaultRule rule;
        bool rounds;
        const char* message;
    } cases[] = {
        {"a query's exchange", ProbeFault(qxsim::FaultKind::kNoAnswer), false, "*STB?\n"},
        {"a reply stalled in its data", ProbeFault(qxsim::FaultKind::kTruncated), false, "*STB?\n"},
        {"a round", Fault(qxsim::FaultKind::kNoAnswer, QX_RUN, std::nullopt), true, nullptr},
        {"*OPC? waiting for a round", Fault(qxsim::FaultKind::kNoAnswer, QX_RUN, std::nullopt), true, "*OPC?\n"},
    };
    cases[1].rule.bytes = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim->ClearFaults();
        ViSession session = 0;
        ASSERT_EQ(Open(session), VI_SUCCESS);
        ASSERT_EQ(viSetAttribute(session, QRG_ATTR_PACING, GetParam()), VI_SUCCESS);
        sim->ClearRecord();
        sim->InjectFault(c.rule);
        if (c.rounds)
            DeviceOf(session).Generator().StartRounds(0);
        if (c.message != nullptr)
            SendTo(session, c.message);
        const std::uint16_t type = c.rounds ? QX_RUN : QX_GET;
        const std::uint16_t parameter = c.rounds ? 0xFFFF : P_FREQUENCY;
        ASSERT_TRUE(sim->WaitForRecord(
            [&](const auto& record) { return !SimulatedSessionRequestsIn(record, type, parameter).empty(); },
            kSessionPatienceMs));
        EXPECT_EQ(WithinLimit(kCloseLimit - kSlack, [&] { return viClose(session); }, "viClose"), VI_SUCCESS);
    }
}

INSTANTIATE_TEST_SUITE_P(BothSettings, CloseWhileBusy, ::testing::Values(QRG_PACING_PACED, QRG_PACING_FAST));
