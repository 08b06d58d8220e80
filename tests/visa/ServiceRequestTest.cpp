// The flavour's device clear, status byte, trigger and service requests against a simulated
// generator, through the exported functions: what the status byte shows and when it requests
// service, the queue and the handlers that hear of it, a trigger among the messages, and a clear
// while the device waits or talks to the instrument.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "api/DefaultDevice.h"
#include "api/SessionRegistry.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "sim/SimServer.h"
#include "tests/support/SimSession.h"
#include "tests/support/SimulatedRequests.h"

namespace {

class FlavourOnSimulator : public ::testing::Test {
protected:
    void SetUp() override
    {
        SessionRegistry::Instance().SetDeviceFactory(MakeDefaultDevice);
        ASSERT_EQ(sim.Start(), "");
        ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
        ASSERT_EQ(viOpen(rm, sim.ResourceName().c_str(), VI_NO_LOCK, kSessionPatienceMs, &vi), VI_SUCCESS);
        SetTimeout(kSessionPatienceMs);
    }
    void TearDown() override
    {
        viClose(rm);
        sim.Stop();
    }

    void SetTimeout(ViUInt32 ms) { ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, ms), VI_SUCCESS); }
    std::string Query(const std::string& message) { return QuerySession(vi, message); }
    ViUInt16 StatusByte()
    {
        ViUInt16 byte = 0xFFFF;
        EXPECT_EQ(viReadSTB(vi, &byte), VI_SUCCESS);
        return byte;
    }
    // Waits for a service request in the queue; VI_SUCCESS when one came, with its context
    // checked and closed.
    ViStatus AwaitQueued(ViUInt32 timeout = kSessionPatienceMs)
    {
        ViEventType type = 0;
        ViEvent context = VI_NULL;
        const ViStatus status = viWaitOnEvent(vi, VI_EVENT_SERVICE_REQ, timeout, &type, &context);
        if (status == VI_SUCCESS) {
            EXPECT_EQ(type, VI_EVENT_SERVICE_REQ);
            ViEventType contextType = 0;
            EXPECT_EQ(viGetAttribute(context, VI_ATTR_EVENT_TYPE, &contextType), VI_SUCCESS);
            EXPECT_EQ(contextType, VI_EVENT_SERVICE_REQ);
            EXPECT_EQ(viSetAttribute(context, VI_ATTR_EVENT_TYPE, 0), VI_ERROR_ATTR_READONLY);
            EXPECT_EQ(viClose(context), VI_SUCCESS);
        }
        return status;
    }

    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ViSession rm = VI_NULL;
    ViSession vi = VI_NULL;
};

// What a handler saw; written on the handler thread before called is set.
struct HandlerRecord {
    qrg::CEvent called{true, false};
    std::atomic<int> calls{0};
    ViSession vi = VI_NULL;
    ViEventType type = 0;
    ViEvent context = VI_NULL;
    ViEventType contextType = 0;
    ViUInt16 statusByte = 0;
};

ViStatus RecordCall(ViSession vi, ViEventType type, ViEvent context, ViAddr user)
{
    auto& record = *static_cast<HandlerRecord*>(user);
    record.vi = vi;
    record.type = type;
    record.context = context;
    // The handler may call into the library: it holds none of its locks.
    viGetAttribute(context, VI_ATTR_EVENT_TYPE, &record.contextType);
    viReadSTB(vi, &record.statusByte);
    ++record.calls;
    record.called.Set();
    return VI_SUCCESS;
}

ViStatus EndChain(ViSession, ViEventType, ViEvent, ViAddr user)
{
    auto& record = *static_cast<HandlerRecord*>(user);
    ++record.calls;
    record.called.Set();
    return VI_SUCCESS_NCHAIN;
}

TEST_F(FlavourOnSimulator, TheStatusByteIsWhatStarStbAnswersWithoutTakingAResponse)
{
    EXPECT_EQ(StatusByte(), 0u);
    SendTo(vi, "*IDN?\n");
    EXPECT_TRUE(Eventually([&] { return StatusByte() == 16u; }));  // MAV
    EXPECT_EQ(Query("").substr(0, 9), "Quendrix,");
    EXPECT_EQ(StatusByte(), 0u);

    SendTo(vi, "BOGUS\n");
    EXPECT_EQ(Query("*ESE 32;*ESE?\n"), "32\n");
    EXPECT_EQ(StatusByte(), 36u);  // the error queue and the event summary
    EXPECT_EQ(Query("*STB?\n"), "36\n");
    EXPECT_EQ(Query("*SRE 32;*STB?\n"), "100\n");
    EXPECT_EQ(StatusByte(), 100u);  // bit 6: service requested
    EXPECT_EQ(Query("*ESR?;:SYST:ERR?\n"), "32;-113,\"Undefined header\"\n");
    EXPECT_EQ(StatusByte(), 0u);
}

