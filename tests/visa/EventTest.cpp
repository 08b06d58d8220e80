// The event functions of the flavour over sessions whose device echoes each message (it never
// requests service): which event types and arguments each takes, the contexts, the queue length
// attribute, and waits that a close ends. The mechanisms themselves are EventStateTest's.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/visa/FlavourFixture.h"

namespace {

ViStatus CountCall(ViSession, ViEventType, ViEvent, ViAddr calls)
{
    ++*static_cast<std::atomic<int>*>(calls);
    return VI_SUCCESS;
}

TEST_F(FlavourTest, EventFunctionsTakeServiceRequestsAndTheSessionsOtherEventTypes)
{
    const ViSession vi = Open(rm);
    ViUInt32 length = 0;
    ASSERT_EQ(viGetAttribute(vi, VI_ATTR_MAX_QUEUE_LENGTH, &length), VI_SUCCESS);
    EXPECT_EQ(length, 50u);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_MAX_QUEUE_LENGTH, 3), VI_SUCCESS);

    EXPECT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE, 1), VI_ERROR_INV_CONTEXT);
    for (const ViEventType type : {ViEventType{VI_ALL_ENABLED_EVENTS}, ViEventType{VI_EVENT_IO_COMPLETION}, ViEventType{VI_EVENT_TRIG}}) {
        EXPECT_EQ(viEnableEvent(vi, type, VI_QUEUE, VI_NULL), VI_ERROR_INV_EVENT) << std::hex << type;
    }
    EXPECT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE, VI_NULL), VI_SUCCESS);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_MAX_QUEUE_LENGTH, 5), VI_ERROR_ATTR_READONLY);
    ASSERT_EQ(viGetAttribute(vi, VI_ATTR_MAX_QUEUE_LENGTH, &length), VI_SUCCESS);
    EXPECT_EQ(length, 3u);

    ViEventType type = 0;
    ViEvent context = 0x1234;
    EXPECT_EQ(viWaitOnEvent(vi, VI_ALL_ENABLED_EVENTS, VI_TMO_IMMEDIATE, &type, &context), VI_ERROR_TMO);
    EXPECT_EQ(viWaitOnEvent(vi, VI_EVENT_IO_COMPLETION, VI_TMO_IMMEDIATE, &type, &context), VI_ERROR_NENABLED);
    EXPECT_EQ(viWaitOnEvent(vi, VI_EVENT_TRIG, VI_TMO_IMMEDIATE, &type, &context), VI_ERROR_INV_EVENT);
    EXPECT_EQ(context, 0x1234u) << "a failed wait hands out no context";

    // The session's other event types are never enabled; pyvisa's close() switches all off.
    EXPECT_EQ(viDisableEvent(vi, VI_EVENT_EXCEPTION, VI_ALL_MECH), VI_SUCCESS_EVENT_DIS);
    EXPECT_EQ(viDiscardEvents(vi, VI_EVENT_IO_COMPLETION, VI_QUEUE), VI_SUCCESS_QUEUE_EMPTY);
    EXPECT_EQ(viDisableEvent(vi, VI_EVENT_TRIG, VI_ALL_MECH), VI_ERROR_INV_EVENT);
    EXPECT_EQ(viDisableEvent(vi, VI_ALL_ENABLED_EVENTS, VI_ALL_MECH), VI_SUCCESS);
    EXPECT_EQ(viDiscardEvents(vi, VI_ALL_ENABLED_EVENTS, VI_ALL_MECH), VI_SUCCESS_QUEUE_EMPTY);
    EXPECT_EQ(viWaitOnEvent(vi, VI_EVENT_SERVICE_REQ, VI_TMO_IMMEDIATE, &type, &context), VI_ERROR_NENABLED);

    std::atomic<int> calls{0};
    EXPECT_EQ(viInstallHandler(vi, VI_EVENT_SERVICE_REQ, nullptr, &calls), VI_ERROR_INV_HNDLR_REF);
    EXPECT_EQ(viInstallHandler(vi, VI_EVENT_IO_COMPLETION, CountCall, &calls), VI_ERROR_INV_EVENT);
    EXPECT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_HNDLR, VI_NULL), VI_ERROR_HNDLR_NINSTALLED);
    ASSERT_EQ(viInstallHandler(vi, VI_EVENT_SERVICE_REQ, CountCall, &calls), VI_SUCCESS);
    EXPECT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_HNDLR, VI_NULL), VI_SUCCESS);
    EXPECT_EQ(viUninstallHandler(vi, VI_EVENT_SERVICE_REQ, CountCall, nullptr), VI_ERROR_INV_HNDLR_REF) << "another user handle";
    EXPECT_EQ(viUninstallHandler(vi, VI_EVENT_SERVICE_REQ, CountCall, &calls), VI_SUCCESS);
    EXPECT_EQ(viUninstallHandler(vi, VI_EVENT_SERVICE_REQ, VI_ANY_HNDLR, nullptr), VI_ERROR_INV_HNDLR_REF);

    EXPECT_EQ(viEnableEvent(rm, VI_EVENT_SERVICE_REQ, VI_QUEUE, VI_NULL), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viWaitOnEvent(rm, VI_EVENT_SERVICE_REQ, VI_TMO_IMMEDIATE, &type, &context), VI_ERROR_INV_OBJECT);
}

TEST_F(FlavourTest, ClosingASessionOrItsManagerEndsEveryWaitOnItsEvents)
{
    ViSession other = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&other), VI_SUCCESS);
    const ViSession sessions[] = {Open(rm), Open(rm), Open(other)};
    for (const ViSession vi : sessions) {
        ASSERT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE, VI_NULL), VI_SUCCESS);
    }
    constexpr int kWaitersEach = 3;
    std::atomic<int> ended{0};
    std::vector<std::thread> waiters;
    std::vector<ViStatus> statuses(3 * kWaitersEach, VI_SUCCESS);
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        waiters.emplace_back([&, i] {
            ViEvent context = 0;
            statuses[i] = viWaitOnEvent(sessions[i % 3], VI_ALL_ENABLED_EVENTS, VI_TMO_INFINITE, nullptr, &context);
            ++ended;
        });
    }
    // Time for the waits to begin; a waiter that is late finds its session closed instead.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::thread closer([&] { EXPECT_EQ(viClose(sessions[0]), VI_SUCCESS); });
    EXPECT_EQ(viClose(other), VI_SUCCESS);
    closer.join();
    EXPECT_EQ(viClose(rm), VI_SUCCESS);
    for (std::thread& waiter : waiters) {
        waiter.join();
    }
    EXPECT_EQ(ended, 3 * kWaitersEach);
    for (const ViStatus status : statuses) {
        // A waiter the close came before finds no session at all.
        EXPECT_TRUE(status == VI_ERROR_ABORT || status == VI_ERROR_INV_OBJECT) << status;
    }
}

}  // namespace
