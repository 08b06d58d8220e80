#include "visa/FindPattern.h"

#include <cctype>
#include <cstring>

namespace {

unsigned char Lower(unsigned char c) { return static_cast<unsigned char>(std::tolower(c)); }

}  // namespace

// A recursive-descent parser that writes the steps as it goes:
//   alternatives := sequence ('|' sequence)*
//   sequence     := repeated+
//   repeated     := atom ('*' | '+')*
//   atom         := '(' alternatives ')' | '[' list ']' | '?' | '\' char | char
class CFindPatternCompiler {
public:
    CFindPatternCompiler(std::string_view text, CFindPattern& pattern) : m_text(text), m_pattern(pattern) {}

    bool Compile()
    {
        if (!Alternatives(0) || m_at != m_text.size()) {
            return false;
        }
        Emit(Step::kMatch);
        return true;
    }

private:
    using Step = CFindPattern::Step;

    std::uint32_t Here() const { return static_cast<std::uint32_t>(m_pattern.m_steps.size()); }
    std::uint32_t Emit(Step::Kind kind, unsigned char c = 0, std::uint32_t a = 0, std::uint32_t b = 0)
    {
        m_pattern.m_steps.push_back(Step{kind, c, a, b});
        return Here() - 1;
    }
    // Puts step at the start of the part being written, which begins at at. Steps before that
    // part point at most to its start, which the new step now is; the part's own steps move
    // one on, and so do their targets inside the part.
    void Insert(std::uint32_t at, Step step)
    {
        auto& steps = m_pattern.m_steps;
        for (std::size_t i = at; i < steps.size(); ++i) {
            Step& other = steps[i];
            if ((other.kind == Step::kSplit || other.kind == Step::kJump) && other.a >= at) {
                ++other.a;
            }
            if (other.kind == Step::kSplit && other.b >= at) {
                ++other.b;
            }
        }
        steps.insert(steps.begin() + at, step);
    }
    bool AtEnd() const { return m_at == m_text.size(); }
    char Peek() const { return m_text[m_at]; }

    bool Alternatives(int depth)
    {
        const std::uint32_t start = Here();
        if (!Sequence(depth)) {
            return false;
        }
        std::vector<std::uint32_t> exits;
        while (!AtEnd() && Peek() == '|') {
            ++m_at;
            // start: split to the alternative written so far and to the next one.
            exits.push_back(Emit(Step::kJump));
            Insert(start, Step{Step::kSplit, 0, start + 1, Here() + 1});
            for (std::uint32_t& exit : exits) {
                ++exit;
            }
            if (!Sequence(depth)) {
                return false;
            }
        }
        for (const std::uint32_t exit : exits) {
            m_pattern.m_steps[exit].a = Here();
        }
        return true;
    }

    bool Sequence(int depth)
    {
        bool any = false;
        while (!AtEnd() && Peek() != '|' && Peek() != ')') {
            if (!Repeated(depth)) {
                return false;
            }
            any = true;
        }
        return any;
    }

    bool Repeated(int depth)
    {
        const std::uint32_t start = Here();
        if (!Atom(depth)) {
            return false;
        }
        bool star = false;
        bool plus = false;
        while (!AtEnd() && (Peek() == '*' || Peek() == '+')) {
            (Peek() == '*' ? star : plus) = true;
            ++m_at;
        }
        if (star) {  // start: split to the atom and past it; the atom jumps back to start
            Insert(start, Step{Step::kSplit, 0, start + 1, 0});
            Emit(Step::kJump, 0, start);
            m_pattern.m_steps[start].b = Here();
        } else if (plus) {  // after the atom: split back to it and onwards
            Emit(Step::kSplit, 0, start, Here() + 1);
        }
        return true;
    }

