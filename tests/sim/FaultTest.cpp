// Faults on demand, bad packets from clients, several clients at once, and stopping.
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "tests/sim/SimClient.h"

using namespace simtest;

namespace {

using Clock = std::chrono::steady_clock;

// Exercises the simulator server's fault injection and how it copes with hostile or unusual client
// traffic. Fault rules are parsed from text specs by ParseFaultRule and reach the server either
// through SimOptions before Start or through InjectFault while it runs; they are then matched
// against requests by packet type and parameter. Tests read raw bytes or decoded answers through
// SimClient and inspect the server's Record, where events and exchanges both land. Other tests
// send malformed or random packets, run several clients on threads, cap the connection count, and
// check that Stop closes every connection promptly.
qxsim::FaultRule Rule(const std::string& spec)
{
    qxsim::FaultRule rule;
    // ParseFaultRule returns an empty string on success and a reason otherwise. EXPECT rather than
    // ASSERT records a bad spec as a failure but still hands back the rule.
    EXPECT_EQ(qxsim::ParseFaultRule(spec, rule), "");
    return rule;
}

// A QX_SET of P_MODE with the single value 1. With no fault in the way it is answered with a
// 20-byte packet, as ModeIsConfirmedAndReadBack checks, so each fault case has a known normal
// answer to distort.
CDevParameter ModeRequest() { return Param(QX_SET, P_MODE, 2, 0, {1}); }

bool HasEvent(qxsim::CSimServer& server, const std::string& text)
{
    // Polls the record for up to kAnswerMs and is false on timeout. A note matches by substring,
    // so callers may give only the fixed part of an event such as "turned away".
    return server.WaitForRecord(
        [&](const std::vector<qxsim::ExchangeEntry>& record) {
            return std::any_of(record.begin(), record.end(), [&](const qxsim::ExchangeEntry& e) {
                return e.IsEvent() && e.note.find(text) != std::string::npos;
            });
        },
        kAnswerMs);
}

}  // namespace