TEST_F(FlavourOnSimulator, EachEnabledBitThatBecomesTrueRequestsServiceOnce)
{
    ASSERT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE, VI_NULL), VI_SUCCESS);
    const struct {
        const char* masks;
        const char* message;
        ViUInt16 statusByte;
    } cases[] = {
        {"*SRE 4", "BOGUS\n", 64 + 4},                 // the error queue
        {"*ESE 60;*SRE 32", "BOGUS\n", 64 + 32 + 4},   // the event summary of an error
        {"*SRE 16", "*IDN?\n", 64 + 16},               // a response waiting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.masks);
        SendTo(vi, std::string(c.masks) + "\n");
        SendTo(vi, c.message);
        EXPECT_EQ(AwaitQueued(), VI_SUCCESS);
        EXPECT_EQ(StatusByte(), c.statusByte);
        if (c.statusByte & 16) {
            EXPECT_EQ(Query("").substr(0, 9), "Quendrix,");
        }
        EXPECT_EQ(Query("*CLS;*ESE 0;*SRE 0;*STB?\n"), "0\n");
        EXPECT_EQ(AwaitQueued(VI_TMO_IMMEDIATE), VI_ERROR_TMO) << "one request each";
    }
}

TEST_F(FlavourOnSimulator, HandlersHearOfServiceRequestsOnTheLibrarysThreadNewestFirst)
{
    HandlerRecord record;
    HandlerRecord chainEnd;
    ASSERT_EQ(viInstallHandler(vi, VI_EVENT_SERVICE_REQ, RecordCall, &record), VI_SUCCESS);
    ASSERT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_HNDLR, VI_NULL), VI_SUCCESS);
    SendTo(vi, "*SRE 16\n*IDN?\n");
    ASSERT_TRUE(record.called.Wait(kSessionPatienceMs));
    EXPECT_EQ(record.vi, vi);
    EXPECT_EQ(record.type, VI_EVENT_SERVICE_REQ);
    EXPECT_EQ(record.contextType, VI_EVENT_SERVICE_REQ);
    EXPECT_EQ(record.statusByte, 64 + 16);
    ViEventType type = 0;
    EXPECT_TRUE(Eventually([&] { return viGetAttribute(record.context, VI_ATTR_EVENT_TYPE, &type) == VI_ERROR_INV_OBJECT; }))
        << "the context is closed once the handlers return";
    EXPECT_EQ(Query("").substr(0, 9), "Quendrix,");

    // The handler installed last is called first, and ends the chain.
    ASSERT_EQ(viInstallHandler(vi, VI_EVENT_SERVICE_REQ, EndChain, &chainEnd), VI_SUCCESS);
    ASSERT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE, VI_NULL), VI_SUCCESS);
    SendTo(vi, "*IDN?\n");
    ASSERT_TRUE(chainEnd.called.Wait(kSessionPatienceMs));
    EXPECT_EQ(AwaitQueued(), VI_SUCCESS);
    EXPECT_EQ(Query("").substr(0, 9), "Quendrix,");

    // None is called once uninstalled; the queue still hears of the request.
    ASSERT_EQ(viUninstallHandler(vi, VI_EVENT_SERVICE_REQ, VI_ANY_HNDLR, nullptr), VI_SUCCESS);
    SendTo(vi, "*IDN?\n");
    EXPECT_EQ(AwaitQueued(), VI_SUCCESS);
    EXPECT_EQ(Query("").substr(0, 9), "Quendrix,");
    ASSERT_EQ(viClose(vi), VI_SUCCESS);
    EXPECT_EQ(record.calls, 1);
    EXPECT_EQ(chainEnd.calls, 1);
}

ViStatus CloseTheSession(ViSession vi, ViEventType type, ViEvent context, ViAddr user)
{
    viClose(vi);
    return RecordCall(vi, type, context, user);
}

TEST_F(FlavourOnSimulator, AHandlerMayCloseItsOwnSession)
{
    HandlerRecord record;
    ASSERT_EQ(viInstallHandler(vi, VI_EVENT_SERVICE_REQ, CloseTheSession, &record), VI_SUCCESS);
    ASSERT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_HNDLR, VI_NULL), VI_SUCCESS);
    SendTo(vi, "*SRE 4\nBOGUS\n");
    ASSERT_TRUE(record.called.Wait(kSessionPatienceMs));
    EXPECT_EQ(record.contextType, 0u) << "the context went with the session";
    ViUInt32 count = 0;
    EXPECT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>("*IDN?\n"), 6, &count), VI_ERROR_INV_OBJECT);
}

