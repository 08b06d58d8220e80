#include "scpi_gen/Handlers/ChoiceAnswer.h"

#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/ResponseFormat.h"
#include "scpi_gen/CommandTree.h"

namespace {

constexpr std::int32_t kSystemError = -310;

const CommandSyntax* SyntaxOf(CommandHandler handler)
{
    for (int level = 0; level < kGeneratorLevelCount; ++level) {
        const CommandLevel nodes = GeneratorLevel(level);
        for (std::int32_t i = 0; i < nodes.count; ++i) {
            if (nodes.table[i].handler == handler)
                return &nodes.table[i].syntax;
        }
    }
    return nullptr;
}

}  // namespace

std::int32_t WriteNodeChoice(CGenericDevice& device, CommandHandler handler, std::int32_t choiceIndex)
{
    const CommandSyntax* syntax = SyntaxOf(handler);
    return syntax == nullptr ? kSystemError : WriteChoice(device, *syntax, choiceIndex, 0);
}
