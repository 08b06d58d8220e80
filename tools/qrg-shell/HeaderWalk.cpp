#include "tools/qrg-shell/HeaderWalk.h"

#include <algorithm>
#include <cctype>

#include "tools/AsciiCase.h"

std::string Mnemonic(const std::string& component)
{
    std::size_t end = component.size();
    if (end > 0 && component[end - 1] == '?') {
        --end;
    }
    while (end > 0 && std::isdigit(static_cast<unsigned char>(component[end - 1]))) {
        --end;
    }
    return UpperAscii(component.substr(0, end));
}

void CollectVisible(const HeaderTable& table, int level, int parentId, std::vector<const HeaderKeyword*>& out)
{
    for (const HeaderKeyword& keyword : table) {
        if (keyword.level != level || keyword.common || (level > 0 && keyword.parentId != parentId)) {
            continue;
        }
        out.push_back(&keyword);
        if (keyword.optional && keyword.id >= 0) {
            CollectVisible(table, level + 1, keyword.id, out);
        }
    }
}

const HeaderKeyword* FindKeyword(const HeaderTable& table, const std::vector<std::string>& mnemonics, int level,
                                 int parentId)
{
    const HeaderKeyword* found = nullptr;
    for (const std::string& mnemonic : mnemonics) {
        if (found != nullptr) {
            if (found->id < 0) {
                return nullptr;  // more mnemonics than the keyword has levels below it
            }
            level = found->level + 1;
            parentId = found->id;
        }
        std::vector<const HeaderKeyword*> visible;
        CollectVisible(table, level, parentId, visible);
        const auto match = std::find_if(visible.begin(), visible.end(), [&mnemonic](const HeaderKeyword* keyword) {
            return keyword->shortForm == mnemonic || keyword->longForm == mnemonic;
        });
        if (match == visible.end()) {
            return nullptr;
        }
        found = *match;
    }
    return found;
}
