#include "SCPI_core/Parser.h"

#include <algorithm>
#include <cstring>

#include "SCPI_core/BlockData.h"
#include "SCPI_core/CommandTree.h"
#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/Keyword.h"
#include "SCPI_core/NumberText.h"
#include "SCPI_core/ParameterDecoder.h"
#include "SCPI_core/Tokenizer.h"

namespace {

constexpr std::size_t kMaxSuffixText = 19;  // characters; a longer suffix is out of range

void ResetCommand(ParsedCommand& command)
{
    command.mnemonicCount = 0;
    command.firstChar = '\0';
    command.tokens.clear();
    command.isQuery = false;
    command.error = 0;
    command.params.clear();
    command.errorInfo = ErrorInfo{};
    command.levelTokens.assign(LevelRegistry::kMaxLevels, -1);
}

// The first query mark outside block data, or npos. memchr finds it when no '#' stands
// before it, as in nearly every unit; only then is the walk over blocks needed.
std::size_t FindQueryMark(const std::string& text)
{
    const char* data = text.data();
    const void* found = std::memchr(data, '?', text.size());
    if (found == nullptr) {
        return std::string::npos;
    }
    const std::size_t first = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    if (std::memchr(data, '#', first) == nullptr) {
        return first;
    }
    std::size_t mark = std::string::npos;
    WalkBytes(data, 0, text.size(), [&](std::size_t pos) {
        if (data[pos] != '?') {
            return true;
        }
        mark = pos;
        return false;
    });
    return mark;
}

// Splits a header mnemonic into its letters and its numeric suffix; false when the suffix
// text is too long to be a suffix at all.
bool SplitMnemonic(const char* text, HeaderToken& token)
{
    const char* begin = text + token.start;
    std::size_t letters = 0;
    while (letters < token.length && IsAsciiLetter(begin[letters])) {
        ++letters;
    }
    if (letters == 0) {
        token.suffix = -1;
        return true;
    }
    if (token.length - letters > kMaxSuffixText) {
        return false;
    }
    token.suffix = ParseInteger(begin + letters, begin + token.length);
    token.length = letters;
    return true;
}

}  // namespace

void ParseUnit(ParsedCommand& command)
{
    ResetCommand(command);
    const std::size_t queryMark = FindQueryMark(command.text);
    command.isQuery = queryMark != std::string::npos;
    if (command.isQuery) {
        command.text.erase(queryMark, 1);
    }
    if (command.text.empty()) {
        command.error = -113;
        return;
    }
    command.firstChar = command.text[0];
    const std::size_t begin = (command.firstChar == '*' || command.firstChar == ':') ? 1 : 0;
    command.mnemonicCount = static_cast<std::int32_t>(Tokenize(begin, command.text.size(), command) + 1);
    if (command.error != 0) {
        return;
    }
    // Fewer tokens than mnemonics (none at all, for one) cannot name a node.
    if (command.TokenCount() < command.mnemonicCount || (command.firstChar == '*' && command.mnemonicCount > 1)) {
        command.error = -113;
        return;
    }
    HeaderToken& lastMnemonic = command.tokens[static_cast<std::size_t>(command.mnemonicCount - 1)];
    const std::size_t headerEnd = lastMnemonic.start + lastMnemonic.length;
    for (std::int32_t i = 0; i < command.mnemonicCount; ++i) {
        if (!SplitMnemonic(command.text.data(), command.tokens[static_cast<std::size_t>(i)])) {
            command.error = -114;
            return;
        }
    }
    // A query mark beyond the last mnemonic (suffix included) stood among the parameters.
    if (command.ParamCount() > 0 && command.isQuery && queryMark > headerEnd) {
        command.error = -113;
    }
}

