// The negative mode: a valid function with one keyword value changed to a
// value outside its keyword's list (any element of the keyword that has
// one), which the check must refuse at that line (DCM0310 naming the
// keyword and the value).
#include <algorithm>

#include "progen.h"

namespace progen {

namespace {

/* A generator of the seed's choices of its own (the function's are made). */
struct Choices {
    uint64_t state;
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t below(size_t n) { return size_t(next() % n); }
};

/* Whether the element's list takes a form that a plain name or number may
** stand for. */
bool TakesForms(const Element& e)
{
    return std::any_of(e.values.begin(), e.values.end(), [](const std::string& v) { return v[0] == '&'; });
}

/* The values outside the element's list: a special value of no meaning, a
** listed one a letter longer (read as the listed one by a comparison over
** its length), and a plain name where none may stand. */
std::vector<std::string> Outside(const Element& e)
{
    std::vector<std::string> out = {"*BOGUS"};
    for (const std::string& v : e.values)
        if (v[0] == '*' && v.size() < 10)
            out.push_back(v + (v.back() == 'X' ? "Y" : "X"));
    if (!TakesForms(e))
        out.push_back("BOGUS");
    return out;
}

}  // namespace

Negative MakeNegative(const Tables& tables, Program& p, uint64_t seed)
{
    // the elements with a list of the keywords of the function's commands:
    // given in the line (the element's value replaced), or, when not
    // positional, not given (added, its other elements their defaults); an
    // element after the first of a list of entries only where the keyword
    // is given (its first entry's other values kept)
    struct Candidate {
        size_t line;
        const Param* param;
        size_t element;
        bool given;
        std::string content;  // what the keyword's bracket holds, when given
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        const auto [cmd, kws] = SplitLine(p.lines[i]);
        const auto c = tables.params.find(cmd);
        if (c == tables.params.end())
            continue;
        for (const Param& param : c->second) {
            if (param.keyword[0] == '@' || param.elements.empty() || param.layout == 'C' || param.layout == 'F')
                continue;
            const auto kw =
                std::find_if(kws.begin(), kws.end(), [&](const auto& k) { return k.first == param.keyword; });
            const bool given = kw != kws.end();
            // a value written by position stands where the keyword would: only a keyword given by name is changed
            const bool positional = param.elements.size() == 1 && param.elements[0].dflt.empty() &&
                                    param.layout == 'S' && !given;
            for (size_t e = 0; e < param.elements.size(); ++e)
                if (!param.elements[e].values.empty() && !positional && (given || e == 0 || param.layout == 'S'))
                    candidates.push_back({i, &param, e, given, given ? kw->second : std::string()});
        }
    }
    if (candidates.empty())
        return {};
    Choices r{seed * 7919u + 17u};
    const Candidate& c = candidates[r.below(candidates.size())];
    const std::vector<std::string> outside = Outside(c.param->elements[c.element]);
    const std::string value = outside[r.below(outside.size())];
    std::string& line = p.lines[c.line];
    const std::string keyword = c.param->keyword;
    // the values of one entry, element e the value outside its list
    const auto entry = [&](std::vector<std::string> values) {
        values.resize(std::max(values.size(), c.element + 1));
        for (size_t e = 0; e < values.size(); ++e)
            if (values[e].empty())
                values[e] = e < c.param->elements.size() && !c.param->elements[e].dflt.empty()
                                ? c.param->elements[e].dflt
                                : "*NONE";
        values[c.element] = value;
        std::string out;
        for (const std::string& v : values)
            out += (out.empty() ? "" : " ") + v;
        return out;
    };
    std::string content;
    if (c.param->elements.size() == 1 || (c.element == 0 && !c.given)) {
        content = c.param->elements.size() == 1 ? value : entry({});
    } else if (c.param->layout == 'S') {
        content = entry(c.given ? Tokens(c.content) : std::vector<std::string>{});
    } else {
        // a list of entries of several values: its first entry, element e changed
        const std::vector<std::string> entries = Tokens(c.content);
        std::string first = entries.empty() ? "" : entries.front();
        if (first.size() > 1 && first.front() == '(' && first.back() == ')')
            first = first.substr(1, first.size() - 2);
        content = "(" + entry(Tokens(first)) + ")";
    }
    if (c.given) {
        // the keyword's bracket, found from its name
        const size_t at = line.find(" " + keyword + "(");
        const size_t open = at + keyword.size() + 1;
        int depth = 0;
        bool quoted = false;
        size_t close = open;
        for (; close < line.size(); ++close) {
            const char ch = line[close];
            if (ch == '\'')
                quoted = !quoted;
            else if (!quoted && ch == '(')
                ++depth;
            else if (!quoted && ch == ')' && --depth == 0)
                break;
        }
        line = line.substr(0, open + 1) + content + line.substr(close);
    } else {
        line += " " + keyword + "(" + content + ")";
    }
    return {c.line + 1, keyword, value};
}

}  // namespace progen
