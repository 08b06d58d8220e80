#pragma once
// IEEE 488.2 definite-length block data: '#', a digit d from 1 to 9, d decimal digits giving
// the byte count, then the bytes. Every walk of the engine steps over such a block as a
// whole, so that separators, quotes and query marks inside binary data mean nothing.
#include <cstddef>

// The total length of the block that starts at text[pos] (2 + d + byte count), or 0 when no
// block starts there. Only bytes before end are read; the length may reach beyond end.
std::size_t BlockLengthAt(const char* text, std::size_t pos, std::size_t end);

// The position a walk looks at next when it stands on pos: past a block that starts there
// (at most end), otherwise pos itself.
inline std::size_t SkipBlock(const char* text, std::size_t pos, std::size_t end)
{
    if (text[pos] != '#') {
        return pos;
    }
    const std::size_t length = BlockLengthAt(text, pos, end);
    return length == 0 ? pos : (length >= end - pos ? end : pos + length);
}

// Visits the bytes a walk over text[begin, end) looks at: a block that starts at a position
// is stepped over whole and the byte after it is looked at as an ordinary byte. The walk
// ends at end or as soon as visit(position) returns false.
template <typename Visit>
void WalkBytes(const char* text, std::size_t begin, std::size_t end, Visit visit)
{
    for (std::size_t pos = begin; pos < end; ++pos) {
        if (text[pos] == '#') {
            pos = SkipBlock(text, pos, end);
            if (pos >= end) {
                return;
            }
        }
        if (!visit(pos)) {
            return;
        }
    }
}

inline bool IsQuoteChar(char c)
{
    return c == '"' || c == '\'';
}

// Whether text[0, length) holds no quote and no '#'. A walk over such text visits every byte
// and finds nothing quoted, so memchr, which looks at many bytes a step, answers as it would.
bool IsPlainText(const char* text, std::size_t length);
