#include "SCPI_core/Normalize.h"

#include <cstring>

#include "SCPI_core/BlockData.h"
#include "SCPI_core/Keyword.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The last byte of unit[first, length) that is not blank, a block counting as not blank
// whatever its bytes are; first when there is none after it. Between blocks the last such
// byte is looked for from the back, so a unit without '#' takes a few steps, not a walk.
std::size_t LastNonBlank(const char* unit, std::size_t first, std::size_t length)
{
    std::size_t last = first;
    std::size_t pos = first;
    while (pos < length) {
        const void* hash = std::memchr(unit + pos, '#', length - pos);
        const std::size_t stop =
            hash == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(hash) - unit);
        for (std::size_t back = stop; back > pos; --back) {
            if (!IsBlank(unit[back - 1])) {
                last = back - 1;
                break;
            }
        }
        if (stop >= length) {
            break;
        }
        const std::size_t next = SkipBlock(unit, stop, length);
        if (next == stop) {
            last = stop;  // a '#' that starts no block is an ordinary byte
            pos = stop + 1;
            continue;
        }
        last = next - 1;
        if (next >= length) {
            break;
        }
        if (!IsBlank(unit[next])) {
            last = next;  // the byte after a block is an ordinary one, even a '#'
        }
        pos = next + 1;
    }
    return last;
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
    const std::size_t last = LastNonBlank(unit, first, length);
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
    // Keeps unit[read, next) unchanged; it moves only once something has been removed.
    const auto keepUpTo = [&](std::size_t next) {
        if (written != read) {
            std::memmove(unit + written, unit + read, next - read);
        }
        written += next - read;
        read = next;
    };
    while (read < length) {
        // The space, the quotes and '#' all lie between ' ' and '\''; a run of other bytes is
        // kept as a whole.
        std::size_t run = read;
        while (run < length && static_cast<unsigned char>(unit[run] - ' ') > '\'' - ' ') {
            ++run;
        }
        keepUpTo(run);
        if (read >= length) {
            break;
        }
        if (IsQuoteChar(unit[read])) {
            quoted = !quoted;
        } else if (!quoted) {
            // A block is kept whole; the byte after it is judged only as a space.
            keepUpTo(SkipBlock(unit, read, length));
            if (read >= length) {
                break;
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
