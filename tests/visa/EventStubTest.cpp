// Until events can be enabled, switching them off and discarding them succeeds for a session's
// event types: pyvisa's close() does both for every session.
#include "tests/visa/FlavourFixture.h"

namespace {

TEST_F(FlavourTest, DisablingAndDiscardingEventsSucceedWhileNoneCanBeEnabled)
{
    const ViSession vi = Open(rm);
    for (const auto call : {viDisableEvent, viDiscardEvents}) {
        EXPECT_EQ(call(vi, VI_ALL_ENABLED_EVENTS, VI_ALL_MECH), VI_SUCCESS);
        EXPECT_EQ(call(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE | VI_HNDLR), VI_SUCCESS);
        EXPECT_EQ(call(vi, VI_EVENT_TRIG, VI_QUEUE), VI_ERROR_INV_EVENT);
        EXPECT_EQ(call(vi, VI_EVENT_SERVICE_REQ, 0), VI_ERROR_INV_MECH);
        EXPECT_EQ(call(rm, VI_ALL_ENABLED_EVENTS, VI_ALL_MECH), VI_ERROR_INV_OBJECT);
    }
    EXPECT_EQ(viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE, VI_NULL), VI_ERROR_NIMPL_OPER);
    EXPECT_EQ(viMoveIn8(vi, VI_A16_SPACE, 0, 1, nullptr), VI_ERROR_NSUP_OPER);
    EXPECT_EQ(viGpibControlREN(vi, VI_GPIB_REN_ASSERT), VI_ERROR_NSUP_OPER);
}

}  // namespace
