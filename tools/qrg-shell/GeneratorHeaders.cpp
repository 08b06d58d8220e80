// The only place the shell reads the generator's command tree.
#include <cctype>

#include "scpi_gen/CommandTree.h"
#include "tools/qrg-shell/HeaderTable.h"

namespace {

std::string Upper(const char* text, std::size_t length)
{
    std::string out(text, length);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

HeaderTable GeneratorHeaders()
{
    HeaderTable table;
    for (int level = 0; level < kGeneratorLevelCount; ++level) {
        const CommandLevel nodes = GeneratorLevel(level);
        for (std::int32_t i = 0; i < nodes.count; ++i) {
            const CommandNode& node = nodes.table[i];
            if (IsStandardFormOnly(node.syntax.access)) {
                continue;  // the shell's sessions give the instrument's answer forms
            }
            HeaderKeyword keyword;
            const std::string keywordText(node.keyword);
            keyword.longForm = Upper(keywordText.c_str(), keywordText.size());
            const bool hasShort = node.shortLength > 0 && static_cast<std::size_t>(node.shortLength) < keywordText.size();
            keyword.shortForm = hasShort ? Upper(node.keyword, static_cast<std::size_t>(node.shortLength)) : keyword.longForm;
            keyword.level = level;
            keyword.id = node.id;
            keyword.parentId = node.parentId;
            keyword.optional = node.optional != 0;
            // A root keyword without children stands alone: that is a common command (*IDN).
            keyword.common = level == 0 && node.id == -1;
            table.push_back(keyword);
        }
    }
    return table;
}
