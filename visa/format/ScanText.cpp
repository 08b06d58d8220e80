#include "visa/format/ScanText.h"

#include <cstring>

bool IsScanSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t ScanText(CScanCursor& cursor, const Conversion& conversion, std::size_t limit, char* text)
{
    const char code = conversion.code;
    std::size_t count = 0;
    bool done = false;
    while (!done && count < limit) {
        const std::size_t ready = cursor.Ready(limit - count);
        if (ready == 0)
            break;
        const char* const data = cursor.Data();
        std::size_t taken = 0;
        while (taken < ready) {
            const auto c = static_cast<unsigned char>(data[taken]);
            if ((code == 's' && IsScanSpace(c)) || (code == '[' && !conversion.set.test(c))) {
                done = true;
                break;
            }
            ++taken;
            if (code == 'T' && c == '\n') {
                done = true;
                break;
            }
        }
        if (text != nullptr)
            std::memcpy(text + count, data, taken);
        cursor.Advance(taken);
        count += taken;
    }
    return count;
}
