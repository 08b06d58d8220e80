#include "visa/format/ScanNumber.h"

#include <cmath>
#include <limits>
#include <string>

#include "SCPI_core/NumberText.h"
#include "visa/format/FormatParser.h"

namespace {

int DigitValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

int Lower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Looks ahead at the number's bytes without taking them, so that a number is taken whole or
// not at all ("1e+x" is the number 1, followed by "e+x").
class CNumberScanner {
public:
    CNumberScanner(CScanCursor& cursor, char code, std::size_t limit) : m_Cursor(cursor), m_Code(code), m_nLimit(limit) {}

    ScannedNumber Scan()
    {
        if (At(0) == '#')
            return NonDecimal();
        m_nLength = At(0) == '+' || At(0) == '-' ? 1 : 0;
        m_Number.negative = At(0) == '-';
        if (IsFloatCode(m_Code) && Special())
            return Take();
        const unsigned base = m_Code == 'o' ? 8 : (m_Code == 'x' || m_Code == 'X') ? 16 : 10;
        if (base == 16 && At(m_nLength) == '0' && Lower(At(m_nLength + 1)) == 'x' && DigitValue(At(m_nLength + 2)) < 16)
            m_nLength += 2;
        const std::size_t digitsBegin = m_nLength;
        Digits(base);
        std::size_t digits = m_nLength - digitsBegin;
        if (base == 10 && At(m_nLength) == '.') {
            const std::size_t point = ++m_nLength;
            while (DigitValue(At(m_nLength)) < 10)
                ++m_nLength;
            digits += m_nLength - point;
            m_Number.form = ScannedNumber::Form::kDecimal;
        }
        if (digits == 0)
            return {};
        if (base == 10 && Lower(At(m_nLength)) == 'e') {
            const std::size_t sign = At(m_nLength + 1) == '+' || At(m_nLength + 1) == '-' ? 1 : 0;
            if (DigitValue(At(m_nLength + 1 + sign)) < 10) {
                m_nLength += 1 + sign;
                while (DigitValue(At(m_nLength)) < 10)
                    ++m_nLength;
                m_Number.form = ScannedNumber::Form::kDecimal;
            }
        }
        if (m_Number.form == ScannedNumber::Form::kNone)
            m_Number.form = ScannedNumber::Form::kInteger;
        const bool exactValue = base != 10;
        ScannedNumber number = Take();
        if (exactValue) {
            number.value = static_cast<double>(number.magnitude);
            number.value = number.negative ? -number.value : number.value;
        }
        return number;
    }

private:
    // The byte offset ahead, or -1 beyond the limit or the input.
    int At(std::size_t offset) { return offset < m_nLimit ? m_Cursor.Peek(offset) : -1; }

    // Digits of base from m_nLength on, into the magnitude (held to its largest value).
    void Digits(unsigned base)
    {
        constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
        for (int d = DigitValue(At(m_nLength)); d < static_cast<int>(base); d = DigitValue(At(++m_nLength))) {
            const auto digit = static_cast<std::uint64_t>(d);
            m_Number.magnitude = m_Number.magnitude > (kMax - digit) / base ? kMax : m_Number.magnitude * base + digit;
        }
    }

    // "#H1F", "#Q17", "#B101", as far as the conversion takes that base.
    ScannedNumber NonDecimal()
    {
        const int letter = Lower(At(1));
        const bool any = m_Code == 'd' || m_Code == 'i' || m_Code == 'u' || IsFloatCode(m_Code);
        unsigned base = 0;
        if (letter == 'h' && (any || m_Code == 'x' || m_Code == 'X'))
            base = 16;
        else if (letter == 'q' && (any || m_Code == 'o'))
            base = 8;
        else if (letter == 'b' && any)
            base = 2;
        if (base == 0 || DigitValue(At(2)) >= static_cast<int>(base))
            return {};
        m_nLength = 2;
        Digits(base);
        m_Number.form = ScannedNumber::Form::kNonDecimal;
        m_Number.value = static_cast<double>(m_Number.magnitude);
        return Take();
    }

    // "inf", "infinity" or "nan" after the sign, in any case.
    bool Special()
    {
        const auto matches = [this](const char* word) {
            for (std::size_t i = 0; word[i] != '\0'; ++i) {
                if (Lower(At(m_nLength + i)) != word[i])
                    return false;
            }
            return true;
        };
        if (matches("nan")) {
            m_nLength += 3;
            m_Number.form = ScannedNumber::Form::kNaN;
            m_Number.value = std::numeric_limits<double>::quiet_NaN();
        } else if (matches("inf")) {
            m_nLength += matches("infinity") ? 8 : 3;
            m_Number.form = ScannedNumber::Form::kInfinity;
            m_Number.value = m_Number.negative ? -HUGE_VAL : HUGE_VAL;
        }
        return m_Number.form != ScannedNumber::Form::kNone;
    }

    // Consumes the number's bytes; a decimal's value is read from its text.
    ScannedNumber Take()
    {
        std::string text;
        text.reserve(m_nLength);
        for (std::size_t i = 0; i < m_nLength; ++i)
            text += static_cast<char>(m_Cursor.Peek(i));
        m_Cursor.Advance(m_nLength);
        if (m_Number.form == ScannedNumber::Form::kInteger || m_Number.form == ScannedNumber::Form::kDecimal)
            ParseNumber(text.data(), text.data() + text.size(), m_Number.value);
        return m_Number;
    }

    CScanCursor& m_Cursor;
    char m_Code;
    std::size_t m_nLimit;
    std::size_t m_nLength = 0;
    ScannedNumber m_Number;
};

}  // namespace

ScannedNumber ScanNumber(CScanCursor& cursor, char code, std::size_t limit)
{
    return CNumberScanner(cursor, code, limit).Scan();
}
