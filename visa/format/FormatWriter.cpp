#include "visa/format/FormatWriter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "visa/format/BlockElements.h"
#include "visa/format/FieldText.h"
#include "visa/format/FloatText.h"
#include "visa/format/FormatParser.h"
#include "visa/format/Ieee488Number.h"
#include "visa/format/IntegerText.h"

namespace {

constexpr std::uint64_t kMaxDefiniteBlock = 999999999;  // nine length digits

// Counts the bytes that pass, for %n.
class CCountingSink final : public IPrintSink {
public:
    explicit CCountingSink(IPrintSink& sink) : m_Sink(sink) {}
    FormatStatus Put(const char* bytes, std::size_t count) override
    {
        m_nCount += count;
        return m_Sink.Put(bytes, count);
    }
    FormatStatus EndMessage() override { return m_Sink.EndMessage(); }
    std::size_t Count() const { return m_nCount; }

private:
    IPrintSink& m_Sink;
    std::size_t m_nCount = 0;
};

// A long double held to the double range (converting one beyond it is undefined).
double ToDouble(long double value)
{
    if (std::isfinite(value) && std::fabs(value) > DBL_MAX)
        return value < 0 ? -HUGE_VAL : HUGE_VAL;
    return static_cast<double>(value);
}

// One number to write: a floating value, or an integer of bits bits, signed or not.
struct NumberArgument {
    bool real = false;
    double value = 0.0;
    long long integer = 0;      // signed codes
    std::uint64_t unsignedValue = 0;  // unsigned codes
    unsigned bits = 32;
};

class CPrinter {
public:
    CPrinter(IPrintSink& sink, IFormatArguments& args) : m_Sink(sink), m_Args(args) {}

    FormatStatus Run(const ParsedFormat& parsed)
    {
        for (const Directive& directive : parsed.directives) {
            FormatStatus status = kFormatSuccess;
            if (directive.kind == DirectiveKind::kConversion) {
                status = Convert(directive.conversion);
            } else {
                status = m_Sink.Put(parsed.text.data() + directive.textBegin, directive.textLength);
                if (status == kFormatSuccess && directive.endsMessage)
                    status = m_Sink.EndMessage();
            }
            if (status != kFormatSuccess)
                return status;
        }
        return kFormatSuccess;
    }

private:
    FormatStatus Convert(const Conversion& c)
    {
        FieldLayout layout;
        layout.leftAlign = c.leftAlign;
        layout.zeroPad = c.zeroPad;
        if (c.width.source == AmountSource::kFixed) {
            layout.width = static_cast<std::size_t>(c.width.value);
        } else if (c.width.source == AmountSource::kArgument) {
            const long long width = m_Args.Int();  // C: a negative width is a '-' flag
            layout.leftAlign = layout.leftAlign || width < 0;
            layout.width = static_cast<std::size_t>(width < 0 ? -width : width);
        }
        int precision = c.precision.source == AmountSource::kFixed ? c.precision.value : -1;
        if (c.precision.source == AmountSource::kArgument)
            precision = std::max(m_Args.Int(), -1);  // C: a negative precision is none
        long long count = c.count.source == AmountSource::kFixed ? c.count.value : 0;
        if (c.count.source == AmountSource::kArgument)
            count = m_Args.Int();
        if (count < 0)
            return kFormatInvalid;
        switch (c.code) {
        case 'c':
            return Character(layout);
        case 's':
            return String(layout, precision);
        case 'n':
            return Count(c.length);
        case 'b':
        case 'B':
        case 'y':
            return Block(c, static_cast<std::uint64_t>(count));
        default:
            return c.array ? Array(c, layout, precision, static_cast<std::size_t>(count))
                           : Number(c, layout, precision, ScalarArgument(c));
        }
    }

    FormatStatus Character(const FieldLayout& layout)
    {
        const char character = static_cast<char>(m_Args.Int());
        FieldParts parts;
        parts.digits = {&character, 1};
        parts.zeroFill = false;
        return PutField(m_Sink, parts, layout);
    }

