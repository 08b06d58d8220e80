#include "visa/format/FormatParser.h"

#include <cstring>

namespace {

// The largest count or width a format may write out: nine digits, as in a block header.
constexpr int kMaxWrittenAmount = 999999999;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsIn(char c, const char* set)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

bool IsFormatSpace(char c)
{
    return IsIn(c, " \t\n\v\f\r");
}

class CFormatParser {
public:
    CFormatParser(const char* format, FormatMode mode, ParsedFormat& out) : m_p(format), m_Mode(mode), m_Out(out) {}

    FormatStatus Run()
    {
        while (*m_p != '\0') {
            char c = *m_p++;
            if (c == '%') {
                const FormatStatus status = ParseConversion();
                if (status != kFormatSuccess)
                    return status;
                continue;
            }
            if (c == '\\' && !ResolveEscape(c))
                return kFormatInvalid;
            AddLiteral(c);
        }
        return kFormatSuccess;
    }

private:
    bool Printing() const { return m_Mode == FormatMode::kPrint; }

    // The byte an escape after a backslash stands for.
    bool ResolveEscape(char& c)
    {
        const char next = *m_p;
        const char* const simple = "nrt\"\\";
        const char* const meaning = "\n\r\t\"\\";
        if (IsIn(next, simple)) {
            c = meaning[std::strchr(simple, next) - simple];
            ++m_p;
            return true;
        }
        if (next < '0' || next > '7')
            return false;
        unsigned value = 0;
        for (int digits = 0; digits < 3 && *m_p >= '0' && *m_p <= '7'; ++digits)
            value = value * 8 + static_cast<unsigned>(*m_p++ - '0');
        if (value > 0xFF)
            return false;
        c = static_cast<char>(value);
        return true;
    }

    void AddLiteral(char c)
    {
        std::vector<Directive>& list = m_Out.directives;
        if (!Printing() && IsFormatSpace(c)) {
            if (list.empty() || list.back().kind != DirectiveKind::kSpace)
                list.push_back(Directive{DirectiveKind::kSpace, 0, 0, false, {}});
            return;
        }
        if (list.empty() || list.back().kind != DirectiveKind::kText || list.back().endsMessage)
            list.push_back(Directive{DirectiveKind::kText, m_Out.text.size(), 0, false, {}});
        m_Out.text += c;
        ++list.back().textLength;
        list.back().endsMessage = Printing() && c == '\n';
    }

    // Digits at m_p as a number; false when there are none or too many.
    bool ReadDigits(int& value)
    {
        if (!IsDigit(*m_p))
            return false;
        long long number = 0;
        while (IsDigit(*m_p)) {
            number = number * 10 + (*m_p++ - '0');
            if (number > kMaxWrittenAmount)
                return false;
        }
        value = static_cast<int>(number);
        return true;
    }

    // The amount after '.' or ',': digits, or the marker that takes it from the argument list.
    FormatStatus ReadAmount(Amount& amount, bool digitsOptional)
    {
        if (amount.source != AmountSource::kNone)
            return kFormatInvalid;
        const char c = *m_p;
        if (c == '*' && Printing()) {
            ++m_p;
            amount.source = AmountSource::kArgument;
        } else if (c == '#') {
            ++m_p;
            amount.source = Printing() ? AmountSource::kArgument : AmountSource::kPointer;
        } else if (ReadDigits(amount.value)) {
            amount.source = AmountSource::kFixed;
        } else if (digitsOptional && !IsDigit(c)) {
            amount.source = AmountSource::kFixed;  // "%.f": a precision of zero
        } else {
            return kFormatInvalid;
        }
        return kFormatSuccess;
    }

    FormatStatus ReadLength(LengthModifier& length)
    {
        if (length != LengthModifier::kNone)
            return kFormatInvalid;
        const char c = *m_p++;
        if (c == 'h' && *m_p == 'h')
            return kFormatUnsupported;  // C's char-sized integers
        if (c == 'l' && *m_p == 'l') {
            ++m_p;
            length = LengthModifier::kLongLong;
            return kFormatSuccess;
        }
        const char* const letters = "hlLzZ";
        const LengthModifier lengths[] = {LengthModifier::kShort, LengthModifier::kLong, LengthModifier::kLongDouble,
                                          LengthModifier::kFloat, LengthModifier::kDouble};
        length = lengths[std::strchr(letters, c) - letters];
        return kFormatSuccess;
    }

