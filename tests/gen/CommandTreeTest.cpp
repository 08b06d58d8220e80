#include <set>
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/CommandTree.h"

TEST(GeneratorTree, LevelsHaveTheirNodeCountsAndEveryChildHasAParent)
{
    const int counts[kGeneratorLevelCount] = {17, 15, 42, 21, 7, 3};
    for (int level = 0; level < kGeneratorLevelCount; ++level) {
        const CommandLevel nodes = GeneratorLevel(level);
        ASSERT_EQ(nodes.count, counts[level]) << level;
        std::set<int> parentIds;
        if (level > 0) {
            const CommandLevel above = GeneratorLevel(level - 1);
            for (int i = 0; i < above.count; ++i) {
                if (above.table[i].id >= 0) {
                    parentIds.insert(above.table[i].id);
                }
            }
        }
        std::set<int> ids;
        for (int i = 0; i < nodes.count; ++i) {
            const CommandNode& node = nodes.table[i];
            const std::string keyword = node.keyword;
            EXPECT_EQ(node.suffixMode, 1) << keyword;
            EXPECT_LE(node.shortLength, static_cast<int>(keyword.size())) << keyword;
            EXPECT_TRUE(node.syntax.specCount == 0 || node.syntax.specs != nullptr) << keyword;
            if (level > 0) {
                EXPECT_EQ(parentIds.count(node.parentId), 1u) << keyword << " at level " << level;
            }
            if (node.id >= 0) {
                EXPECT_TRUE(ids.insert(node.id).second) << "duplicate id " << node.id << " at level " << level;
            }
            for (char c : keyword) {
                EXPECT_FALSE(c >= 'A' && c <= 'Z') << keyword;
            }
        }
    }
    EXPECT_EQ(GeneratorLevel(6).count, 0);
}
