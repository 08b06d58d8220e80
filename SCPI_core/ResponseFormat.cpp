#include "SCPI_core/ResponseFormat.h"

#include <charconv>
#include <cstring>

#include "SCPI_core/IResponseStream.h"
#include "SCPI_core/Keyword.h"
#include "SCPI_core/NumberText.h"

std::int32_t WriteChoice(IResponseStream& stream, const CommandSyntax& syntax, std::int32_t choiceIndex,
                         std::int32_t specIndex)
{
    if (syntax.specs == nullptr || specIndex < 0 || specIndex >= syntax.specCount) {
        return -310;
    }
    const ParameterSpec& spec = syntax.specs[specIndex];
    const bool hasChoices = spec.kind == SPEC_CHOICE || IsNumberSpec(spec.kind);
    if (!hasChoices || spec.choices == nullptr || choiceIndex < 0 || choiceIndex >= spec.choiceCount ||
        spec.choices[choiceIndex].keyword == nullptr) {
        return -310;
    }
    const ChoiceItem& choice = spec.choices[choiceIndex];
    const std::size_t length = std::strlen(choice.keyword);
    const std::size_t upper = choice.shortLength < 0 ? length : static_cast<std::size_t>(choice.shortLength);
    char chunk[64];
    for (std::size_t done = 0; done < length;) {
        std::size_t n = 0;
        for (; n < sizeof(chunk) && done + n < length; ++n) {
            const char c = choice.keyword[done + n];
            chunk[n] = done + n < upper ? ToUpperAscii(c) : c;
        }
        stream.Write(chunk, n);
        done += n;
    }
    return 0;
}

void WriteUnsigned(IResponseStream& stream, std::uint32_t value)
{
    char digits[10];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    stream.Write(digits, static_cast<std::size_t>(end - digits));
}

void WriteNumber(IResponseStream& stream, double value, NumberKey key)
{
    char text[kNumberTextSize];
    stream.Write(text, FormatNumber(value, text, key));
}
