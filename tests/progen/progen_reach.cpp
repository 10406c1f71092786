// What kinds of value the keyword elements took: for each element
// ("CMD KW n") the kinds of the fields its values name (their type letters,
// "null" for a field that may be null), of its literals and other values,
// and their size classes; and the (element, field kind) pairs the tables
// allow that no value took, with the kinds the product refuses an element.
#include <algorithm>
#include <cctype>
#include <map>

#include "progen.h"

namespace progen {

namespace {

bool nameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '$';
}

/* The size class of a field: its length among the bounds of its kind. */
std::string fieldSize(const Field& f)
{
    switch (f.type) {
    case 'I':
    case 'F': return std::string(1, f.type) + std::to_string(f.length);
    case 'E':
    case 'M':
    case 'Z':
    case 'Y': return std::string(1, f.type);
    case 'P':
    case 'S': {
        const std::string digits = f.length <= 9 ? "1-9" : f.length <= 18 ? "10-18" : f.length <= 30 ? "19-30" : "31+";
        return std::string(1, f.type) + digits + (f.decimals ? ",dec" : "");
    }
    default: {
        const int n = f.length;
        return std::string(1, f.type) + (n == 1 ? "1" : n <= 10 ? "2-10" : n <= 50 ? "11-50" : n <= 255 ? "51-255" : "256+");
    }
    }
}

/* The kind and size class of a value that names no field. */
std::pair<std::string, std::string> literalKind(const std::string& t)
{
    if (t.size() >= 2 && t.front() == '\'') {
        const size_t n = t.size() - 2;
        return {"'literal", n <= 1 ? "'1" : n <= 50 ? "'2-50" : n <= 255 ? "'51-255" : "'256+"};
    }
    if (t[0] == '*')
        return {"*value", ""};
    const bool number = std::all_of(t.begin() + (t[0] == '-' || t[0] == '+'), t.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
    if (number && t.find_first_of("0123456789") != std::string::npos)
        return {"9literal", t[0] == '-' ? "9negative" : t.find('.') != std::string::npos ? "9decimal" : "9whole"};
    return {"name", ""};
}

}  // namespace

std::vector<std::string> NamesIn(const std::string& written);

namespace {

/* The classes of a CHANGE's value that the arithmetic of the run seeds is
** widened by (element "CHANGE arithmetic"): SQL null stored, an expression
** with an operand that may be SQL null into a field that can or cannot hold
** it, and an integer operand into a wider integer or a decimal field. */
void arithmeticReach(const std::map<std::string, const Field*>& byName,
                     const std::vector<std::pair<std::string, std::string>>& kws, Reach& r)
{
    std::string to;
    std::vector<const Field*> targets;
    for (const auto& [kw, v] : kws) {
        if (kw == "TO")
            to = v;
        if (kw == "FIELD")
            for (const std::string& n : NamesIn(v))
                if (const auto f = byName.find(n); f != byName.end())
                    targets.push_back(f->second);
    }
    std::set<std::string>& classes = r.kinds["CHANGE arithmetic"];
    if (to == "*SQLNULL")
        classes.insert("*SQLNULL stored");
    if (to.size() < 2 || to.front() != '\'' || to.find_first_of("+-*/") == std::string::npos)
        return;
    for (const std::string& n : NamesIn(to)) {
        const auto f = byName.find(n);
        if (f == byName.end())
            continue;
        for (const Field* t : targets) {
            if (f->second->nullable)
                classes.insert(t->nullable ? "nullable operand into a nullable field"
                                           : "nullable operand into a field of no null");
            if (f->second->type == 'I' && ((t->type == 'I' && t->length > f->second->length) || t->type == 'P' ||
                                          t->type == 'S'))
                classes.insert("I" + std::to_string(f->second->length) + " into " +
                               (t->type == 'I' ? "I" + std::to_string(t->length) : std::string(1, t->type)));
        }
    }
}

}  // namespace

std::vector<std::string> NamesIn(const std::string& written)
{
    // a quoted value: a literal, or an expression whose own literals are in doubled quotes
    std::string text = written;
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
        text.clear();
        for (size_t i = 1; i + 1 < written.size(); ++i)
            text += written[i] == '\'' && written[i + 1] == '\'' ? written[i++] : written[i];
        if (text.find_first_of(" #") == std::string::npos)
            return {};
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'') {  // a literal within
            const size_t end = text.find('\'', i + 1);
            i = end == std::string::npos ? text.size() : end;
            continue;
        }
        if (!nameChar(text[i]))
            continue;
        size_t j = i;
        while (j < text.size() && nameChar(text[j]))
            ++j;
        // a special value or a system variable (*NAME) is no name
        if (i == 0 || text[i - 1] != '*')
            out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

void Reach::add(const Reach& r)
{
    for (const auto& [e, k] : r.kinds)
        kinds[e].insert(k.begin(), k.end());
    for (const auto& [e, s] : r.sizes)
        sizes[e].insert(s.begin(), s.end());
    for (const auto& [k, n] : r.most)
        most[k] = std::max(most[k], n);
    groupChanges.insert(r.groupChanges.begin(), r.groupChanges.end());
}

namespace {

/* The class of the value of a CHANGE of a field group. */
std::string groupChangeClass(const std::string& v)
{
    std::string up = v;
    for (char& c : up)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (up.rfind("*ALL'", 0) == 0)
        return "*ALL literal";
    for (const char* s :
         {"*NULL", "*DEFAULT", "*NAVAIL", "*HIVAL", "*LOVAL", "*BLANK", "*BLANKS", "*ZERO", "*ZEROS", "*ZEROES"})
        if (up == s)
            return std::string("special ") + s;
    if (up.rfind("*MTXT", 0) == 0)
        return "multilingual";
    if (up[0] == '*')
        return "system variable";
    if (up[0] == '#')
        return "field";
    if (up[0] == '\'')
        return NamesIn(v).empty() ? "'literal" : "expression";
    return "9literal";
}

}  // namespace

namespace {

/* List keywords the writer cannot give the table's most entries, or
** cannot give at all, with the reason (each confirmed by a job that
** writes them: the check refuses them at their line); for the components
** ("components") or for both writers. */
const char* CannotReach(const std::string& keyword, bool components)
{
    static const char* const kNoCode = "the generator has no code for UDISPLAY and UREQUEST: a check that generation "
                                       "follows refuses them at their line (PRC1193; the switch urequest writes them)";
    static const char* const kNoMessage = "a component takes no ABORT, EXIT, MENU or MESSAGE: each is refused at its "
                                          "line (PRC1052)";
    static const char* const kNoReport = "a component prints no report: DEF_REPORT, its lines, PRINT and UPRINT are "
                                         "refused at their line (PRC1052)";
    static const std::map<std::string, const char*> both = {{"UDISPLAY FIELDS", kNoCode}, {"UREQUEST FIELDS", kNoCode}};
    static const std::map<std::string, const char*> component = {
        {"ABORT MSGDTA", kNoMessage},
        {"EXIT MSGDTA", kNoMessage},
        {"MENU MSGDTA", kNoMessage},
        {"MESSAGE MSGDTA", kNoMessage},
        {"DEF_HEAD FIELDS", kNoReport},
        {"DEF_HEAD TEXTS", kNoReport},
        {"DEF_LINE FIELDS", kNoReport},
        {"DEF_LINE TEXTS", kNoReport},
        {"DEF_BREAK FIELDS", kNoReport},
        {"DEF_BREAK TEXTS", kNoReport},
        {"DEF_BREAK TRIG_FLDS", kNoReport},
        {"DEF_FOOT FIELDS", kNoReport},
        {"DEF_FOOT TEXTS", kNoReport},
        {"PRINT LINE", kNoReport},
        {"UPRINT FIELDS", kNoReport},
        {"IF_KEY WAS", "a component reads no function key: IF_KEY is refused at its line (PRC1052)"},
        {"IF_MODE IS", "a component has no mode: IF_MODE is refused at its line (PRC1052)"},
        {"RENAME FIELDS", "a component renames no file's fields: RENAME is refused at its line (PRC1052)"},
        {"FUNCTION RCV_LIST", "a component receives no working list: RCV_LIST is refused at its line (PRC0265)"},
    };
    if (const auto at = both.find(keyword); at != both.end())
        return at->second;
    const auto at = component.find(keyword);
    return components && at != component.end() ? at->second : nullptr;
}

}  // namespace

std::vector<std::string> NeverAtMost(const Tables& tables, const Reach& r, int& seen, bool components)
{
    std::vector<std::string> out;
    seen = 0;
    for (const auto& [cmd, params] : tables.params)
        for (const Param& p : params) {
            if ((p.layout != 'R' && p.layout != 'C') || p.entries < 2 || p.keyword[0] == '@')
                continue;
            ++seen;
            const std::string keyword = cmd + " " + p.keyword;
            const auto at = r.most.find(keyword);
            const int most = at == r.most.end() ? 0 : at->second;
            if (most < p.entries) {
                const char* why = CannotReach(keyword, components);
                out.push_back(keyword + ": " + std::to_string(most) + " of " + std::to_string(p.entries) +
                              (why ? std::string(": cannot reach: ") + why : ""));
            }
        }
    return out;
}

std::vector<std::string> GroupChangesMissing(const Reach& r)
{
    std::vector<std::string> out;
    for (const char* c : {"special *NULL", "special *DEFAULT", "special *NAVAIL", "special *HIVAL", "special *LOVAL",
                          "special *BLANK", "special *BLANKS", "special *ZERO", "special *ZEROS", "*ALL literal",
                          "'literal", "9literal", "field", "expression", "system variable", "multilingual"})
        if (!r.groupChanges.count(c))
            out.push_back(c);
    return out;
}

Reach ValueReach(const Tables& tables, const Program& p)
{
    std::map<std::string, const Field*> byName;
    for (const Field& f : p.fields)
        byName.emplace(f.name, &f);
    Reach r;
    // the kinds of one value of element e: each field it names, or its own
    const auto value = [&](const std::string& e, const std::string& t) {
        bool named = false;
        // (a file's correlation name in SELECT_SQL is no field, though a field may have the same name)
        for (const std::string& n : e == "SELECT_SQL FROM_FILES 2" ? std::vector<std::string>{} : NamesIn(t)) {
            const auto f = byName.find(n);
            if (f == byName.end())
                continue;
            named = true;
            r.kinds[e].insert(std::string(1, f->second->type));
            if (f->second->nullable)
                r.kinds[e].insert("null");
            r.sizes[e].insert(fieldSize(*f->second));
        }
        if (named) {
            if (t[0] == '\'')
                r.kinds[e].insert("expression");
            return;
        }
        const auto [kind, size] = literalKind(t);
        r.kinds[e].insert(kind);
        if (!size.empty())
            r.sizes[e].insert(size);
    };
    for (const std::string& line : AllLines(p)) {
        const auto [cmd, kws] = SplitLine(line);
        bool group = false;
        for (const auto& [kw, v] : kws)
            group = group || (cmd == "CHANGE" && kw == "FIELD" && v.rfind("XG_", 0) == 0);
        if (cmd == "CHANGE")
            arithmeticReach(byName, kws, r);
        for (const auto& [kw, v] : kws) {
            if (group && kw == "TO" && !v.empty())
                r.groupChanges.insert(groupChangeClass(v));
            const Param* param = tables.param(cmd, kw);
            if (!param || param->elements.empty())
                continue;
            if (param->layout == 'R' || param->layout == 'C') {
                int& most = r.most[cmd + " " + kw];
                most = std::max(most, static_cast<int>(Tokens(v).size()));
            }
            const auto element = [&](size_t i) {
                return cmd + " " + kw + " " + std::to_string(std::min(i, param->elements.size() - 1) + 1);
            };
            const std::vector<std::string> ts = Tokens(v);
            for (size_t i = 0; i < ts.size(); ++i) {
                const std::string& t = ts[i];
                if (param->layout != 'S' && t.size() > 1 && t.front() == '(' && t.back() == ')') {
                    const std::vector<std::string> inner = Tokens(t.substr(1, t.size() - 2));
                    for (size_t k = 0; k < inner.size(); ++k)
                        value(element(k), inner[k]);
                } else if (!t.empty()) {
                    value(element(param->layout == 'S' ? i : 0), t);
                }
            }
        }
    }
    return r;
}

const std::vector<std::string>& FieldKinds()
{
    static const std::vector<std::string> k = {"A", "P", "S", "L", "D", "E", "M", "Z", "I", "F", "Y",
                                               "H", "1", "U", "B", "2", "3", "4", "null"};
    return k;
}

const std::vector<Refusal>& Refusals()
{
    // (the check's type class: characters, bytes and large objects are of the alphanumeric class, a short
    // character of the numeric one, as the long and the double are)
    static const char* const kNumber = "a number is taken here: a field of an alphanumeric kind is refused (DCM0402)";
    static const char* const kText = "an alphanumeric value is taken here: a numeric field is refused (DCM0402)";
    static const char* const kNotNumber = "A E M Z H 1 B 2 3 4";
    static const char* const kNotText = "P S I F Y L D U";
    static const char* const kNoLength =
        "a large object's length is 0, which no field's new definition takes: DEFINE (PRC0058) and OVERRIDE "
        "(PRC0064) refuse one";
    static const char* const kNotPrinted = "E M Z I F Y H L D U 1 B 2 3 4";
    static const char* const kPrinted = "a report line places alphanumeric, packed and signed fields: PRC0047";
    static const char* const kStored =
        "the long and the double of the dictionary are moved whole (lists, records, data structures, "
        "exchange); the instruction table has no operation of their storage: an expression naming one is "
        "refused (PRC1810)";
    static const std::vector<Refusal> r = {
        // numbers: entry numbers, counters, positions and lengths, loop bounds, the values a report returns
        {"ADD_ENTRY AFTER 1", kNotNumber, kNumber},
        {"GET_ENTRY NUMBER 1", kNotNumber, kNumber},
        {"DLT_ENTRY NUMBER 1", kNotNumber, kNumber},
        {"LOC_ENTRY RET_NUMBER 1", kNotNumber, kNumber},
        {"BEGIN_LOOP *", kNotNumber, kNumber},
        {"BEGINCHECK KEEP_COUNT 1", kNotNumber, kNumber},
        {"DEF_REPORT RET_*", kNotNumber, kNumber},
        {"DEF_REPORT COPIES 1", kNotNumber, kNumber},
        {"DEF_ARRAY INDEXES 1", kNotNumber, kNumber},
        {"SUBSTRING FIELD 2", kNotNumber, kNumber},
        {"SUBSTRING FIELD 3", kNotNumber, kNumber},
        {"SUBSTRING INTO_FIELD 2", kNotNumber, kNumber},
        {"SUBSTRING INTO_FIELD 3", kNotNumber, kNumber},
        {"KEEP_TOTAL OF_FIELD 1", kNotNumber, "KEEP_TOTAL adds numbers: PRC0147"},
        {"KEEP_AVG OF_FIELD 1", kNotNumber, "KEEP_AVG adds numbers: PRC0147"},
        {"KEEP_TOTAL IN_FIELD 1", kNotNumber, "the result of KEEP_TOTAL is a number: PRC0148"},
        {"KEEP_COUNT IN_FIELD 1", kNotNumber, "the result of KEEP_COUNT is a number: PRC0148"},
        {"KEEP_AVG IN_FIELD 1", kNotNumber, "the result of KEEP_AVG is a number: PRC0148"},
        // alphanumeric values: the target of SUBSTRING, the status of an entry or of SQL
        {"SUBSTRING INTO_FIELD 1", kNotText, kText},
        {"GET_ENTRY RET_STATUS 1", kNotText, kText},
        {"LOC_ENTRY RET_STATUS 1", kNotText, kText},
        {"SELECT_SQL IO_STATUS 1", kNotText, kText},
        // a report line places alphanumeric, packed and signed fields only
        {"DEF_HEAD FIELDS 1", kNotPrinted, kPrinted},
        {"DEF_LINE FIELDS 1", kNotPrinted, kPrinted},
        {"DEF_BREAK FIELDS 1", kNotPrinted, kPrinted},
        {"DEF_FOOT FIELDS 1", kNotPrinted, kPrinted},
        // an array lies over the bytes of a field
        {"DEF_ARRAY OVERLAYING 1", kNotPrinted, "an array lies over the bytes of a fixed field: PRC0219"},
        // the kinds of the dictionary beyond the expression's: the long and the double no expression
        // reaches (the instruction table has no operation of their storage), bytes that are no CASE
        // subject, large objects that SELECT_SQL does not select and no defined field is like
        {"CHANGE TO 1", "L D", kStored},
        {"IF COND 1", "L D", kStored},
        {"DOWHILE COND 1", "L D", kStored},
        {"DOUNTIL COND 1", "L D", kStored},
        {"DEF_COND COND 1", "L D", kStored},
        {"CONDCHECK COND 1", "L D", kStored},
        {"LEAVE COND 1", "L D", kStored},
        {"CONTINUE COND 1", "L D", kStored},
        {"LOC_ENTRY WHERE 1", "L D", kStored},
        {"SELECTLIST WHERE 1", "L D", kStored},
        {"WHEN VALUE_IS 1", "L D B 2", kStored},
        {"CASE OF_FIELD 1", "L D B 2", "a CASE compares numbers, texts, dates and Booleans, not bytes (PRC1810); "
                                       "nor a long or a double, which no expression reaches"},
        {"VALUECHECK FIELD 1", "L D", kStored},
        {"SELECT_SQL FIELDS 1", "3 4", "a large object is no column SELECT_SQL selects: PRC0047"},
        {"SELECT_SQL USING 1", "3 4",
         "the statement of SELECT_SQL names the columns it selects, of which a large object is none (PRC0047)"},
        {"SELECT_SQL GROUP_BY 1", "3 4",
         "SELECT_SQL groups by columns it selects, of which a large object is none (PRC0047)"},
        {"DEFINE REFFLD 1", "3 4", kNoLength},
        {"DEFINE FIELD 1", "3 4", kNoLength},
        {"OVERRIDE REFFLD 1", "3 4", kNoLength},
        {"OVERRIDE FIELD 1", "3 4", kNoLength},
    };
    return r;
}

const char* Refused(const std::string& element, const std::string& kind)
{
    for (const Refusal& r : Refusals()) {
        const std::string e = r.elements;
        const bool whole = e.back() == '*' ? element.rfind(e.substr(0, e.size() - 1), 0) == 0 : element == e;
        if (whole && (" " + std::string(r.kinds) + " ").find(" " + kind + " ") != std::string::npos)
            return r.why;
    }
    return nullptr;
}

std::vector<std::string> Unreached(const Reach& r)
{
    std::vector<std::string> out;
    for (const auto& [e, kinds] : r.kinds) {
        const bool fields = std::any_of(FieldKinds().begin(), FieldKinds().end(),
                                        [&](const std::string& k) { return kinds.count(k) > 0; });
        if (!fields)
            continue;
        for (const std::string& k : FieldKinds())
            if (!kinds.count(k) && !Refused(e, k))
                out.push_back(e + ": " + k);
    }
    return out;
}

}  // namespace progen
