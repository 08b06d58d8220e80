#include "SCPI_core/Normalize.h"

#include <cstring>

#include "SCPI_core/BlockData.h"
#include "SCPI_core/Keyword.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Moves the bytes from the first to the last non-blank one to the front; returns their count.
std::size_t Trim(char* unit, std::size_t length)
{
    std::size_t first = 0;
    while (first < length && IsBlank(unit[first])) {
        ++first;
    }
    if (first == length) {
        return 0;
    }
    std::size_t last = first;
    for (std::size_t pos = first; pos < length; ++pos) {
        const std::size_t next = SkipBlock(unit, pos, length);
        if (next != pos) {
            last = next - 1;  // a block is not blank, whatever its bytes are
            pos = next;
            if (pos >= length) {
                break;
            }
        }
        if (!IsBlank(unit[pos])) {
            last = pos;
        }
    }
    if (last == first) {
        return 0;
    }
    std::memmove(unit, unit + first, last - first + 1);
    return last - first + 1;
}

// Whether the space at unit[read] goes, judged by the bytes already kept before it and the
// byte that follows it.
bool SpaceGoes(const char* unit, std::size_t written, std::size_t read, std::size_t length)
{
    const char before = written >= 1 ? unit[written - 1] : '\0';
    const char twoBefore = written >= 2 ? unit[written - 2] : '\0';
    const char after = read + 1 < length ? unit[read + 1] : '\0';
    const bool letterBefore = IsAsciiLetter(before);
    const bool letterAfter = IsAsciiLetter(after);
    // A unit after a number (10 MHZ), unless the number ends a header mnemonic (OUTP2 ON).
    const bool unitAfterNumber = !letterBefore && !IsAsciiLetter(twoBefore) && letterAfter && before != '?';
    return unitAfterNumber || (before == ',' && !letterAfter) || (letterBefore && after == ',') || after == ' ';
}

}  // namespace

std::size_t NormalizeUnit(char* unit, std::size_t length)
{
    length = Trim(unit, length);
    std::size_t written = 0;
    bool quoted = false;
    std::size_t read = 0;
    while (read < length) {
        const char c = unit[read];
        if (IsQuoteChar(c)) {
            quoted = !quoted;
        } else if (!quoted) {
            const std::size_t next = SkipBlock(unit, read, length);
            if (next != read) {
                // The block goes over unchanged; the byte after it is judged only as a space.
                std::memmove(unit + written, unit + read, next - read);
                written += next - read;
                read = next;
                if (read >= length) {
                    break;
                }
            }
            if (unit[read] == ' ' && SpaceGoes(unit, written, read, length)) {
                ++read;
                continue;
            }
        }
        unit[written++] = unit[read++];
    }
    return written;
}