TEST_F(SimTest, EachFaultKindActsOnceThenTheLinkIsNormal)
{
    Start();
    // Every spec carries times=1, so the rule fires on the first matching request only. For
    // example, truncate=7 leaves 7 of the 20 answer bytes, a bare truncate leaves 10, garbage=5
    // sends 5 bytes without the signature, and drop sends nothing and closes.
    const struct {
        const char* spec;
        std::size_t bytes;     // bytes that arrive
        bool packet;           // they start with the signature
        std::uint16_t status;  // of a whole answer
        double minMs;          // earliest arrival
        bool closes;           // the connection ends
    } cases[] = {
        {"P_MODE:status=QX_PARAMETER_INCORRECT:times=1", 20, true, StatusWord(QX_PARAMETER_INCORRECT), 0, false},
        {"QX_SET/P_MODE:delay=30:times=1", 20, true, QX_NO_ERROR, 30, false},
        {"P_MODE:noanswer:times=1", 0, false, 0, 0, false},
        {"P_MODE:badsig:times=1", 20, false, QX_NO_ERROR, 0, false},
        {"P_MODE:truncate=7:times=1", 7, true, 0, 0, false},
        {"P_MODE:truncate:times=1", 10, true, 0, 0, false},
        {"P_MODE:garbage=5:times=1", 5, false, 0, 0, false},
        {"P_MODE:drop:times=1", 0, false, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        // The rule is added to the running server for this case alone; because it fires once, it
        // is spent before the next case injects its own.
        Server().InjectFault(Rule(c.spec));
        // Each case gets a fresh connection, so a stream left mid-packet or closed by the previous
        // fault cannot leak into this one.
        auto client = Connect();
        const auto start = Clock::now();
        ASSERT_TRUE(client->Send(ModeRequest()));
        // The bytes expected as soon as they are there (none: a window as long as the delay and
        // more), then nothing further for a while.
        std::vector<std::uint8_t> bytes =
            client->ReadBytes(c.bytes > 0 ? c.bytes : 64, c.bytes > 0 ? kAnswerMs : 100 + static_cast<int>(c.minMs));
        // Elapsed time is taken straight after the first read, so for the delay=30 row it must be
        // at least 30 ms.
        const double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // A second short read catches anything beyond the expected count, such as the rest of a
        // packet that a truncate fault should have cut off.
        const std::vector<std::uint8_t> more = client->ReadBytes(64, 100);
        bytes.insert(bytes.end(), more.begin(), more.end());
        ASSERT_EQ(bytes.size(), c.bytes);
        EXPECT_GE(elapsedMs, c.minMs);
        if (!bytes.empty()) {
            // The packet flag is decided by the two signature bytes 0xAA 0x55; the badsig row
            // expects 20 bytes that do not start with them.
            EXPECT_EQ(bytes.size() >= 2 && bytes[0] == 0xAA && bytes[1] == 0x55, c.packet);
        }
        // Only a whole 20-byte answer has its status decoded. For the badsig row, DecodeHeader is
        // still expected to read QX_NO_ERROR from the header.
        if (bytes.size() == 20) {
            EXPECT_EQ(DecodeHeader(bytes.data(), bytes.size()).status, c.status);
        }
        // A dropped connection cannot carry the follow-up exchange, so the loop moves on to the
        // next case.
        if (c.closes) {
            EXPECT_TRUE(client->SeesClose(kAnswerMs));
            continue;
        }
        // A normal answer on the same connection shows that the rule fired only once and that the
        // connection still serves requests.
        const auto next = client->Exchange(ModeRequest());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetStatus(), QX_NO_ERROR);
    }
    const auto record = Server().Record();
    // A status fault shows up in the record as a note naming the status it forced.
    EXPECT_TRUE(std::any_of(record.begin(), record.end(), [](const qxsim::ExchangeEntry& e) {
        return e.note == "fault: status=QX_PARAMETER_INCORRECT";
    }));
}

TEST_F(SimTest, FaultsMatchByTypeAndParameterAndCanSkip)
{
    qxsim::SimOptions options;
    // This rule names only a packet type, so it matches any QX_RESET, and it has no times count.
    // The reset after ClearFaults succeeding shows that clearing removes it.
    options.faults.push_back(Rule("QX_RESET:status=QX_CRITICAL_ERROR"));
    // skip=1 lets the first matching P_FREQUENCY set through and times=1 faults only the next one,
    // so three sets answer normal, timeout, normal.
    options.faults.push_back(Rule("P_FREQUENCY:status=QX_SYNTH_TIMEOUT:skip=1:times=1"));
    Start(options);
    auto client = Connect();
    const auto reset = client->Exchange(CDevCommand(QX_RESET));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->GetStatus(), StatusWord(QX_CRITICAL_ERROR));
    // The P_MODE set matches neither rule, neither by type nor by parameter, so it is answered
    // normally.
    const auto mode = client->Exchange(ModeRequest());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetStatus(), QX_NO_ERROR);
    std::vector<std::uint16_t> statuses;
    for (int i = 0; i < 3; ++i) {
        const auto answer = client->Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {1e9}));
        ASSERT_NE(answer, nullptr);
        statuses.push_back(answer->GetStatus());
    }
    EXPECT_EQ(statuses, (std::vector<std::uint16_t>{0, StatusWord(QX_SYNTH_TIMEOUT), 0}));
    Server().ClearFaults();
    const auto cleared = client->Exchange(CDevCommand(QX_RESET));
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->GetStatus(), QX_NO_ERROR);
}

