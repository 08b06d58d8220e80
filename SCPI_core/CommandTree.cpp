#include "SCPI_core/CommandTree.h"

LevelRegistry LevelRegistry::s_Global;

void LevelRegistry::Register(std::int32_t index, const CommandNode* table, std::int32_t count)
{
    if (index < 0) {
        return;
    }
    if (count < 0 || table == nullptr) {
        count = 0;
    }
    std::lock_guard<std::mutex> lock(m_writeLock);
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

void RegisterLevel(std::int32_t index, const CommandNode* table, std::int32_t count)
{
    LevelRegistry::Global().Register(index, table, count);
}