TEST_F(FlavourOnSimulator, ClosingWhileRequestsReachWaitersAndHandlersEndsEveryWaitAndCall)
{
    HandlerRecord record;
    ASSERT_EQ(viInstallHandler(vi, VI_EVENT_SERVICE_REQ, RecordCall, &record), VI_SUCCESS);
    ASSERT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE | VI_HNDLR, VI_NULL), VI_SUCCESS);
    SendTo(vi, "*SRE 16\n");
    // Each query requests service once its answer waits, until the session is gone.
    std::thread asker([&] {
        char answer[128];
        ViUInt32 count = 0;
        while (viWrite(vi, reinterpret_cast<const ViByte*>("*IDN?\n"), 6, &count) == VI_SUCCESS &&
               viRead(vi, reinterpret_cast<ViPBuf>(answer), sizeof answer, &count) >= VI_SUCCESS) {
        }
    });
    std::vector<std::thread> waiters;
    std::vector<ViStatus> ends(4, VI_SUCCESS);
    for (ViStatus& end : ends) {
        waiters.emplace_back([&] {
            do {
                end = viWaitOnEvent(vi, VI_ALL_ENABLED_EVENTS, VI_TMO_INFINITE, nullptr, nullptr);
            } while (end >= VI_SUCCESS);
        });
    }
    ASSERT_TRUE(Eventually([&] { return record.calls >= 5; }));
    ASSERT_EQ(viClose(rm), VI_SUCCESS);
    const int callsAtClose = record.calls;
    asker.join();
    for (std::thread& waiter : waiters) {
        waiter.join();
    }
    for (const ViStatus end : ends) {
        EXPECT_TRUE(end == VI_ERROR_ABORT || end == VI_ERROR_INV_OBJECT) << end;
    }
    EXPECT_EQ(record.calls, callsAtClose) << "no handler call after viClose returned";
}

TEST_F(FlavourOnSimulator, ATriggerDoesWhatTrigDoesInItsPlaceAmongTheMessages)
{
    SendTo(vi, "INIT:CONT ON\n");
    ASSERT_EQ(viAssertTrigger(vi, VI_TRIG_PROT_DEFAULT), VI_SUCCESS);
    EXPECT_EQ(Query("SYST:ERR?\n"), "-211,\"Trigger ignored\"\n");

    // The bus trigger sends the frequency and the power again.
    EXPECT_EQ(Query("INIT:CONT OFF;*OPC?\n"), "+1\n");
    sim.ClearRecord();
    ASSERT_EQ(viAssertTrigger(vi, VI_TRIG_PROT_DEFAULT), VI_SUCCESS);
    EXPECT_EQ(Query("SYST:ERR?\n"), "+0,\"No error\"\n");
    EXPECT_EQ(SimulatedSessionRequests(sim, QX_SET, P_FREQUENCY).size(), 1u);
    EXPECT_EQ(viAssertTrigger(vi, VI_TRIG_PROT_SYNC), VI_ERROR_INV_PROT);
}

TEST_F(FlavourOnSimulator, AClearEndsAnOpcWaitAndTheNextQueryGetsItsOwnAnswer)
{
    EXPECT_EQ(Query("TRIG:SOUR EXT;:INIT;*OPC\n*ESR?\n"), "0\n");  // one round waits for its trigger
    ASSERT_TRUE(sim.WaitUntilArmed(kSessionPatienceMs));
    SendTo(vi, "*OPC?\n");
    SetTimeout(100);
    EXPECT_EQ(Query(""), "<status 0xBFFF0015>");  // VI_ERROR_TMO
    SetTimeout(kSessionPatienceMs);
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    EXPECT_EQ(Query("*IDN?\n").substr(0, 9), "Quendrix,");
    sim.FireTrigger();
    EXPECT_EQ(Query("*OPC?\n"), "+1\n");
    EXPECT_EQ(Query("SYST:ERR?\n"), "+0,\"No error\"\n");
}

TEST_F(FlavourOnSimulator, AClearWaitsForTheInstrumentExchangeUnderWayAndDropsItsAnswer)
{
    qxsim::FaultRule slow;
    slow.type = QX_SET;
    slow.parameter = P_FREQUENCY;
    slow.delayMs = 1000;
    slow.times = 1;
    sim.InjectFault(slow);
    sim.ClearRecord();  // the start-up's settings
    SendTo(vi, "FREQ 2GHZ;FREQ?\n");
    ASSERT_TRUE(sim.WaitForRecord([](const auto& r) { return !SimulatedSessionRequestsIn(r, QX_SET, P_FREQUENCY).empty(); },
                                  kSessionPatienceMs));
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    EXPECT_EQ(Query("*IDN?\n").substr(0, 9), "Quendrix,");
    EXPECT_EQ(Query("FREQ?;:SYST:ERR?\n"), "2e+09;+0,\"No error\"\n") << "a clear keeps the settings";
}

}  // namespace
