#include "SCPI_core/Tokenizer.h"

#include <cstring>

#include "SCPI_core/BlockData.h"

namespace {

constexpr char kSeparators[3] = {':', ' ', ','};  // in the order they are searched for; the
                                                  // index below uses the same order
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The last position of each separator outside blocks, by the parity of the quotes before it.
// Whether a separator lies outside quotes as seen from a token's start depends only on that
// parity and the parity at the token's start, so one walk answers "is there one further
// on?" for every token, and only the token itself is ever scanned again.
struct SeparatorIndex {
    std::size_t last[3][2] = {{kNone, kNone}, {kNone, kNone}, {kNone, kNone}};
    bool endParity = false;
    std::size_t evenColons = 0;  // colons outside quotes as seen from begin
    // Neither quotes nor '#': then every separator counts, and memchr finds them faster than
    // the walk, both for the index and for each token's end.
    bool plain = false;

    SeparatorIndex(const char* text, std::size_t begin, std::size_t end)
        : plain(IsPlainText(text + begin, end - begin))
    {
        if (plain) {
            for (std::size_t separator = 0; separator < 3; ++separator) {
                for (std::size_t pos = Find(text, begin, end, kSeparators[separator]); pos < end;
                     pos = Find(text, pos + 1, end, kSeparators[separator])) {
                    last[separator][0] = pos;
                    evenColons += separator == 0 ? 1 : 0;
                }
            }
            return;
        }
        bool parity = false;
        WalkBytes(text, begin, end, [&](std::size_t pos) {
            switch (text[pos]) {
            case '"':
            case '\'':
                parity = !parity;
                break;
            case ':':
                last[0][parity ? 1 : 0] = pos;
                evenColons += parity ? 0 : 1;
                break;
            case ' ':
                last[1][parity ? 1 : 0] = pos;
                break;
            case ',':
                last[2][parity ? 1 : 0] = pos;
                break;
            default:
                break;
            }
            return true;
        });
        endParity = parity;
    }

    // The first c in text[from, end), or end.
    static std::size_t Find(const char* text, std::size_t from, std::size_t end, char c)
    {
        const void* found = from < end ? std::memchr(text + from, c, end - from) : nullptr;
        return found == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(found) - text);
    }

    bool Exists(std::size_t separator, bool parity, std::size_t from) const
    {
        const std::size_t pos = last[separator][parity ? 1 : 0];
        return pos != kNone && pos >= from;
    }
};

}  // namespace

std::size_t Tokenize(std::size_t begin, std::size_t end, ParsedCommand& command)
{
    command.tokens.clear();
    if (begin >= end) {
        return 0;
    }
    const char* text = command.text.data();
    const SeparatorIndex index(text, begin, end);
    const std::size_t colons = index.evenColons;
    std::size_t start = begin;
    bool startParity = false;  // parity of the quotes between begin and start
    for (;;) {
        // The colon and comma searches count quotes from the start; the space search
        // inherits the state in which the failed colon search ended.
        std::size_t separator = 0;
        bool wanted = startParity;
        if (!index.Exists(0, startParity, start)) {
            separator = 1;
            wanted = index.endParity;
            if (!index.Exists(1, index.endParity, start)) {
                separator = 2;
                wanted = startParity;
                if (!index.Exists(2, startParity, start)) {
                    separator = kNone;
                }
            }
        }
        std::size_t tokenEnd = end;
        bool parity = startParity;
        if (separator != kNone && index.plain) {
            tokenEnd = SeparatorIndex::Find(text, start, end, kSeparators[separator]);
        } else if (separator != kNone) {
            WalkBytes(text, start, end, [&](std::size_t pos) {
                if (IsQuoteChar(text[pos])) {
                    parity = !parity;
                } else if (text[pos] == kSeparators[separator] && parity == wanted) {
                    tokenEnd = pos;
                    return false;
                }
                return true;
            });
        }
        if (tokenEnd == start) {
            command.error = -113;
            return colons;
        }
        command.tokens.push_back(HeaderToken{start, tokenEnd - start, 0});
        if (tokenEnd >= end) {
            return colons;
        }
        start = tokenEnd + 1;
        startParity = parity;
    }
}
