// The negative mode: a valid function with one keyword value changed to a
// value outside its keyword's list, which the check must refuse at that
// line (DCM0310 naming the keyword and the value).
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
    // the keywords of the function's commands whose first element has a
    // list: given in the line (its value replaced), or, when not positional,
    // not given (added)
    struct Candidate {
        size_t line;
        const Param* param;
        bool given;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        const auto [cmd, kws] = SplitLine(p.lines[i]);
        const auto c = tables.params.find(cmd);
        if (c == tables.params.end())
            continue;
        for (const Param& param : c->second) {
            if (param.keyword[0] == '@' || param.elements.empty() || param.elements[0].values.empty() ||
                param.layout == 'C')
                continue;
            const bool given = std::any_of(kws.begin(), kws.end(), [&](const auto& kw) { return kw.first == param.keyword; });
            // a value written by position stands where the keyword would: only a keyword given by name is changed
            const bool positional = param.elements.size() == 1 && param.elements[0].dflt.empty() &&
                                    param.layout == 'S' && !given;
            if (!positional)
                candidates.push_back({i, &param, given});
        }
    }
    if (candidates.empty())
        return {};
    Choices r{seed * 7919u + 17u};
    const Candidate& c = candidates[r.below(candidates.size())];
    const std::vector<std::string> outside = Outside(c.param->elements[0]);
    const std::string value = outside[r.below(outside.size())];
    std::string& line = p.lines[c.line];
    const std::string keyword = c.param->keyword;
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
        line = line.substr(0, open + 1) + value + line.substr(close);
    } else {
        line += " " + keyword + "(" + value + ")";
    }
    return {c.line + 1, keyword, value};
}

}  // namespace progen