TEST(SimFaults, SpecsAreParsedOrRefusedWithAReason)
{
    qxsim::FaultRule rule;
    // A spec is a target, with "TYPE/PARAM" naming both, followed by colon-separated options. Here
    // truncate=9 gives kind kTruncated with 9 bytes, and the delay, times and skip numbers are
    // stored as given.
    ASSERT_EQ(qxsim::ParseFaultRule("QX_GET/P_SYNC_OUT:truncate=9:delay=5:times=2:skip=3", rule), "");
    EXPECT_EQ(rule.type, QX_GET);
    EXPECT_EQ(rule.parameter, P_SYNC_OUT);
    EXPECT_EQ(rule.kind, qxsim::FaultKind::kTruncated);
    EXPECT_EQ(rule.bytes, 9u);
    EXPECT_EQ(rule.delayMs, 5u);
    EXPECT_EQ(rule.times, 2);
    EXPECT_EQ(rule.skip, 3u);
    // "*" targets any type and parameter, which leaves both fields zero. A status may be given as
    // a number as well as a name.
    ASSERT_EQ(qxsim::ParseFaultRule("*:status=0x8003", rule), "");
    EXPECT_FALSE(rule.type || rule.parameter);
    EXPECT_EQ(rule.status, 0x8003);

    // These are refused in turn for: no action, an unknown parameter, an unknown action, an
    // unknown status name, a non-numeric delay, a value on drop, and an unknown option.
    for (const char* bad : {"P_MODE", "P_NOPE:drop", "P_MODE:explode", "P_MODE:status=NOPE", "P_MODE:delay=soon",
                            "P_MODE:drop=3", "P_MODE:drop:often=2"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(qxsim::ParseFaultRule(bad, rule), "");
    }
}

TEST_F(SimTest, BadSignatureFromAClientDropsItsConnectionOnly)
{
    Start();
    // The other connection is opened first and stays idle, to show that the server's reaction is
    // confined to the offender.
    auto other = Connect();
    auto client = Connect();
    // Twenty bytes of 0x11 lack the signature. The recorded event names the two signature bytes it
    // saw in hex.
    std::vector<std::uint8_t> bytes(20, 0x11);
    ASSERT_TRUE(client->SendBytes(bytes));
    EXPECT_TRUE(client->SeesClose(kAnswerMs));
    EXPECT_TRUE(HasEvent(Server(), "bad packet: signature bytes 11 11"));
    // The untouched connection still gets an answer after its neighbour was dropped.
    ASSERT_NE(other->Exchange(ModeRequest()), nullptr);
}

TEST_F(SimTest, IncompleteRequestIsDiscardedAndTheLinkRecovers)
{
    qxsim::SimOptions options;
    // A short incompleteMs lets the server give up on the partial request well within the HasEvent
    // wait.
    options.personality.incompleteMs = 30;
    Start(options);
    auto client = Connect();
    const CDevParameter request = ModeRequest();
    // Only the first 10 bytes of the 20-byte P_MODE packet are sent.
    ASSERT_TRUE(client->SendBytes({request.GetBuffer(), request.GetBuffer() + 10}));
    EXPECT_TRUE(HasEvent(Server(), "incomplete request discarded: 10 bytes"));
    // The full request then gets a normal answer, so the discarded 10 bytes left nothing behind
    // that would misalign the next packet.
    const auto answer = client->Exchange(request);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetStatus(), QX_NO_ERROR);
}

TEST_F(SimTest, NoiseFromClientsNeverStopsTheServer)
{
    Start();
    // A fixed seed makes the noise the same on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        auto client = Connect();
        // A valid signature in front of random headers and data: odd types, codes, formats, lengths.
        std::vector<std::uint8_t> bytes(16 + random() % 200);
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        bytes[0] = 0xAA;
        bytes[1] = 0x55;
        bytes[2] = static_cast<std::uint8_t>(random() % 8);
        bytes[3] = 0;
        // Byte 6 holds the count of bytes after the first 16 (84 for a 100-byte packet), and 215 -
        // 16 = 199 still fits in one byte.
        bytes[6] = static_cast<std::uint8_t>(bytes.size() - 16);
        bytes[7] = 0;
        ASSERT_TRUE(client->SendBytes(bytes));
        // Whatever answer arrives within 20 ms is read and discarded unchecked; the round matters
        // only for the server surviving it.
        client->ReadBytes(70000, 20);
    }
    // A fresh client's reset succeeding after all 20 rounds is the actual check.
    auto client = Connect();
    const auto answer = client->Exchange(CDevCommand(QX_RESET));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetStatus(), QX_NO_ERROR);
}