    FormatStatus ReadNumberForm(NumberForm& form)
    {
        const char* const letters = "123HQB";
        const NumberForm forms[] = {NumberForm::kNr1, NumberForm::kNr2, NumberForm::kNr3,
                                    NumberForm::kHex, NumberForm::kOctal, NumberForm::kBinary};
        if (!Printing() || form != NumberForm::kC || !IsIn(*m_p, letters))
            return kFormatInvalid;
        form = forms[std::strchr(letters, *m_p++) - letters];
        return kFormatSuccess;
    }

    // "%[...]": the set up to the closing bracket; a ']' first (after an optional '^') belongs to
    // it, and a '-' between two bytes stands for the bytes from the one to the other.
    FormatStatus ReadSet(std::bitset<256>& set)
    {
        const bool negated = *m_p == '^';
        if (negated)
            ++m_p;
        const char* const first = m_p;
        while (*m_p != '\0' && (*m_p != ']' || m_p == first)) {
            const auto low = static_cast<unsigned char>(*m_p);
            const bool range = m_p[1] == '-' && m_p[2] != ']' && m_p[2] != '\0';
            if (range && low <= static_cast<unsigned char>(m_p[2])) {
                for (unsigned c = low; c <= static_cast<unsigned char>(m_p[2]); ++c)
                    set.set(c);
                m_p += 3;
            } else {
                set.set(low);
                ++m_p;
            }
        }
        if (*m_p != ']')
            return kFormatInvalid;
        ++m_p;
        if (negated)
            set.flip();
        return kFormatSuccess;
    }

    FormatStatus ParseConversion()
    {
        Directive directive{DirectiveKind::kConversion, 0, 0, false, {}};
        Conversion& c = directive.conversion;
        if (*m_p == '%') {
            ++m_p;
            if (Printing()) {
                AddLiteral('%');
            } else {
                c.code = '%';  // skips white space, then matches a '%'
                m_Out.directives.push_back(directive);
            }
            return kFormatSuccess;
        }
        bool hash = false;  // printing: '#' before the code, its meaning known once the code is
        bool ordered = false;
        for (;;) {
            const char next = *m_p;
            FormatStatus status = kFormatSuccess;
            if (next == '\0') {
                return kFormatInvalid;
            } else if (Printing() && IsIn(next, "-+ 0#")) {
                bool& flag = next == '-' ? c.leftAlign
                             : next == '+' ? c.plusSign
                             : next == ' ' ? c.spaceSign
                             : next == '0' ? c.zeroPad
                                           : hash;
                if (flag || (next == '0' && c.width.source != AmountSource::kNone))
                    return kFormatInvalid;
                flag = true;
                ++m_p;
            } else if (IsDigit(next) || next == '*' || next == '#') {
                if (next == '*' && !Printing()) {
                    if (c.suppress)
                        return kFormatInvalid;
                    c.suppress = true;
                    ++m_p;
                } else if (c.width.source != AmountSource::kNone) {
                    return kFormatInvalid;
                } else {
                    status = ReadAmount(c.width, false);
                }
            } else if (next == '.' && Printing()) {
                ++m_p;
                status = ReadAmount(c.precision, true);
            } else if (next == ',') {
                ++m_p;
                c.array = true;
                status = ReadAmount(c.count, false);
            } else if (next == '@') {
                ++m_p;
                status = ReadNumberForm(c.form);
            } else if (next == '!') {
                if (ordered || m_p[1] != 'o' || (m_p[2] != 'b' && m_p[2] != 'l'))
                    return kFormatInvalid;
                ordered = true;
                c.littleEndian = m_p[2] == 'l';
                m_p += 3;
            } else if (IsIn(next, "hlLzZ")) {
                status = ReadLength(c.length);
            } else if (IsIn(next, "jqt") && (Printing() || next != 't')) {
                return kFormatUnsupported;  // C's other integer sizes
            } else {
                c.code = *m_p++;
                break;
            }
            if (status != kFormatSuccess)
                return status;
        }
        if (c.code == '[' && !Printing()) {
            const FormatStatus status = ReadSet(c.set);
            if (status != kFormatSuccess)
                return status;
        }
        const FormatStatus status = Check(c, hash);
        if (status == kFormatSuccess)
            m_Out.directives.push_back(directive);
        return status;
    }

