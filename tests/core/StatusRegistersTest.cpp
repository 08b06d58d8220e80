#include <gtest/gtest.h>

#include "SCPI_core/StatusRegisters.h"

TEST(StatusRegisters, ErrorRangesSetTheirEventBits)
{
    struct Case {
        int code;
        unsigned events;
    };
    const Case cases[] = {
        {-113, 32}, {-100, 32}, {-199, 32}, {-222, 16}, {-200, 16}, {-310, 8}, {-300, 8}, {350, 8},
        {-400, 4}, {-500, 4}, {-99, 0}, {-501, 0}, {20486, 0}, {299, 0}, {400, 0},
    };
    for (const auto& c : cases) {
        StatusRegisters regs;
        regs.OnErrorReported(c.code);
        EXPECT_EQ(regs.Events(), c.events) << c.code;
        EXPECT_EQ(regs.StatusByte(), 4u) << c.code;
    }
}

TEST(StatusRegisters, ReadingTheStatusByteClearsItLeastSignificantBitFirst)
{
    StatusRegisters regs;
    regs.SetStatusBit(StatusRegisters::kErrorQueueBit);
    regs.SetStatusBit(StatusRegisters::kEventSummaryBit);
    EXPECT_EQ(regs.ReadStatusByte(), "00100100");
    EXPECT_EQ(regs.ReadStatusByte(), "00000000");
    regs.SetEventBit(StatusRegisters::kRfButton);
    regs.ClearEventBit(StatusRegisters::kRfButton);
    regs.SetEventBit(StatusRegisters::kDeviceError);
    EXPECT_EQ(regs.Events(), 8u);
    regs.ClearAll();
    EXPECT_EQ(regs.Events(), 0u);
}
