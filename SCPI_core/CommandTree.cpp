#include "SCPI_core/CommandTree.h"

namespace {
LevelRegistry g_registry;
}  // namespace

void LevelRegistry::Register(std::int32_t index, const CommandNode* table, std::int32_t count)
{
    if (index < 0) {
        return;
    }
    if (count < 0 || table == nullptr) {
        count = 0;
    }
    const std::int32_t size = Count();
    if (index < size) {
        CommandLevel& level = m_Levels[index];
        if (level.table != table || level.count != count) {
            level = CommandLevel{table, count};
        }
        return;
    }
    if (size == kMaxLevels) {
        return;
    }
    m_Levels[size] = CommandLevel{table, count};
    m_nCount.store(size + 1, std::memory_order_release);
}

CommandLevel LevelRegistry::Level(std::int32_t index) const
{
    if (index < 0 || index >= Count()) {
        return CommandLevel{nullptr, 0};
    }
    return m_Levels[index];
}

LevelRegistry& GlobalLevelRegistry()
{
    return g_registry;
}

void RegisterLevel(std::int32_t index, const CommandNode* table, std::int32_t count)
{
    g_registry.Register(index, table, count);
}
