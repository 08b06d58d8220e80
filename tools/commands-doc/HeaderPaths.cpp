/*
 * Turns the per-level node tables into the commands a reader sees. CollectCommands visits every
 * node with a handler, skipping one whose optional child carries the same handler, and climbs
 * parentId links level by level to get the path from the root. Written renders that path in long
 * form with brackets, and ShortHeader renders the shortest form to send. Paths to one handler
 * merge into one TreeCommand that keeps the shortest short header, and the result is sorted by
 * that header.
 */
#include "tools/commands-doc/HeaderPaths.h"

#include <algorithm>
#include <cstring>

#include "tools/AsciiCase.h"

namespace {

// A node with the index of its level table; the level is needed to find the parent in the table
// above and to tell common commands (level 0, negative id) apart.
struct Place {
    int level;
    const CommandNode* node;
};

// The node of the level above that a node hangs from, or nullptr at the root.
const CommandNode* ParentOf(const std::vector<CommandLevel>& levels, int level, const CommandNode& node)
{
    if (level == 0) {
        return nullptr;
    }
    // Parents are looked up by id only in the level directly above; when none matches, the node is
    // taken as a root and the chain stops there.
    const CommandLevel above = levels[static_cast<std::size_t>(level - 1)];
    for (std::int32_t i = 0; i < above.count; ++i) {
        if (above.table[i].id == node.parentId) {
            return &above.table[i];
        }
    }
    return nullptr;
}

// The nodes from the root down to the node.
std::vector<Place> Chain(const std::vector<CommandLevel>& levels, Place place)
{
    std::vector<Place> chain;
    for (;;) {
        chain.push_back(place);
        const CommandNode* parent = ParentOf(levels, place.level, *place.node);
        if (parent == nullptr) {
            break;
        }
        place = {place.level - 1, parent};
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// A node whose handler an optional child shares is written through that child ("POWer" is
// "POWer[:LEVel]"), so it needs no header of its own.
bool ReachedThroughOptionalChild(const std::vector<CommandLevel>& levels, Place place)
{
    if (place.node->id < 0 || static_cast<std::size_t>(place.level + 1) >= levels.size()) {
        return false;
    }
    const CommandLevel below = levels[static_cast<std::size_t>(place.level + 1)];
    for (std::int32_t i = 0; i < below.count; ++i) {
        const CommandNode& child = below.table[i];
        if (child.parentId == place.node->id && child.optional != 0 && child.handler == place.node->handler) {
            return true;
        }
    }
    return false;
}

std::string Written(const std::vector<Place>& chain)
{
    std::string header;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const CommandNode& node = *chain[i].node;
        const bool common = chain[i].level == 0 && node.id < 0;
        const std::string keyword = (common ? "*" : "") + MixedCaseKeyword(node.keyword, node.shortLength);
        const std::string part = (i == 0 ? "" : ":") + keyword;
        // An optional component is bracketed with its colon: the chain SOURce (optional),
        // FREQuency, CW (optional) gives "[SOURce]:FREQuency[:CW]".
        header += node.optional != 0 ? "[" + part + "]" : part;
    }
    return header;
}

// The short header that reaches the node's handler first: optional keywords left out, and the
// deepest node given up for its parent while that is optional and the parent has the handler.
std::string ShortHeader(const std::vector<Place>& chain)
{
    // Trace for that chain, with short lengths 4, 4 and 2 and CW sharing FREQuency's handler: last
    // backs up from CW to FREQuency, and SOURce is optional and not last, so it is skipped, giving
    // "FREQ". An optional node that stays last is still written.
    std::size_t last = chain.size() - 1;
    while (last > 0 && chain[last].node->optional != 0 && chain[last - 1].node->handler == chain[last].node->handler) {
        --last;
    }
    std::string header;
    for (std::size_t i = 0; i <= last; ++i) {
        const CommandNode& node = *chain[i].node;
        if (node.optional != 0 && i != last) {
            continue;
        }
        const bool common = chain[i].level == 0 && node.id < 0;
        const std::size_t length = node.shortLength > 0 ? static_cast<std::size_t>(node.shortLength) : std::strlen(node.keyword);
        // The first part written gets no colon, since a skipped optional root leaves the header
        // empty.
        header += (header.empty() ? (common ? "*" : "") : ":") + UpperAscii(std::string(node.keyword, length));
    }
    return header;
}

}  // namespace

std::string MixedCaseKeyword(const char* keyword, std::int32_t shortLength)
{
    std::string text(keyword);
    // A shortLength of zero or less upper-cases the whole keyword; otherwise only the first
    // shortLength characters are upper-cased, so "frequency" with 4 becomes "FREQuency".
    const std::size_t upper = shortLength > 0 ? std::min(text.size(), static_cast<std::size_t>(shortLength)) : text.size();
    for (std::size_t i = 0; i < upper; ++i) {
        text[i] = ToUpperAscii(text[i]);
    }
    return text;
}

std::vector<TreeCommand> CollectCommands(const std::vector<CommandLevel>& levels)
{
    std::vector<TreeCommand> commands;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        for (std::int32_t i = 0; i < levels[level].count; ++i) {
            const Place place{static_cast<int>(level), &levels[level].table[i]};
            // Nodes without a handler are only path components, and a node reached through an
            // optional child is written through that child instead.
            if (place.node->handler == nullptr || ReachedThroughOptionalChild(levels, place)) {
                continue;
            }
            const std::vector<Place> chain = Chain(levels, place);
            auto found = std::find_if(commands.begin(), commands.end(),
                                      [&](const TreeCommand& command) { return command.handler == place.node->handler; });
            if (found == commands.end()) {
                // For a handler seen more than once, the node found first in level order is the
                // one kept.
                commands.push_back({place.node->handler, {}, ShortHeader(chain), place.node});
                found = commands.end() - 1;
            }
            found->headers.push_back(Written(chain));
            const std::string shortHeader = ShortHeader(chain);
            if (shortHeader.size() < found->shortHeader.size()) {
                found->shortHeader = shortHeader;
            }
        }
    }
    std::sort(commands.begin(), commands.end(),
              [](const TreeCommand& a, const TreeCommand& b) { return a.shortHeader < b.shortHeader; });
    return commands;
}
