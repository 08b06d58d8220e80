#include "visa/format/FormatReader.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "visa/format/FormatParser.h"
#include "visa/format/ScanBlock.h"
#include "visa/format/ScanCursor.h"
#include "visa/format/ScanNumber.h"
#include "visa/format/ScanStore.h"
#include "visa/format/ScanText.h"

namespace {

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

class CScanner {
public:
    CScanner(CScanBuffer& input, IFormatArguments& args) : m_Cursor(input), m_Args(args) {}

    // Carries out one directive; false when the scan goes no further.
    bool Step(const ParsedFormat& parsed, const Directive& directive)
    {
        if (directive.kind == DirectiveKind::kSpace) {
            SkipSpace();
            return true;
        }
        if (directive.kind == DirectiveKind::kText) {
            for (std::size_t i = 0; i < directive.textLength; ++i) {
                if (m_Cursor.Peek() != static_cast<unsigned char>(parsed.text[directive.textBegin + i]))
                    return false;
                m_Cursor.Advance(1);
            }
            return true;
        }
        return Convert(directive.conversion);
    }

    FormatStatus Failure() const { return m_Cursor.Failure(); }
    int Assigned() const { return m_nAssigned; }

private:
    void SkipSpace()
    {
        while (IsScanSpace(m_Cursor.Peek()))
            m_Cursor.Advance(1);
    }

    // The int a '#' argument points to: the room on entry.
    bool ReadRoom(void* pointer, std::size_t& room)
    {
        if (pointer == nullptr) {
            m_Cursor.Fail(kFormatBadBuffer);
            return false;
        }
        std::int32_t value = 0;
        std::memcpy(&value, pointer, sizeof value);
        if (value < 0) {
            m_Cursor.Fail(kFormatInvalid);
            return false;
        }
        room = static_cast<std::size_t>(value);
        return true;
    }

    static void WriteCount(void* pointer, std::size_t count)
    {
        if (pointer != nullptr) {
            const auto value = static_cast<std::int32_t>(count);  // never more than the room it came in
            std::memcpy(pointer, &value, sizeof value);
        }
    }

    bool Convert(const Conversion& c)
    {
        void* const widthPointer = c.width.source == AmountSource::kPointer ? m_Args.Pointer() : nullptr;
        void* const countPointer = c.count.source == AmountSource::kPointer ? m_Args.Pointer() : nullptr;
        std::size_t room = kUnlimited;
        if (c.width.source == AmountSource::kFixed)
            room = static_cast<std::size_t>(c.width.value);
        if (c.count.source == AmountSource::kFixed)
            room = static_cast<std::size_t>(c.count.value);
        if ((c.width.source == AmountSource::kPointer && !ReadRoom(widthPointer, room)) ||
            (c.count.source == AmountSource::kPointer && !ReadRoom(countPointer, room)))
            return false;
        void* destination = nullptr;
        if (!c.suppress && c.code != '%') {
            destination = m_Args.Pointer();
            if (destination == nullptr) {
                m_Cursor.Fail(kFormatBadBuffer);
                return false;
            }
        }
        switch (c.code) {
        case '%':
            SkipSpace();
            if (m_Cursor.Peek() != '%')
                return false;
            m_Cursor.Advance(1);
            return true;
        case 'n':
            StoreInteger(destination, 0, Count(m_Cursor.Consumed()), c.length, true);
            return true;
        case 's':
        case '[':
        case 'c':
        case 't':
        case 'T':
            return Text(c, destination, room, widthPointer);
        case 'b':
        case 'B':
        case 'y':
            return Block(c, destination, room, countPointer);
        default:
            return c.array ? Array(c, destination, room, countPointer) : Number(c, destination);
        }
    }

    static ScannedNumber Count(std::size_t count)
    {
        ScannedNumber number;
        number.form = ScannedNumber::Form::kInteger;
        number.magnitude = count;
        return number;
    }

