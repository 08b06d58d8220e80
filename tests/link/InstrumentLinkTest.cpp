/*
 * Drives CInstrumentLink against the scripted fake VISA library. The fake records each call, the
 * bytes written, the handles closed and its own fake clock, and it answers reads from replies
 * queued with Reply. Opening cuts the name at the ::QRG tag, opens the rest with an exclusive lock
 * and sends a QX_RESET whose reply must come back clean before the link counts as connected. After
 * that, the worker's exchanges go through Execute and the run thread's through Transact, which
 * share the link so that their transfers never overlap. Tests that need other library answers
 * build their own Fake and a fresh link instead of using the fixture's.
 */
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/InstrumentLink.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/PacketTypes/DevParameter.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "scpi_gen/Driver/Transport.h"
#include "tests/link/FakeInstrumentVisa.h"
#include "tests/link/PacketBytes.h"

using Fake = CFakeInstrumentVisa;

namespace {

// The ::QRG tag selects this driver; only the part before it is handed to the library.
constexpr const char* kResource = "TCPIP0::127.0.0.1::5025::SOCKET::QRG";
// A QX_RESET reply with status 0, the only answer that completes the open handshake.
const ByteVector kResetAnswer = ReplyBytes(QX_RESET, 0);

// The reply to the P_MODE set of value 1 that the tests build; a status of 0 lets Execute succeed,
// and another status makes it an error reply.
ByteVector SetAnswer(std::uint16_t status = 0)
{
    return ReplyBytes(QX_SET, status, Hex("03 00 01 00"), 0x20);
}

class InstrumentLink : public ::testing::Test {
protected:
    // Opens the link with an answered handshake.
    void Open()
    {
        // The reset reply must be queued before OpenLink, which reads it during the handshake.
        fake.Reply(kResetAnswer);
        ASSERT_EQ(link.OpenLink(kResource, 2500), VI_SUCCESS);
    }

    Fake fake;
    std::atomic<bool> workerStop{false};
    // workerStop is the stop flag the link watches while Execute waits for the link;
    // WaitingForTheLinkWakesOnTheStopRequest sets it to end such a wait.
    CInstrumentLink link{Fake::Table(), StopFlag(workerStop)};
};

}  // namespace

TEST_F(InstrumentLink, OpensTheNameBeforeTheTagAndProvesThePeerWithAReset)
{
    Open();
    EXPECT_TRUE(link.IsConnected());
    // Both the kept and the opened resource name lack the ::QRG tag.
    EXPECT_EQ(link.ResourceName(), "TCPIP0::127.0.0.1::5025::SOCKET");
    EXPECT_EQ(fake.OpenedName(), "TCPIP0::127.0.0.1::5025::SOCKET");
    EXPECT_EQ(fake.OpenMode(), VI_EXCLUSIVE_LOCK);
    EXPECT_EQ(fake.OpenTimeout(), 2500u);
    // The handshake is the only request: QX_RESET with the request status 0x8000 in bytes 4-5 and
    // no data.
    EXPECT_EQ(fake.Requests(), std::vector<ByteVector>{Hex("AA 55 01 00 00 80 00 00 00 00 00 00 00 00 00 00")});
    EXPECT_EQ(fake.TmoValue(), 1000u);  // between exchanges
    EXPECT_EQ(link.Mode(), 1);

    link.CloseLink();
    EXPECT_FALSE(link.IsConnected());
    // The session is closed before the resource manager; the second CloseLink must not close
    // either handle again.
    EXPECT_EQ(fake.Closed(), (std::vector<ViSession>{Fake::kVi, Fake::kRm}));
    link.CloseLink();  // nothing left to close
    EXPECT_EQ(fake.Closed().size(), 2u);
}