namespace {

double SuffixAtLevel(const ParsedCommand& command, std::int32_t level)
{
    const std::int32_t token = command.levelTokens[static_cast<std::size_t>(level)];
    const std::int32_t suffix = token >= 0 ? command.tokens[static_cast<std::size_t>(token)].suffix : 0;
    // An omitted suffix at the root stands for 1, the default instance.
    return (suffix == 0 && level == 0) ? 1.0 : static_cast<double>(suffix);
}

const CommandNode* FindNodeById(const CommandLevel& level, std::int32_t id)
{
    for (std::int32_t i = 0; i < level.count; ++i) {
        if (level.table[i].id == id) {
            return &level.table[i];
        }
    }
    return nullptr;
}

// Adds a VAL_SUFFIX parameter, root first, for each node on the path to the matched node
// whose suffix is meant for the handler. The suffix is the one written on the mnemonic that
// matched that node in this unit.
void AddSuffixParams(ParsedCommand& command, std::int32_t level, const CommandNode& node)
{
    const LevelRegistry& registry = LevelRegistry::Global();
    const std::size_t first = command.params.size();
    const CommandNode* current = &node;
    for (std::int32_t at = level; at >= 0; --at) {
        if (at < level) {
            const CommandNode* parent = FindNodeById(registry.Level(at), current->parentId);
            if (parent == nullptr) {
                continue;  // no such parent: look for the same id one level up
            }
            current = parent;
        }
        if (current->suffixMode != 1) {
            ParamValue suffix;
            suffix.kind = VAL_SUFFIX;
            suffix.value = SuffixAtLevel(command, at);
            command.params.push_back(suffix);
        }
    }
    std::reverse(command.params.begin() + static_cast<std::ptrdiff_t>(first), command.params.end());
}

// The last mnemonic matched node: check the form, decode, call the handler.
bool RunNode(ParsedCommand& command, std::int32_t level, const CommandNode& node, CGenericDevice& device)
{
    const std::int32_t form = command.isQuery ? ACCESS_QUERY : ACCESS_SET;
    const std::int32_t standardForm = command.isQuery ? ACCESS_QUERY_STANDARD : ACCESS_SET_STANDARD;
    const bool exists = (node.syntax.access & form) != 0 ||
                        ((node.syntax.access & standardForm) != 0 && device.AnswersStandard());
    if (node.handler == nullptr || !exists) {
        command.error = -113;
        return false;
    }
    command.params.clear();  // left over from an earlier node that failed to decode
    AddSuffixParams(command, level, node);
    DecodeParameters(node.syntax, command);
    if (command.error != 0) {
        return false;
    }
    command.error = node.handler(command.params, command.isQuery, device, command.errorInfo);
    return true;
}

// Tries the children of the node with this id on the next level, in table order.
bool Descend(ParsedCommand& command, std::int32_t& level, std::int32_t& nodeIndex, std::int32_t id,
             std::int32_t tokenIndex, CGenericDevice& device)
{
    const std::int32_t childLevel = level + 1;
    const CommandLevel children = LevelRegistry::Global().Level(childLevel);
    for (std::int32_t i = 0; i < children.count; ++i) {
        if (children.table[i].parentId != id) {
            continue;
        }
        std::int32_t matchedLevel = childLevel;
        std::int32_t matchedNode = i;
        if (MatchNode(command, matchedLevel, matchedNode, tokenIndex, device)) {
            level = matchedLevel;
            nodeIndex = matchedNode;
            return true;
        }
    }
    return false;
}

}  // namespace

bool MatchNode(ParsedCommand& command, std::int32_t& level, std::int32_t& nodeIndex, std::int32_t tokenIndex,
               CGenericDevice& device)
{
    const LevelRegistry& registry = LevelRegistry::Global();
    const CommandLevel table = registry.Level(level);
    if (nodeIndex < 0 || nodeIndex >= table.count || tokenIndex < 0 || tokenIndex >= command.mnemonicCount) {
        return false;
    }
    const CommandNode& node = table.table[nodeIndex];
    const HeaderToken& token = command.tokens[static_cast<std::size_t>(tokenIndex)];
    if (MatchesKeyword(command.text.data() + token.start, token.length, node.keyword, node.shortLength)) {
        command.levelTokens[static_cast<std::size_t>(level)] = tokenIndex;
        if (tokenIndex == command.mnemonicCount - 1) {
            return RunNode(command, level, node, device);
        }
        return Descend(command, level, nodeIndex, node.id, tokenIndex + 1, device);
    }
    if (node.optional != 0 && level < registry.Count() - 1) {
        command.levelTokens[static_cast<std::size_t>(level)] = -1;  // taken as left out
        return Descend(command, level, nodeIndex, node.id, tokenIndex, device);
    }
    return false;
}