    // Whether the modifiers fit the code on this side, as the standard defines them.
    FormatStatus Check(Conversion& c, bool hash) const
    {
        if (IsIn(c.code, "pAaFCS"))
            return kFormatUnsupported;
        if (!IsIn(c.code, Printing() ? "diuoxXeEfgGcsnbBy%" : "diuoxXeEfgGcsnbByTt[%"))
            return kFormatInvalid;
        if (c.code == '%')
            return kFormatInvalid;  // "%%" has no modifiers; the plain one is taken before
        const bool flagged = hash || c.leftAlign || c.plusSign || c.spaceSign || c.zeroPad;
        if (c.code == 'n' && (flagged || c.width.source != AmountSource::kNone || c.array || c.form != NumberForm::kC))
            return kFormatInvalid;
        const bool block = IsBlockCode(c.code);
        if (hash) {
            if (!block) {
                c.alternate = true;
            } else if (c.width.source != AmountSource::kNone) {
                return kFormatInvalid;
            } else {
                c.width.source = AmountSource::kArgument;
            }
        }
        if (block) {
            if (c.array)
                return kFormatInvalid;
            c.count = c.width;
            c.width = Amount{};
            if (c.count.source == AmountSource::kNone && !c.suppress)
                return kFormatInvalid;  // a block needs its element count, or its room
        } else if (c.array && !IsNumericCode(c.code)) {
            return kFormatInvalid;
        }
        if (c.littleEndian && !block)
            return kFormatInvalid;
        if (c.form != NumberForm::kC && !IsIn(c.code, "dieEfgG"))
            return kFormatInvalid;
        if (c.precision.source != AmountSource::kNone && !IsNumericCode(c.code) && !IsIn(c.code, "cs"))
            return kFormatInvalid;
        const FormatStatus length = CheckLength(c);
        if (length != kFormatSuccess)
            return length;
        return Printing() ? kFormatSuccess : CheckScan(c);
    }

    static FormatStatus CheckLength(const Conversion& c)
    {
        const LengthModifier length = c.length;
        if (length == LengthModifier::kNone)
            return kFormatSuccess;
        bool fits = false;
        if (IsIn(c.code, "diuoxXn"))
            fits = length == LengthModifier::kShort || length == LengthModifier::kLong || length == LengthModifier::kLongLong;
        else if (IsFloatCode(c.code))
            fits = length == LengthModifier::kLong || length == LengthModifier::kLongDouble;
        else if (IsBlockCode(c.code))
            fits = length != LengthModifier::kLongDouble;
        else if (length == LengthModifier::kLong)
            return kFormatUnsupported;  // wide characters and strings
        return fits ? kFormatSuccess : kFormatInvalid;
    }

    static FormatStatus CheckScan(const Conversion& c)
    {
        const AmountSource width = c.width.source;
        if (c.code == 'n' && c.suppress)
            return kFormatInvalid;
        if (width == AmountSource::kFixed && c.width.value == 0)
            return kFormatInvalid;
        if (width == AmountSource::kPointer && !IsIn(c.code, "cs[tT"))
            return kFormatInvalid;
        const bool pointer = width == AmountSource::kPointer || c.count.source == AmountSource::kPointer;
        if (pointer && c.suppress)
            return kFormatInvalid;  // discarded input has no room and no count to report
        return kFormatSuccess;
    }

    const char* m_p;
    FormatMode m_Mode;
    ParsedFormat& m_Out;
};

}  // namespace

bool IsNumericCode(char code)
{
    return IsIn(code, "diuoxXeEfgG");
}

bool IsFloatCode(char code)
{
    return IsIn(code, "eEfgG");
}

bool IsBlockCode(char code)
{
    return IsIn(code, "bBy");
}

ParsedFormat ParseFormat(const char* format, FormatMode mode)
{
    ParsedFormat out;
    if (format == nullptr) {
        out.status = kFormatBadBuffer;
        return out;
    }
    out.status = CFormatParser(format, mode, out).Run();
    return out;
}