    bool Text(const Conversion& c, void* destination, std::size_t room, void* countPointer)
    {
        auto* text = static_cast<char*>(destination);
        std::size_t limit = c.code == 'c' ? 1 : kUnlimited;
        if (c.width.source == AmountSource::kFixed)
            limit = room;
        if (countPointer != nullptr) {  // '#': the room is the buffer's size, its NUL included
            if (room == 0 || (c.code != 'c' && room == 1)) {  // no room for a character
                if (room == 1)
                    text[0] = '\0';
                WriteCount(countPointer, 0);
                return true;
            }
            limit = c.code == 'c' ? room : room - 1;
        }
        if (c.code == 's')
            SkipSpace();
        const std::size_t count = ScanText(m_Cursor, c, limit, text);
        if (m_Cursor.Failure() != kFormatSuccess)
            return false;  // the input failed before the text was whole
        WriteCount(countPointer, count);
        if (count == 0)
            return false;
        if (text != nullptr) {
            if (c.code != 'c')
                text[count] = '\0';
            ++m_nAssigned;
        }
        return true;
    }

    void Store(const Conversion& c, void* destination, std::size_t index, const ScannedNumber& number)
    {
        if (destination == nullptr)
            return;
        if (IsFloatCode(c.code))
            StoreReal(destination, index, number, c.length);
        else
            StoreInteger(destination, index, number, c.length, c.code == 'd' || c.code == 'i');
    }

    std::size_t Limit(const Conversion& c) const
    {
        return c.width.source == AmountSource::kFixed ? static_cast<std::size_t>(c.width.value) : kUnlimited;
    }

    bool Number(const Conversion& c, void* destination)
    {
        SkipSpace();
        const ScannedNumber number = ScanNumber(m_Cursor, c.code, Limit(c));
        if (number.form == ScannedNumber::Form::kNone || m_Cursor.Failure() != kFormatSuccess)
            return false;  // no number, or the input failed before it was whole
        Store(c, destination, 0, number);
        m_nAssigned += destination != nullptr ? 1 : 0;
        return true;
    }

    // Numbers separated by commas, as many as come and the room holds.
    bool Array(const Conversion& c, void* destination, std::size_t room, void* countPointer)
    {
        std::size_t stored = 0;
        bool matched = true;
        while (stored < room) {
            if (stored > 0) {
                if (m_Cursor.Peek() != ',')
                    break;
                m_Cursor.Advance(1);
            }
            SkipSpace();
            const ScannedNumber number = ScanNumber(m_Cursor, c.code, Limit(c));
            if (number.form == ScannedNumber::Form::kNone || m_Cursor.Failure() != kFormatSuccess) {
                matched = false;
                break;
            }
            Store(c, destination, stored++, number);
        }
        WriteCount(countPointer, stored);
        if (stored > 0 && destination != nullptr)
            ++m_nAssigned;
        return matched || room == 0;
    }

    bool Block(const Conversion& c, void* destination, std::size_t room, void* countPointer)
    {
        const bool bounded = c.count.source != AmountSource::kNone;
        ElementRoom out{destination, bounded ? room : 0, 0};
        bool read = false;
        if (c.code == 'y') {
            read = ScanRaw(m_Cursor, c, out, bounded);
        } else {
            SkipSpace();
            read = ScanBlock(m_Cursor, c, out);
        }
        WriteCount(countPointer, out.stored);
        if (read && destination != nullptr)
            ++m_nAssigned;
        return read;
    }

    CScanCursor m_Cursor;
    IFormatArguments& m_Args;
    int m_nAssigned = 0;
};

}  // namespace

ScanOutcome FormatScan(CScanBuffer& input, const char* format, IFormatArguments& args)
{
    const ParsedFormat parsed = ParseFormat(format, FormatMode::kScan);
    if (parsed.status != kFormatSuccess)
        return {parsed.status, 0};
    input.BeginScan();
    CScanner scanner(input, args);
    for (const Directive& directive : parsed.directives) {
        if (!scanner.Step(parsed, directive))
            break;
    }
    const FormatStatus status = scanner.Failure();
    if (status == kFormatSuccess)
        input.EndScan();
    return {status, scanner.Assigned()};
}

ScanOutcome FormatScan(CScanBuffer& input, const char* format, va_list args)
{
    CVaListArguments arguments(args);
    return FormatScan(input, format, arguments);
}

ScanOutcome FormatScanf(CScanBuffer& input, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const ScanOutcome outcome = FormatScan(input, format, args);
    va_end(args);
    return outcome;
}