TEST_F(InstrumentLink, TakesOnlyNamesWithTheCaseSensitiveTag)
{
    struct Case {
        const char* name;
        ViStatus result;
        const char* opened;
    } cases[] = {
        {"ASRL3::INSTR::QRG", VI_SUCCESS, "ASRL3::INSTR"},
        {"ASRL3::INSTR::QRG::X", VI_SUCCESS, "ASRL3::INSTR"},
        {"ASRL3::QRG::INSTR::QRG", VI_SUCCESS, "ASRL3"},  // cut at the first tag
        {"ASRL3::INSTR::qrg", VI_ERROR_INV_OBJECT, nullptr},
        {"ASRL3::INSTR", VI_ERROR_INV_OBJECT, nullptr},
        {"QRG", VI_ERROR_INV_OBJECT, nullptr},
        {"", VI_ERROR_INV_OBJECT, nullptr},
        {nullptr, VI_ERROR_INV_OBJECT, nullptr},
    };
    // Each case gets its own fake and link so call counts start at zero. A name without the exact
    // upper-case tag, an empty name and a null pointer are all refused before any library call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        Fake local;
        local.Reply(kResetAnswer);
        CInstrumentLink fresh(Fake::Table());
        EXPECT_EQ(fresh.OpenLink(c.name, 1000), c.result);
        if (c.opened != nullptr) {
            EXPECT_EQ(local.OpenedName(), c.opened);
        } else {
            EXPECT_EQ(local.CallCount(), 0u);  // the library is not touched
        }
    }
}

TEST_F(InstrumentLink, AFailedHandshakeClosesTheSessionAndSaysWhy)
{
    struct Case {
        const char* name;
        ViStatus write;
        Fake::Answer answer;
        ViStatus result;
    } cases[] = {
        {"status 1", VI_SUCCESS, {{ReplyBytes(QX_RESET, QX_PARAMETER_CORRECTED)}}, VI_ERROR_RAW_RD_PROT_VIOL},
        {"another type", VI_SUCCESS, {{ReplyBytes(QX_SET, 0)}}, VI_ERROR_RAW_RD_PROT_VIOL},
        {"no answer", VI_SUCCESS, {}, VI_ERROR_RSRC_NFOUND},
        {"link lost", VI_SUCCESS, {{{}, VI_ERROR_CONN_LOST}}, VI_ERROR_RSRC_NFOUND},
        {"write fails", VI_ERROR_IO, {}, VI_ERROR_IO},
    };
    // Every handshake failure closes the session, though not the resource manager, and leaves the
    // link disconnected. A wrong status or reply type reports a protocol violation, a missing or
    // lost reply reports the resource as not found, and a failed write passes its own status
    // through.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake local;
        local.NextWrite(c.write);
        local.Reply(c.answer);
        CInstrumentLink fresh(Fake::Table());
        EXPECT_EQ(fresh.OpenLink(kResource, 1000), c.result);
        EXPECT_FALSE(fresh.IsConnected());
        EXPECT_EQ(local.Closed(), std::vector<ViSession>{Fake::kVi});
        EXPECT_LE(local.Elapsed(), 5500u);  // the handshake's own limit, not the default 10 s
        if (c.write == VI_SUCCESS && c.answer.empty()) {
            // With no reply queued, the handshake waits out its full limit, so fake time passes
            // 5000 ms.
            EXPECT_GT(local.Elapsed(), 5000u);
        }
    }
}

TEST_F(InstrumentLink, ReportsTheLibrarysStatusWhenASessionCannotBeOpened)
{
    {
        Fake local;
        // A failing viOpenDefaultRM ends the open before any other call.
        local.openRmStatus = VI_ERROR_SYSTEM_ERROR;
        CInstrumentLink fresh(Fake::Table());
        EXPECT_EQ(fresh.OpenLink(kResource, 1000), VI_ERROR_SYSTEM_ERROR);
        EXPECT_EQ(local.Calls(), std::vector<std::string>{"viOpenDefaultRM"});
    }
    {
        Fake local;
        // When viOpen fails, only the resource manager is open, so CloseLink closes just that
        // handle.
        local.openStatus = VI_ERROR_RSRC_NFOUND;
        CInstrumentLink fresh(Fake::Table());
        EXPECT_EQ(fresh.OpenLink(kResource, 1000), VI_ERROR_RSRC_NFOUND);
        EXPECT_FALSE(fresh.IsConnected());
        CDevParameter packet(P_MODE, 1, 2, 0, QX_SET);
        EXPECT_EQ(fresh.Execute(packet), VI_ERROR_CONN_LOST);  // no session to talk to
        fresh.CloseLink();
        EXPECT_EQ(local.Closed(), std::vector<ViSession>{Fake::kRm});
    }
    EXPECT_EQ(CInstrumentLink(InstrumentVisa()).OpenLink(kResource, 1000), VI_ERROR_SYSTEM_ERROR);
}

