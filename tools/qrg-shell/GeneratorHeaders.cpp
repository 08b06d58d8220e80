// The only place the shell reads the generator's command tree.
#include "scpi_gen/CommandReference.h"
#include "scpi_gen/CommandTree.h"
#include "scpi_gen/Handlers/PowerLevel.h"
#include "tools/AsciiCase.h"
#include "tools/qrg-shell/HeaderTable.h"

namespace {

// Whether a header may end at or pass through a node, and what setting that needs.
struct Reach {
    bool usable = false;
    std::string needs;  // empty when some command below works as it is
};

// A number that may be given in watts (and stands for a power level in dBm).
bool TakesPowerLevel(const CommandNode& node)
{
    const ParameterSpec* spec = node.syntax.specCount > 0 ? node.syntax.specs : nullptr;
    for (std::int32_t i = 0; spec != nullptr && i < spec->unitCount; ++i) {
        if (spec->units[i].kind == kWattUnit) {
            return true;
        }
    }
    return false;
}

Reach ReachOf(int level, const CommandNode& node)
{
    Reach reach;
    if (node.handler != nullptr) {
        const CommandReference* entry = FindCommandReference(node.handler);
        const Availability availability = entry != nullptr ? entry->availability : Availability::Always;
        if (availability == Availability::Always) {
            return {true, ""};
        }
        if (availability == Availability::OptIn) {
            reach = {true, entry->setting};
        }
    }
    const CommandLevel children = GeneratorLevel(level + 1);
    for (std::int32_t i = 0; node.id >= 0 && i < children.count; ++i) {
        if (children.table[i].parentId != node.id) {
            continue;
        }
        const Reach child = ReachOf(level + 1, children.table[i]);
        if (child.usable && child.needs.empty()) {
            return child;
        }
        if (child.usable && !reach.usable) {
            reach = child;
        }
    }
    return reach;
}

}  // namespace

HeaderTable GeneratorHeaders()
{
    HeaderTable table;
    for (int level = 0; level < kGeneratorLevelCount; ++level) {
        const CommandLevel nodes = GeneratorLevel(level);
        for (std::int32_t i = 0; i < nodes.count; ++i) {
            const CommandNode& node = nodes.table[i];
            const Reach reach = ReachOf(level, node);
            if (!reach.usable) {
                continue;  // always refused: offering it would only lead to an error
            }
            HeaderKeyword keyword;
            const std::string keywordText(node.keyword);
            keyword.longForm = UpperAscii(keywordText);
            const bool hasShort = node.shortLength > 0 && static_cast<std::size_t>(node.shortLength) < keywordText.size();
            keyword.shortForm = hasShort ? UpperAscii(std::string(node.keyword, static_cast<std::size_t>(node.shortLength))) : keyword.longForm;
            keyword.level = level;
            keyword.id = node.id;
            keyword.parentId = node.parentId;
            keyword.optional = node.optional != 0;
            // A root keyword without children stands alone: that is a common command (*IDN).
            keyword.common = level == 0 && node.id == -1;
            keyword.needs = reach.needs;
            keyword.powerLevel = TakesPowerLevel(node);
            table.push_back(keyword);
        }
    }
    return table;
}
