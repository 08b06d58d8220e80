#include <set>
#include <string>

#include <gtest/gtest.h>

#include "scpi_gen/CommandReference.h"
#include "scpi_gen/CommandTree.h"

TEST(GeneratorTree, LevelsHaveTheirNodeCountsAndEveryChildHasAParent)
{
    const int counts[kGeneratorLevelCount] = {18, 15, 43, 21, 7, 3};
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

TEST(GeneratorTree, EveryHandlerHasItsReferenceEntryAndEveryEntryItsNode)
{
    std::set<CommandHandler> inTree;
    for (int level = 0; level < kGeneratorLevelCount; ++level) {
        const CommandLevel nodes = GeneratorLevel(level);
        for (int i = 0; i < nodes.count; ++i) {
            if (nodes.table[i].handler != nullptr) {
                inTree.insert(nodes.table[i].handler);
                EXPECT_NE(FindCommandReference(nodes.table[i].handler), nullptr)
                    << nodes.table[i].keyword << " at level " << level << " has no entry in CommandReference.cpp";
            }
        }
    }
    std::set<CommandHandler> described;
    for (const CommandReference& entry : GeneratorCommandReference()) {
        EXPECT_EQ(inTree.count(entry.handler), 1u) << "an entry for a handler the tree does not hold: " << entry.summary;
        EXPECT_TRUE(described.insert(entry.handler).second) << "two entries: " << entry.summary;
        EXPECT_EQ(entry.availability == Availability::OptIn, entry.setting != nullptr) << entry.summary;
    }
}

// The commands the tree gives only in the standard answers are those the reference keeps for
// them (which the shell's completion and the command document read): the two cannot disagree.
TEST(GeneratorTree, StandardFormOnlyCommandsAreThoseTheReferenceKeepsForTheStandardAnswers)
{
    int found = 0;
    for (int level = 0; level < kGeneratorLevelCount; ++level) {
        const CommandLevel nodes = GeneratorLevel(level);
        for (int i = 0; i < nodes.count; ++i) {
            const CommandNode& node = nodes.table[i];
            const CommandReference* entry = FindCommandReference(node.handler);
            if (node.handler == nullptr || entry == nullptr || entry->availability == Availability::Never) {
                continue;
            }
            const bool optIn = entry->availability == Availability::OptIn &&
                               std::string(entry->setting) == kStandardAnswers;
            EXPECT_EQ(IsStandardFormOnly(node.syntax.access), optIn) << node.keyword << " at level " << level;
            found += IsStandardFormOnly(node.syntax.access) ? 1 : 0;
        }
    }
    EXPECT_GT(found, 0);
}