TEST_F(SimTest, ConnectionsAreIndependentSessions)
{
    Start();
    constexpr int kClients = 4;
    constexpr int kExchanges = 50;
    // Atomic because every client thread may increment it.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        // Each thread opens its own SimClient, and so its own connection.
        threads.emplace_back([&, c] {
            SimClient client(Server().Port());
            // Each client has its own base frequency and sets hz + i before reading it back. For
            // example, client 2 at i = 3 sets 1002000003, so a value read back from another
            // session's setting counts as a mismatch.
            const double hz = 1e9 + c * 1e6;
            for (int i = 0; i < kExchanges; ++i) {
                const auto set = client.Exchange(Param(QX_SET, P_FREQUENCY, 6, 0, {hz + i}));
                const auto get = client.Exchange(Param(QX_GET, P_FREQUENCY, 6, 0, {0}));
                // A missing answer to either request counts as a mismatch as well.
                if (!set || !get || get->GetValue(0) != hz + i)
                    ++mismatches;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
    const auto record = Server().Record();
    // Events such as connections are excluded; 4 clients × 50 rounds × 2 requests = 400 exchanges,
    // each recorded once.
    EXPECT_EQ(std::count_if(record.begin(), record.end(), [](const qxsim::ExchangeEntry& e) { return !e.IsEvent(); }),
              kClients * kExchanges * 2);
}

TEST_F(SimTest, ClientsBeyondTheLimitAreTurnedAway)
{
    qxsim::SimOptions options;
    options.maxConnections = 1;
    Start(options);
    auto first = Connect();
    // Completing an exchange first makes sure the single allowed slot is taken before the second
    // client connects.
    ASSERT_NE(first->Exchange(ModeRequest()), nullptr);
    auto second = Connect();
    EXPECT_TRUE(second->SeesClose(kAnswerMs));
    EXPECT_TRUE(HasEvent(Server(), "turned away"));
}

TEST_F(SimTest, StopEndsWaitsAndConnectionsPromptly)
{
    qxsim::SimOptions options;
    // The delay rule has no times count and stalls P_MODE answers for a minute, far longer than
    // Stop may take.
    options.faults.push_back(Rule("P_MODE:delay=60000"));
    Start(options);
    auto waiting = Connect();
    // The waiting client configures P_SYNC_IN, then sends QX_RUN without reading, so its answer is
    // still pending once the server reports it is armed.
    ASSERT_NE(waiting->Exchange(Param(QX_SET, P_SYNC_IN, 1, 0, {1, 0, 0, 0, 2})), nullptr);
    ASSERT_TRUE(waiting->Send(CDevCommand(QX_RUN)));
    ASSERT_TRUE(Server().WaitUntilArmed(kAnswerMs));
    auto delayed = Connect();
    // This request sits inside the 60-second delay when Stop is called.
    ASSERT_TRUE(delayed->Send(ModeRequest()));
    auto idle = Connect();
    ASSERT_TRUE(HasEvent(Server(), "connected"));

    const auto start = Clock::now();
    Server().Stop();
    // Stop must return within 2 s despite the armed wait and the pending delay, so it has to
    // interrupt both.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
    EXPECT_TRUE(waiting->SeesClose(kAnswerMs));
    EXPECT_TRUE(delayed->SeesClose(kAnswerMs));
    EXPECT_TRUE(idle->SeesClose(kAnswerMs));
    // No connection survives Stop, the idle one included.
    EXPECT_EQ(Server().ConnectionCount(), 0u);
}
