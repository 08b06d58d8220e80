#include "visa/format/ScanBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "visa/format/BlockElements.h"

namespace {

// Takes the bytes of binary data as they come and stores whole elements while there is room.
class CElementWriter {
public:
    CElementWriter(const Conversion& conversion, ElementRoom& out)
        : m_Out(out), m_nSize(ElementSize(conversion.length)), m_bLittle(conversion.littleEndian)
    {
    }

    std::size_t Size() const { return m_nSize; }

    void Take(const char* bytes, std::size_t count)
    {
        while (count > 0 && m_Out.elements != nullptr && m_Out.stored < m_Out.room) {
            if (m_nPartial > 0 || count < m_nSize) {  // an element split between two pieces
                const std::size_t piece = std::min(count, m_nSize - m_nPartial);
                std::memcpy(m_Partial + m_nPartial, bytes, piece);
                m_nPartial += piece;
                bytes += piece;
                count -= piece;
                if (m_nPartial == m_nSize) {
                    Decode(m_Partial, 1);
                    m_nPartial = 0;
                }
                continue;
            }
            const std::size_t whole = std::min(count / m_nSize, m_Out.room - m_Out.stored);
            Decode(bytes, whole);
            bytes += whole * m_nSize;
            count -= whole * m_nSize;
        }
    }

private:
    void Decode(const char* bytes, std::size_t count)
    {
        DecodeElements(bytes, count, m_nSize, m_bLittle, static_cast<char*>(m_Out.elements) + m_Out.stored * m_nSize);
        m_Out.stored += count;
    }

    ElementRoom& m_Out;
    std::size_t m_nSize;
    bool m_bLittle;
    char m_Partial[8] = {};
    std::size_t m_nPartial = 0;
};

// Passes up to count bytes (all up to the end of the message when unbounded) to the writer;
// the number passed.
std::uint64_t Pass(CScanCursor& cursor, CElementWriter& writer, std::uint64_t count, bool bounded)
{
    std::uint64_t passed = 0;
    while (!bounded || passed < count) {
        const std::size_t wanted = bounded ? static_cast<std::size_t>(std::min<std::uint64_t>(count - passed, 1u << 16))
                                           : std::numeric_limits<std::size_t>::max();
        const std::size_t ready = cursor.Ready(wanted);
        if (ready == 0)
            break;
        writer.Take(cursor.Data(), ready);
        cursor.Advance(ready);
        passed += ready;
    }
    return passed;
}

bool Indefinite(CScanCursor& cursor, CElementWriter& writer)
{
    // The line feed that ends the message is not data: hold back each piece's last byte until
    // the next piece shows it was not the last.
    cursor.Advance(2);
    char held = 0;
    bool holding = false;
    for (;;) {
        const std::size_t ready = cursor.Ready(std::numeric_limits<std::size_t>::max());
        if (ready == 0)
            break;
        if (holding)
            writer.Take(&held, 1);
        writer.Take(cursor.Data(), ready - 1);
        held = cursor.Data()[ready - 1];
        holding = true;
        cursor.Advance(ready);
    }
    if (holding && held != '\n')
        writer.Take(&held, 1);
    return cursor.Failure() == kFormatSuccess;
}

}  // namespace

bool ScanBlock(CScanCursor& cursor, const Conversion& conversion, ElementRoom& out)
{
    if (cursor.Peek(0) != '#')
        return false;
    const int digits = cursor.Peek(1) - '0';
    if (digits < 0 || digits > 9)
        return false;
    CElementWriter writer(conversion, out);
    if (digits == 0)
        return Indefinite(cursor, writer);
    std::uint64_t length = 0;
    for (int i = 0; i < digits; ++i) {
        const int c = cursor.Peek(2 + static_cast<std::size_t>(i));
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + static_cast<std::uint64_t>(c - '0');
    }
    cursor.Advance(2 + static_cast<std::size_t>(digits));
    if (Pass(cursor, writer, length, true) == length)
        return true;
    cursor.Fail(kFormatIoError);  // the block declared more than the message held
    return false;
}

bool ScanRaw(CScanCursor& cursor, const Conversion& conversion, ElementRoom& out, bool bounded)
{
    CElementWriter writer(conversion, out);
    const std::uint64_t wanted = static_cast<std::uint64_t>(out.room) * writer.Size();
    return Pass(cursor, writer, wanted, bounded) > 0 || (bounded && wanted == 0);
}
