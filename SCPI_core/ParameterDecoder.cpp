#include "SCPI_core/ParameterDecoder.h"

#include <algorithm>

#include "SCPI_core/Keyword.h"
#include "SCPI_core/NumberText.h"

namespace {

// A unit suffix is read into 11 characters; one of 12 can match no unit, a longer one
// makes the whole token unreadable as a number.
constexpr std::size_t kMaxUnitText = 11;

enum class Outcome { Next, GoOn, Stop };  // Next: decoded; GoOn: error, keep decoding

struct Token {
    const char* text;
    std::size_t length;
};

Outcome Fail(ParsedCommand& command, std::int32_t code, Outcome outcome)
{
    command.error = code;
    return outcome;
}

void Push(ParsedCommand& command, std::int32_t kind, double value, std::int32_t unitIndex = -1)
{
    command.params.emplace_back();
    ParamValue& param = command.params.back();
    param.kind = kind;
    param.value = value;
    param.unitIndex = unitIndex;
}

// '#', a digit d from 1 to 9, then d length digits (the count is 0 when they are not all
// there as digits) and the data. Only the bytes inside the token are handed on.
void PushBlock(ParsedCommand& command, const Token& token)
{
    const std::size_t digits = static_cast<std::size_t>(token.text[1] - '0');
    std::size_t declared = 0;
    if (token.length >= 2 + digits) {
        for (std::size_t i = 0; i < digits; ++i) {
            const char c = token.text[2 + i];
            if (c < '0' || c > '9') {
                declared = 0;
                break;
            }
            declared = declared * 10 + static_cast<std::size_t>(c - '0');
        }
    }
    const std::size_t dataStart = std::min(2 + digits, token.length);
    Push(command, VAL_BLOCK, static_cast<double>(declared));
    command.params.back().data = token.text + dataStart;
    command.params.back().dataLength = std::min(declared, token.length - dataStart);
}

// The index of the choice the whole token names, or -1. With several, the last one counts.
std::int32_t FindSpecialKeyword(const ParameterSpec& spec, const Token& token)
{
    std::int32_t found = -1;
    for (std::int32_t i = 0; spec.choices != nullptr && i < spec.choiceCount; ++i) {
        if (MatchesKeyword(token.text, token.length, spec.choices[i].keyword, spec.choices[i].shortLength)) {
            found = i;
        }
    }
    return found;
}

// Whether the table's suffix is exactly text[0, length). Compared byte by byte, so that the
// entries of a list's unit table that begin with another letter cost one comparison each.
bool IsSuffix(const char* suffix, const char* text, std::size_t length)
{
    if (suffix == nullptr) {
        return false;
    }
    std::size_t equal = 0;
    while (equal < length && suffix[equal] != '\0' && suffix[equal] == text[equal]) {
        ++equal;
    }
    return equal == length && suffix[equal] == '\0';
}

std::int32_t FindUnit(const ParameterSpec& spec, const char* text, std::size_t length)
{
    char lower[kMaxUnitText];
    for (std::size_t i = 0; i < length; ++i) {
        lower[i] = ToLowerAscii(text[i]);
    }
    for (std::int32_t i = 0; i < spec.unitCount; ++i) {
        if (IsSuffix(spec.units[i].suffix, lower, length)) {
            return i;
        }
    }
    return -1;
}

Outcome DecodeNumberOrBlock(const ParameterSpec& spec, const Token& token, ParsedCommand& command)
{
    if (token.length >= 2 && token.text[0] == '#' && token.text[1] >= '1' && token.text[1] <= '9') {
        if (spec.kind != SPEC_LIST && spec.kind != SPEC_BLOCK) {
            return Fail(command, -168, Outcome::GoOn);
        }
        PushBlock(command, token);
        return Outcome::Next;
    }
    if (spec.kind == SPEC_BLOCK) {
        return Fail(command, -161, Outcome::GoOn);
    }
    const char* end = token.text + token.length;
    double number = 0.0;
    const char* suffix = ParseNumber(token.text, end, number);
    if (suffix == token.text) {
        const std::int32_t choice = FindSpecialKeyword(spec, token);
        if (choice < 0) {
            return Fail(command, -224, Outcome::Stop);
        }
        if ((spec.flags & SPEC_KEYWORDS) == 0) {
            return Fail(command, -224, Outcome::GoOn);
        }
        Push(command, VAL_CHOICE, choice);
        return Outcome::Next;
    }
    const std::size_t suffixLength = static_cast<std::size_t>(end - suffix);
    if (suffixLength == 0) {
        Push(command, VAL_NUMBER, number);
        return Outcome::Next;
    }
    if (suffixLength > kMaxUnitText + 1) {
        return Fail(command, -224, Outcome::Stop);
    }
    if (spec.units == nullptr || spec.unitCount <= 0) {
        return Fail(command, -138, Outcome::Stop);
    }
    const std::int32_t unit = suffixLength <= kMaxUnitText ? FindUnit(spec, suffix, suffixLength) : -1;
    if (unit < 0) {
        return Fail(command, -131, Outcome::Stop);
    }
    Push(command, VAL_NUMBER, number * spec.units[unit].multiplier, unit);
    command.params.back().unitKind = spec.units[unit].kind;
    return Outcome::Next;
}

// The token's bytes; an opening quote is dropped together with the last byte, taken to be
// the closing quote.
void PushString(ParsedCommand& command, const Token& token)
{
    Push(command, VAL_STRING, -1.0);
    if (token.length > 0 && (token.text[0] == '"' || token.text[0] == '\'')) {
        command.params.back().text.assign(token.text + 1, token.length >= 2 ? token.length - 2 : 0);
    } else {
        command.params.back().text.assign(token.text, token.length);
    }
}

Outcome DecodeChoice(const ParameterSpec& spec, const Token& token, ParsedCommand& command)
{
    for (std::int32_t i = 0; spec.choices != nullptr && i < spec.choiceCount; ++i) {
        if (MatchesKeyword(token.text, token.length, spec.choices[i].keyword, spec.choices[i].shortLength)) {
            Push(command, VAL_CHOICE, i);
            return Outcome::Next;
        }
    }
    return Fail(command, -224, Outcome::Stop);
}

Outcome DecodeOne(const ParameterSpec& spec, const Token& token, ParsedCommand& command)
{
    if (IsNumberSpec(spec.kind) || spec.kind == SPEC_LIST || spec.kind == SPEC_BLOCK) {
        return DecodeNumberOrBlock(spec, token, command);
    }
    if (spec.kind == SPEC_STRING) {
        PushString(command, token);
        return Outcome::Next;
    }
    return DecodeChoice(spec, token, command);
}

}  // namespace

void DecodeParameters(const CommandSyntax& syntax, ParsedCommand& command)
{
    const std::int32_t specCount = syntax.specs != nullptr ? std::max(syntax.specCount, 0) : 0;
    const std::int32_t paramCount = command.ParamCount();
    if (paramCount > 0 && specCount == 0) {
        command.error = -108;
        return;
    }
    std::int32_t specIndex = 0;
    for (std::int32_t i = 0; i < paramCount; ++i) {
        if (specIndex >= specCount) {
            command.error = -108;
            return;
        }
        const ParameterSpec& spec = syntax.specs[specIndex];
        const HeaderToken& header = command.tokens[static_cast<std::size_t>(command.mnemonicCount + i)];
        const Token token{command.text.data() + header.start, header.length};
        if (DecodeOne(spec, token, command) == Outcome::Stop) {
            return;
        }
        if (spec.kind != SPEC_LIST) {
            ++specIndex;  // a list takes every remaining token
        }
    }
    if (specIndex < specCount && !command.isQuery) {
        const ParameterSpec& next = syntax.specs[specIndex];
        if (next.kind != SPEC_LIST && next.kind != SPEC_STRING && (next.flags & SPEC_OPTIONAL) == 0) {
            command.error = -109;
        }
    }
}