TEST_F(InstrumentLink, RunsTheStartUpConnectedAndFailsTheOpenOnAFailedResult)
{
    struct Case {
        std::int32_t startUp;
        ViStatus result;
    } cases[] = {
        {0, VI_SUCCESS},
        {QX_PARAMETER_IGNORED, VI_SUCCESS},
        {0x4FFF, VI_SUCCESS},
        {0x5000, VI_ERROR_RSRC_NFOUND},
        {QX_PARAMETER_INCORRECT, VI_ERROR_RSRC_NFOUND},
        {SE_CONNECTION_LOST, VI_ERROR_RSRC_NFOUND},
    };
    // The start-up callback runs after the handshake, on an already connected link, so its own
    // Execute succeeds. Its return value is judged as a device result: up to 0x4FFF the open
    // passes, and from 0x5000 up it fails with VI_ERROR_RSRC_NFOUND.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startUp);
        Fake local;
        local.Reply(kResetAnswer);
        local.Reply(SetAnswer());
        // self is filled in after construction because the lambda must reach the very link it is
        // passed to.
        CInstrumentLink* self = nullptr;
        ViStatus startUpExchange = VI_ERROR_SYSTEM_ERROR;
        CInstrumentLink fresh(Fake::Table(), StopFlag(), [&] {
            // The start-up talks to the instrument through the link it is opening.
            CDevParameter mode(P_MODE, 1, 2, 0, QX_SET);
            startUpExchange = self->Execute(mode);
            return c.startUp;
        });
        self = &fresh;
        EXPECT_EQ(fresh.OpenLink(kResource, 1000), c.result);
        EXPECT_EQ(startUpExchange, VI_SUCCESS);
        EXPECT_TRUE(fresh.IsConnected());  // a failed start-up leaves the link for the close
    }
}

TEST_F(InstrumentLink, ALostLinkFailsEveryLaterExecuteWithoutTheLibrary)
{
    Open();
    CDevParameter packet(P_MODE, 1, 2, 0, QX_SET);
    // A status of 0 mimics a packet reused after its reply; Execute must write the request status
    // 0x8000 back before sending.
    packet.SetStatus(0);
    fake.Reply(SetAnswer());
    ASSERT_EQ(link.Execute(packet), VI_SUCCESS);
    EXPECT_EQ(fake.Requests().back()[5], 0x80);  // the request status is set again

    // A write that loses the connection marks the link as disconnected.
    fake.NextWrite(VI_ERROR_CONN_LOST);
    EXPECT_EQ(link.Execute(packet), VI_ERROR_CONN_LOST);
    EXPECT_FALSE(link.IsConnected());

    // Later calls fail at once. The packet gets the SE_CONNECTION_LOST word and the library is not
    // called, which the unchanged call count proves.
    const std::size_t calls = fake.CallCount();
    CDevParameter later(P_MODE, 1, 2, 0, QX_GET);
    const ViStatus result = link.Execute(later);
    EXPECT_EQ(result, VI_ERROR_CONN_LOST);
    EXPECT_EQ(later.GetStatus(), StatusWord(SE_CONNECTION_LOST));
    EXPECT_EQ(ToTransportCode(result), StatusWord(SE_CONNECTION_LOST));
    EXPECT_EQ(fake.CallCount(), calls);

    // Even after the loss, CloseLink closes both handles.
    link.CloseLink();
    EXPECT_EQ(fake.Closed(), (std::vector<ViSession>{Fake::kVi, Fake::kRm}));
}