    bool Atom(int depth)
    {
        const char c = Peek();
        ++m_at;
        switch (c) {
        case '(': {
            if (depth >= CFindPattern::kMaxNesting || !Alternatives(depth + 1) || AtEnd() || Peek() != ')') {
                return false;
            }
            ++m_at;
            return true;
        }
        case '[':
            return List();
        case '?':
            Emit(Step::kAny);
            return true;
        case '\\':
            if (AtEnd()) {
                return false;
            }
            Emit(Step::kChar, Lower(static_cast<unsigned char>(m_text[m_at++])));
            return true;
        case '*':
        case '+':
        case '{':
        case '}':
            return false;
        default:
            Emit(Step::kChar, Lower(static_cast<unsigned char>(c)));
            return true;
        }
    }

    // After '[': the characters up to ']', ranges written a-z, '-' itself first or last.
    bool List()
    {
        std::bitset<256> chosen;
        const bool negate = !AtEnd() && Peek() == '^';
        m_at += negate ? 1 : 0;
        bool any = false;
        while (!AtEnd() && Peek() != ']') {
            unsigned char low = 0;
            if (!ListChar(low)) {
                return false;
            }
            unsigned char high = low;
            if (m_at + 1 < m_text.size() && Peek() == '-' && m_text[m_at + 1] != ']') {
                ++m_at;
                if (!ListChar(high) || high < low) {
                    return false;
                }
            }
            for (unsigned c = low; c <= high; ++c) {
                chosen.set(Lower(static_cast<unsigned char>(c)));
            }
            any = true;
        }
        if (AtEnd() || !any) {
            return false;
        }
        ++m_at;  // ']'
        if (negate) {
            chosen.flip();
        }
        m_pattern.m_lists.push_back(chosen);
        Emit(Step::kList, 0, static_cast<std::uint32_t>(m_pattern.m_lists.size() - 1));
        return true;
    }

    bool ListChar(unsigned char& c)
    {
        if (Peek() == '\\') {
            if (++m_at == m_text.size()) {
                return false;
            }
        }
        c = static_cast<unsigned char>(m_text[m_at++]);
        return true;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    CFindPattern& m_pattern;
};

ViStatus CFindPattern::Compile(const char* expression)
{
    m_steps.clear();
    m_lists.clear();
    if (expression == nullptr) {
        return VI_ERROR_INV_EXPR;
    }
    const std::size_t length = ::strnlen(expression, kMaxLength + 1);
    if (length > kMaxLength || !CFindPatternCompiler(std::string_view(expression, length), *this).Compile()) {
        m_steps.clear();
        return VI_ERROR_INV_EXPR;
    }
    return VI_SUCCESS;
}

bool CFindPattern::Matches(std::string_view name) const
{
    if (m_steps.empty()) {
        return false;
    }
    // The steps that the part of the name read so far can have reached, each once per character.
    std::vector<std::uint32_t> current;
    std::vector<std::uint32_t> next;
    std::vector<std::size_t> seen(m_steps.size(), static_cast<std::size_t>(-1));
    std::vector<std::uint32_t> pending;
    auto reach = [&](std::vector<std::uint32_t>& into, std::uint32_t from, std::size_t round) {
        pending.push_back(from);
        while (!pending.empty()) {
            const std::uint32_t at = pending.back();
            pending.pop_back();
            if (seen[at] == round) {
                continue;
            }
            seen[at] = round;
            const Step& step = m_steps[at];
            if (step.kind == Step::kJump) {
                pending.push_back(step.a);
            } else if (step.kind == Step::kSplit) {
                pending.push_back(step.b);
                pending.push_back(step.a);
            } else {
                into.push_back(at);
            }
        }
    };
    reach(current, 0, 0);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = Lower(static_cast<unsigned char>(name[i]));
        next.clear();
        for (const std::uint32_t at : current) {
            const Step& step = m_steps[at];
            const bool takes = (step.kind == Step::kChar && step.c == c) || step.kind == Step::kAny ||
                               (step.kind == Step::kList && m_lists[step.a].test(c));
            if (takes) {
                reach(next, at + 1, i + 1);
            }
        }
        current.swap(next);
        if (current.empty()) {
            return false;
        }
    }
    for (const std::uint32_t at : current) {
        if (m_steps[at].kind == Step::kMatch) {
            return true;
        }
    }
    return false;
}
