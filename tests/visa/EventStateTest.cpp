// What a session does with its service requests, mechanism by mechanism: each case is a script
// of steps on a fresh state, with the status each step gives and what the queue and the handlers
// hold afterwards.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "visa/EventState.h"

namespace {

enum class Op { kEnable, kEnableWithHandler, kDisable, kDiscard, kOccur, kTakeQueued, kTakeForHandlers, kSetLength };

struct Step {
    Op op;
    ViAttrState argument;  // the mechanism, or the queue length
    ViStatus status;       // what the step gives; a take: VI_SUCCESS when it took one, else VI_ERROR_TMO
    std::uint32_t queued;
    bool forHandlers;  // the handlers have one to take
};

ViStatus Apply(CEventState& state, const Step& step)
{
    const auto mechanism = static_cast<ViUInt16>(step.argument);
    switch (step.op) {
    case Op::kEnable:
        return state.Enable(mechanism, false);
    case Op::kEnableWithHandler:
        return state.Enable(mechanism, true);
    case Op::kDisable:
        return state.Disable(mechanism);
    case Op::kDiscard:
        return state.Discard(mechanism);
    case Op::kOccur:
        state.Occur();
        return VI_SUCCESS;
    case Op::kTakeQueued:
        return state.TakeQueued() ? VI_SUCCESS : VI_ERROR_TMO;
    case Op::kTakeForHandlers:
        return state.TakeForHandlers() ? VI_SUCCESS : VI_ERROR_TMO;
    case Op::kSetLength:
        return state.SetQueueLength(step.argument);
    }
    return VI_ERROR_SYSTEM_ERROR;
}

struct Script {
    const char* name;
    std::vector<Step> steps;
};

const Script kScripts[] = {
    {"mechanisms enable takes",
     {{Op::kEnable, 0, VI_ERROR_INV_MECH, 0, false},
      {Op::kEnable, VI_ALL_MECH, VI_ERROR_INV_MECH, 0, false},
      {Op::kEnable, 8, VI_ERROR_INV_MECH, 0, false},
      {Op::kEnableWithHandler, VI_HNDLR | VI_SUSPEND_HNDLR, VI_ERROR_INV_MECH, 0, false},
      {Op::kEnable, VI_HNDLR, VI_ERROR_HNDLR_NINSTALLED, 0, false},
      {Op::kEnable, VI_QUEUE | VI_HNDLR, VI_ERROR_HNDLR_NINSTALLED, 0, false},
      {Op::kEnable, VI_SUSPEND_HNDLR, VI_SUCCESS, 0, false},
      {Op::kEnableWithHandler, VI_QUEUE | VI_HNDLR, VI_SUCCESS, 0, false},
      {Op::kEnableWithHandler, VI_HNDLR, VI_SUCCESS_EVENT_EN, 0, false},
      {Op::kEnable, VI_QUEUE, VI_SUCCESS_EVENT_EN, 0, false}}},
    {"the queue keeps its length's worth, in order, until taken or discarded",
     {{Op::kSetLength, 2, VI_SUCCESS, 0, false},
      {Op::kOccur, 0, VI_SUCCESS, 0, false},  // nothing enabled: lost
      {Op::kEnable, VI_QUEUE, VI_SUCCESS, 0, false},
      {Op::kSetLength, 5, VI_ERROR_ATTR_READONLY, 0, false},
      {Op::kOccur, 0, VI_SUCCESS, 1, false},
      {Op::kOccur, 0, VI_SUCCESS, 2, false},
      {Op::kOccur, 0, VI_SUCCESS, 2, false},  // full: lost
      {Op::kTakeQueued, 0, VI_SUCCESS, 1, false},
      {Op::kTakeForHandlers, 0, VI_ERROR_TMO, 1, false},
      {Op::kDisable, VI_QUEUE, VI_SUCCESS, 1, false},
      {Op::kOccur, 0, VI_SUCCESS, 1, false},  // disabled: not kept, what is kept stays
      {Op::kDisable, VI_ALL_MECH, VI_SUCCESS_EVENT_DIS, 1, false},
      {Op::kDiscard, VI_HNDLR, VI_SUCCESS_QUEUE_EMPTY, 1, false},
      {Op::kDiscard, VI_QUEUE, VI_SUCCESS, 0, false},
      {Op::kDiscard, VI_ALL_MECH, VI_SUCCESS_QUEUE_EMPTY, 0, false},
      {Op::kTakeQueued, 0, VI_ERROR_TMO, 0, false}}},
    {"suspended handlers keep theirs until the handlers are enabled",
     {{Op::kEnable, VI_SUSPEND_HNDLR, VI_SUCCESS, 0, false},
      {Op::kOccur, 0, VI_SUCCESS, 0, false},
      {Op::kOccur, 0, VI_SUCCESS, 0, false},
      {Op::kTakeForHandlers, 0, VI_ERROR_TMO, 0, false},
      {Op::kEnableWithHandler, VI_HNDLR, VI_SUCCESS, 0, true},
      {Op::kTakeForHandlers, 0, VI_SUCCESS, 0, true},
      {Op::kEnable, VI_SUSPEND_HNDLR, VI_SUCCESS, 0, false},  // switches back
      {Op::kDisable, VI_HNDLR, VI_SUCCESS_EVENT_DIS, 0, false},
      {Op::kDisable, VI_SUSPEND_HNDLR, VI_SUCCESS, 0, false},
      {Op::kOccur, 0, VI_SUCCESS, 0, false},
      {Op::kEnableWithHandler, VI_HNDLR, VI_SUCCESS, 0, true},  // the one kept is still there
      {Op::kDiscard, VI_SUSPEND_HNDLR, VI_SUCCESS, 0, false},
      {Op::kTakeForHandlers, 0, VI_ERROR_TMO, 0, false}}},
    {"both mechanisms at once each keep every occurrence",
     {{Op::kEnableWithHandler, VI_QUEUE | VI_HNDLR, VI_SUCCESS, 0, false},
      {Op::kOccur, 0, VI_SUCCESS, 1, true},
      {Op::kTakeForHandlers, 0, VI_SUCCESS, 1, false},
      {Op::kDisable, VI_QUEUE | VI_HNDLR, VI_SUCCESS, 1, false},
      {Op::kDisable, VI_QUEUE | VI_HNDLR, VI_SUCCESS_EVENT_DIS, 1, false}}},
    {"mechanisms disable and discard take",
     {{Op::kDisable, 0, VI_ERROR_INV_MECH, 0, false},
      {Op::kDisable, 8, VI_ERROR_INV_MECH, 0, false},
      {Op::kDiscard, 0x10, VI_ERROR_INV_MECH, 0, false},
      {Op::kDisable, VI_QUEUE | VI_HNDLR | VI_SUSPEND_HNDLR, VI_SUCCESS_EVENT_DIS, 0, false}}},
    {"queue lengths",
     {{Op::kSetLength, 0, VI_ERROR_NSUP_ATTR_STATE, 0, false},
      {Op::kSetLength, 0x100000000ull, VI_ERROR_NSUP_ATTR_STATE, 0, false},
      {Op::kSetLength, 1, VI_SUCCESS, 0, false},
      {Op::kEnable, VI_ALL_MECH, VI_ERROR_INV_MECH, 0, false},
      {Op::kSetLength, 0xFFFFFFFFu, VI_SUCCESS, 0, false}}},  // a refused enable fixes nothing
};

TEST(EventState, EachMechanismKeepsAndGivesAsEnabled)
{
    for (const Script& script : kScripts) {
        CEventState state;
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            SCOPED_TRACE(std::string(script.name) + ", step " + std::to_string(i + 1));
            EXPECT_EQ(Apply(state, step), step.status);
            EXPECT_EQ(state.Queued(), step.queued);
            EXPECT_EQ(state.HasForHandlers(), step.forHandlers);
        }
    }
    EXPECT_EQ(CEventState().QueueLength(), 50u);
}

}  // namespace
