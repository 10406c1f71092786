// The negative mode's class of field kinds: a field of a kind the product
// refuses in an element (the refusals table, progen_reach.cpp) put in that
// element of a command of the function, which the check must refuse at that
// line with the refusal's finding: a long or a double as a CHANGE target (no
// expression reaches one), bytes as a CASE subject, a large object as a
// column of SELECT_SQL, as the definition DEFINE takes or as the field
// OVERRIDE changes; characters, bytes or a large object where a number is
// taken (a loop's counter, an entry's number), a long, a double or a short
// character (of the numeric type class) where a text is.
#include "progen.h"

namespace progen {

namespace {

/* One row: the command, its keyword, the kinds it refuses there, the
** finding, and how the line is changed to name the field (the keyword's
** bracket replaced, or a line of its own put before the command). */
struct KindRow {
    const char* command;
    const char* keyword;
    const char* kinds;
    const char* finding;
};

const std::vector<KindRow>& KindRows()
{
    static const std::vector<KindRow> rows = {
        {"CHANGE", "FIELD", "LD", "PRC1810"},      {"CASE", "OF_FIELD", "B2", "PRC1810"},
        {"SELECT_SQL", "FIELDS", "34", "PRC0047"}, {"DEFINE", "REFFLD", "34", "PRC0058"},
        {"OVERRIDE", "FIELD", "34", "PRC0064"},    {"BEGIN_LOOP", "USING", "1B234", "PRC0158"},
        {"GET_ENTRY", "NUMBER", "1B234", "DCM0402"}, {"SUBSTRING", "INTO_FIELD", "LDU", "DCM0402"},
    };
    return rows;
}

/* The line with the keyword's bracket holding `content` (the keyword found
** by its name; the line as it was when it has none). */
std::string Replaced(const std::string& line, const std::string& keyword, const std::string& content)
{
    const size_t at = line.find(" " + keyword + "(");
    if (at == std::string::npos)
        return line;
    const size_t open = at + keyword.size() + 1;
    int depth = 0;
    bool quoted = false;
    for (size_t close = open; close < line.size(); ++close) {
        const char ch = line[close];
        if (ch == '\'')
            quoted = !quoted;
        else if (!quoted && ch == '(')
            ++depth;
        else if (!quoted && ch == ')' && --depth == 0)
            return line.substr(0, open + 1) + content + line.substr(close);
    }
    return line;
}

}  // namespace

Negative KindNegative(Program& p, uint64_t seed)
{
    // the (line, row, field) a change can be made of: a command of the row
    // that names the keyword, and a field of a kind the row refuses
    struct Candidate {
        size_t line;
        const KindRow* row;
        std::string field;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        const auto [cmd, kws] = SplitLine(p.lines[i]);
        for (const KindRow& row : KindRows()) {
            if (cmd != row.command)
                continue;
            bool named = false, special = false, numeric = false;
            for (const auto& [kw, v] : kws) {
                named = named || kw == row.keyword;
                // (a long's or a double's default and its edge values are set, PRC1810 aside)
                special = special || (kw == "TO" && (v == "*DEFAULT" || v == "*HIVAL" || v == "*LOVAL" ||
                                                     v == "*NULL" || v == "*ZERO" || v == "*NAVAIL"));
                // a literal number is held to the target's digits first (DCM0404)
                special = special || (kw == "TO" && !v.empty() && std::string("0123456789+-.").find(v[0]) != std::string::npos);
                if (kw == "FIELD")
                    for (const Field& f : p.fields)
                        numeric = numeric || ((v == "#" + f.name || v.rfind("#" + f.name + " ", 0) == 0) &&
                                              std::string("PSIF").find(f.type) != std::string::npos);
            }
            // a CHANGE of a number: its value is of the numeric class, so that
            // the long or the double is refused for its kind, not for a text
            // moved into a number (DCM0459)
            if (cmd == "CHANGE" && (special || !numeric))
                continue;
            // an OVERRIDE that gives a definition of its own (a type and length, another field's) takes a
            // large object as well
            const std::string& l = p.lines[i];
            if (!named || (cmd == "OVERRIDE" && (l.find(" LENGTH(") != std::string::npos ||
                                                 l.find(" REFFLD(") != std::string::npos)))
                continue;
            for (const Field& f : p.fields)
                if (std::string(row.kinds).find(f.type) != std::string::npos && f.name.size() < 10)
                    candidates.push_back({i, &row, f.name});
        }
    }
    if (candidates.empty())
        return {};
    const Candidate& c = candidates[size_t((seed * 2654435761u + 11u) % candidates.size())];
    std::string& line = p.lines[c.line];
    line = Replaced(line, c.row->keyword, "#" + c.field);
    return {c.line + 1, c.row->keyword, "#" + c.field, c.row->finding};
}

}  // namespace progen
