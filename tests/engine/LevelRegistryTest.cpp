// The level registry: levels at consecutive indices, replaced in place, never cleared.
#include <gtest/gtest.h>

#include "SCPI_core/CommandTree.h"

namespace {

const CommandNode kTableA[] = {{"alpha", -1, 0, 0, 0, 1, nullptr, {3, nullptr, 0}}};
const CommandNode kTableB[] = {{"beta", -1, 0, 0, 0, 1, nullptr, {3, nullptr, 0}},
                               {"gamma", -1, 0, 1, 0, 1, nullptr, {3, nullptr, 0}}};

TEST(LevelRegistry, RegistersReplacesAndAppends)
{
    LevelRegistry registry;
    registry.Register(3, kTableA, 1);  // beyond the end: appended as level 0
    ASSERT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.Level(0).table, kTableA);

    registry.Register(0, kTableB, 2);  // replaced, size unchanged
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.Level(0).table, kTableB);
    EXPECT_EQ(registry.Level(0).count, 2);

    registry.Register(-1, kTableA, 1);  // ignored
    registry.Register(1, kTableA, 1);
    registry.Register(1, kTableA, 1);  // again: nothing changes
    EXPECT_EQ(registry.Count(), 2);
    EXPECT_EQ(registry.Level(1).table, kTableA);

    EXPECT_EQ(registry.Level(2).count, 0);  // not registered: empty
    EXPECT_EQ(registry.Level(-1).table, nullptr);
}

TEST(LevelRegistry, StaysWithinItsCapacity)
{
    LevelRegistry registry;
    for (int i = 0; i < LevelRegistry::kMaxLevels + 3; ++i) {
        registry.Register(i, kTableA, 1);
    }
    EXPECT_EQ(registry.Count(), LevelRegistry::kMaxLevels);
    registry.Register(2, nullptr, 5);  // a missing table is an empty level
    EXPECT_EQ(registry.Level(2).count, 0);
}

}  // namespace
