#include "scpi_gen/ChoiceAnswer.h"

#include "SCPI_core/ResponseFormat.h"
#include "scpi_gen/CommandTree.h"

namespace {

constexpr std::int32_t kSystemError = -310;

const CommandSyntax* SyntaxOf(CommandHandler handler)
{
    for (int index = 0; index < kGeneratorLevelCount; ++index) {
        const CommandLevel level = GeneratorLevel(index);
        for (std::int32_t row = 0; row < level.count; ++row) {
            const CommandNode& node = level.table[row];
            if (node.handler == handler && node.syntax.specCount > 0)
                return &node.syntax;
        }
    }
    return nullptr;
}

}  // namespace

std::int32_t WriteOwnChoice(IResponseStream& stream, CommandHandler handler, std::int32_t index)
{
    const CommandSyntax* syntax = SyntaxOf(handler);
    return syntax != nullptr ? WriteChoice(stream, *syntax, index, 0) : kSystemError;
}