TEST_F(InstrumentLink, TheRunThreadsTransactionsKeepTheirOwnConnectedFlag)
{
    Open();
    fake.Reply(Fake::Answer{{{}, VI_ERROR_CONN_LOST}});
    CDevCommand run(QX_RUN);
    bool connected = true;
    const StopFlag never;

    // Transact reports the loss only through the caller's connected flag and leaves IsConnected
    // alone. The run thread can then recover with ClearLink and SendReset while the worker still
    // sees a connected link.
    EXPECT_EQ(link.Transact(run, never, connected, false), VI_ERROR_CONN_LOST);
    EXPECT_FALSE(connected);
    EXPECT_TRUE(link.IsConnected());
    EXPECT_EQ(link.ClearLink(true, connected, never), VI_SUCCESS);
    fake.Reply(kResetAnswer);
    EXPECT_EQ(link.SendReset(connected, never), VI_SUCCESS);
    EXPECT_EQ(fake.Requests().back(), Hex("AA 55 01 00 00 80 00 00 00 00 00 00 00 00 00 00"));
}

TEST_F(InstrumentLink, TransactionsFromTwoThreadsNeverInterleave)
{
    Open();
    // The fake pauses inside every transfer, so any overlap between the two threads' writes and
    // reads would show up in Interleaved.
    fake.PauseInTransfers(std::chrono::microseconds(100));
    constexpr int kEach = 50;
    // Both threads together make 100 exchanges, so 100 replies are queued before either thread
    // starts.
    for (int k = 0; k < 2 * kEach; ++k)
        fake.Reply(SetAnswer());
    std::atomic<int> failures{0};
    std::thread runThread([&] {
        const StopFlag never;
        for (int k = 0; k < kEach; ++k) {
            CDevParameter packet(P_MODE, 1, 2, 0, QX_SET);
            bool connected = true;
            if (link.Transact(packet, never, connected, false) != VI_SUCCESS || packet.GetStatus() != 0)
                ++failures;
        }
    });
    for (int k = 0; k < kEach; ++k) {
        CDevParameter packet(P_MODE, 1, 2, 0, QX_SET);
        if (link.Execute(packet) != VI_SUCCESS || packet.GetStatus() != 0)
            ++failures;
    }
    runThread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(fake.Interleaved());
}

TEST_F(InstrumentLink, WaitingForTheLinkWakesOnTheStopRequest)
{
    Open();
    fake.PauseInTransfers(std::chrono::milliseconds(1));
    // The run thread waits without limit for a round that never ends, holding the link.
    std::atomic<bool> runStop{false};
    std::atomic<bool> runWaiting{false};
    std::thread runThread([&] {
        CDevCommand run(QX_RUN);
        bool connected = true;
        runWaiting = true;
        link.Transact(run, StopFlag(runStop), connected, true);
    });
    // Spin until the run thread is inside its read, so it already holds the link when the worker
    // starts.
    while (!runWaiting || fake.Count("viRead") == 0)
        std::this_thread::yield();

    ViStatus result = VI_SUCCESS;
    CDevParameter packet(P_MODE, 1, 2, 0, QX_SET);
    std::thread worker([&] { result = link.Execute(packet); });
    // Give the worker time to block on the busy link before it is stopped.
    qrg::SleepMs(20);
    // The stop flag must wake the worker's wait. Execute then returns VI_ERROR_ABORT and leaves
    // SE_OPERATION_CANCELED in the packet.
    workerStop = true;
    worker.join();
    // Only then is the run thread released; without its stop flag, its unlimited read would never
    // end.
    runStop = true;
    runThread.join();

    EXPECT_EQ(result, VI_ERROR_ABORT);
    EXPECT_EQ(packet.GetStatus(), StatusWord(SE_OPERATION_CANCELED));
    EXPECT_EQ(fake.Requests().size(), 2u);  // the handshake and the round; the worker sent nothing
}
