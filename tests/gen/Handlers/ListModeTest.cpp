// LIST:MODE: point-by-point stepping needs an external or bus trigger.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "tests/gen/GeneratorCommands.h"

using ListMode = GeneratorCommands;

TEST_F(ListMode, ManualStepsOnlyWithAnExternalOrBusTrigger)
{
    struct Case {
        const char* source;
        const char* mode;
        double sentMode;     // trigger-input mode of channel 0 (both requests)
        const char* answer;  // LIST:MODE?
        std::int32_t listMode;
    };
    const Case cases[] = {
        {"IMM", "MAN", 0, "AUTO", 1},    // stored, but without a trigger to step by
        {"EXT", "MAN", 2, "MANual", 1},  // one point per trigger
        {"EXT", "AUTO", 1, "AUTO", 0},
        {"BUS", "MAN", 0, "MANual", 1},
        {"BUS", "AUTO", 0, "AUTO", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.mode);
        Send(std::string("LIST:MODE AUTO;:TRIG:SOUR ") + c.source + "\n");
        ASSERT_EQ(FirstError(), "+0,\"No error\"\n");
        sim->ClearRecord();
        ExpectAnswers({{(std::string("LIST:MODE ") + c.mode + ";MODE?").c_str(), c.answer}});
        EXPECT_EQ(Gen().Settings().listMode, c.listMode);
        const auto sent = Sent(P_SYNC_IN);
        ASSERT_EQ(sent.size(), 2u);
        for (const auto& request : sent)
            EXPECT_EQ(request.RequestValues().at(0), c.sentMode);
    }
}