    FormatStatus String(const FieldLayout& layout, int precision)
    {
        const auto* text = static_cast<const char*>(m_Args.Pointer());
        if (text == nullptr)
            return kFormatBadBuffer;
        std::size_t length = 0;
        if (precision >= 0) {  // the text need not be terminated within its precision
            const void* end = std::memchr(text, '\0', static_cast<std::size_t>(precision));
            length = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text)
                                    : static_cast<std::size_t>(precision);
        } else {
            length = std::strlen(text);
        }
        FieldParts parts;
        parts.digits = {text, length};
        parts.zeroFill = false;
        return PutField(m_Sink, parts, layout);
    }

    FormatStatus Count(LengthModifier length)
    {
        void* destination = m_Args.Pointer();
        if (destination == nullptr)
            return kFormatBadBuffer;
        const std::size_t count = m_Sink.Count();
        if (length == LengthModifier::kShort) {
            const auto value = static_cast<std::int16_t>(std::min<std::size_t>(count, INT16_MAX));
            std::memcpy(destination, &value, sizeof value);
        } else if (length == LengthModifier::kLongLong) {
            const auto value = static_cast<std::int64_t>(std::min<std::size_t>(count, INT64_MAX));
            std::memcpy(destination, &value, sizeof value);
        } else {
            const auto value = static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX));
            std::memcpy(destination, &value, sizeof value);
        }
        return kFormatSuccess;
    }

    static unsigned IntegerBits(LengthModifier length)
    {
        return length == LengthModifier::kShort ? 16 : length == LengthModifier::kLongLong ? 64 : 32;
    }

    static bool IsSignedCode(char code) { return code == 'd' || code == 'i'; }

    // A number from the argument list: integers come promoted to int (or as long long with ll),
    // floating values as double (or long double with L).
    NumberArgument ScalarArgument(const Conversion& c)
    {
        NumberArgument number;
        if (IsFloatCode(c.code)) {
            number.real = true;
            number.value = c.length == LengthModifier::kLongDouble ? ToDouble(m_Args.LongDouble()) : m_Args.Double();
            return number;
        }
        number.bits = IntegerBits(c.length);
        const long long value = number.bits == 64 ? m_Args.LongLong() : m_Args.Int();
        if (number.bits == 16) {
            number.integer = static_cast<std::int16_t>(value);
            number.unsignedValue = static_cast<std::uint16_t>(value);
        } else if (number.bits == 32) {
            number.integer = static_cast<std::int32_t>(value);
            number.unsignedValue = static_cast<std::uint32_t>(value);
        } else {
            number.integer = value;
            number.unsignedValue = static_cast<std::uint64_t>(value);
        }
        return number;
    }

    // Element index of an array argument, which holds the types themselves (no promotion):
    // floats unless l (doubles) or L.
    static NumberArgument ArrayElement(const Conversion& c, const void* array, std::size_t index)
    {
        NumberArgument number;
        if (IsFloatCode(c.code)) {
            number.real = true;
            if (c.length == LengthModifier::kLong)
                number.value = static_cast<const double*>(array)[index];
            else if (c.length == LengthModifier::kLongDouble)
                number.value = ToDouble(static_cast<const long double*>(array)[index]);
            else
                number.value = static_cast<const float*>(array)[index];
            return number;
        }
        number.bits = IntegerBits(c.length);
        switch (number.bits) {
        case 16:
            number.integer = static_cast<const std::int16_t*>(array)[index];
            number.unsignedValue = static_cast<const std::uint16_t*>(array)[index];
            break;
        case 64:
            number.integer = static_cast<const std::int64_t*>(array)[index];
            number.unsignedValue = static_cast<const std::uint64_t*>(array)[index];
            break;
        default:
            number.integer = static_cast<const std::int32_t*>(array)[index];
            number.unsignedValue = static_cast<const std::uint32_t*>(array)[index];
            break;
        }
        return number;
    }

    FormatStatus Array(const Conversion& c, const FieldLayout& layout, int precision, std::size_t count)
    {
        const void* array = m_Args.Pointer();
        if (array == nullptr && count > 0)
            return kFormatBadBuffer;
        for (std::size_t i = 0; i < count; ++i) {
            FormatStatus status = i > 0 ? m_Sink.Put(",", 1) : kFormatSuccess;
            if (status == kFormatSuccess)
                status = Number(c, layout, precision, ArrayElement(c, array, i));
            if (status != kFormatSuccess)
                return status;
        }
        return kFormatSuccess;
    }

    FormatStatus Number(const Conversion& c, const FieldLayout& layout, int precision, const NumberArgument& number)
    {
        FieldParts parts;
        if (c.form != NumberForm::kC && number.real)
            parts = Ieee488FloatParts(c, precision, number.value, m_Scratch);
        else if (c.form != NumberForm::kC)
            parts = Ieee488IntegerParts(c, precision, number.integer, number.bits, m_Scratch);
        else if (number.real)
            parts = FloatParts(c, c.code, number.value, precision, m_Scratch);
        else if (IsSignedCode(c.code))
            parts = IntegerParts(c, precision, SignedValue(number.integer), m_Scratch);
        else
            parts = IntegerParts(c, precision, IntegerValue{false, number.unsignedValue}, m_Scratch);
        return PutField(m_Sink, parts, layout);
    }

    // %b: "#<digits><length>" and the data; %B: "#0", the data and a line feed that ends the
    // message; %y: the data alone.
    FormatStatus Block(const Conversion& c, std::uint64_t count)
    {
        const void* elements = m_Args.Pointer();
        if (elements == nullptr && count > 0)
            return kFormatBadBuffer;
        const std::size_t size = ElementSize(c.length);
        const std::uint64_t length = count * size;
        FormatStatus status = kFormatSuccess;
        if (c.code == 'b') {
            if (length > kMaxDefiniteBlock)
                return kFormatInvalid;
            char digits[kIntegerScratch];
            const std::string_view text = WriteDigits(length, 10, false, digits);
            const char header[2] = {'#', static_cast<char>('0' + text.size())};
            status = m_Sink.Put(header, sizeof header);
            if (status == kFormatSuccess)
                status = m_Sink.Put(text.data(), text.size());
        } else if (c.code == 'B') {
            status = m_Sink.Put("#0", 2);
        }
        const auto* from = static_cast<const char*>(elements);
        const std::size_t perPiece = sizeof m_Scratch / size;
        for (std::uint64_t done = 0; status == kFormatSuccess && done < count;) {
            const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(perPiece, count - done));
            EncodeElements(from, piece, size, c.littleEndian, m_Scratch);
            status = m_Sink.Put(m_Scratch, piece * size);
            from += piece * size;
            done += piece;
        }
        if (status == kFormatSuccess && c.code == 'B') {
            status = m_Sink.Put("\n", 1);
            if (status == kFormatSuccess)
                status = m_Sink.EndMessage();
        }
        return status;
    }

    CCountingSink m_Sink;
    IFormatArguments& m_Args;
    char m_Scratch[kFloatScratch];
};

}  // namespace

FormatStatus FormatPrint(IPrintSink& sink, const char* format, IFormatArguments& args)
{
    const ParsedFormat parsed = ParseFormat(format, FormatMode::kPrint);
    if (parsed.status != kFormatSuccess)
        return parsed.status;
    return CPrinter(sink, args).Run(parsed);
}

FormatStatus FormatPrint(IPrintSink& sink, const char* format, va_list args)
{
    CVaListArguments arguments(args);
    return FormatPrint(sink, format, arguments);
}

FormatStatus FormatPrintf(IPrintSink& sink, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const FormatStatus status = FormatPrint(sink, format, args);
    va_end(args);
    return status;
}
