// The negative mode: a valid function with one keyword value changed to a
// value outside its keyword's list (any element of the keyword that has
// one), which the check must refuse at that line (DCM0310 naming the
// keyword and the value); or with one operand changed: a GOTO's label
// removed or emptied, a system variable where a field must be a target, a
// field of another file in a file command's field list (no finding: the
// program must then compile), each refused at its line with its own finding;
// or a value list filled up to a length its keyword takes with a special
// value at one position or at all of them (refused at its line where the
// list cannot take one, else a program that compiles); or a number past its
// keyword's width or its variable's (beyond its digits, below its least,
// past the 16-bit and 32-bit widths the generated code stores numbers in),
// refused at its line: too long (DCM0304) or not allowed (DCM0310); or a
// structure the check refuses at its line (a part of a CASE after its
// OTHERWISE, a routine inside a routine); or a key value its key field
// cannot hold; or a definition that meets one of its kind (a field given
// twice to arrays or to a list, a list defined twice), refused at its line.
#include <algorithm>
#include <initializer_list>
#include <iterator>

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

Negative MakeKeywordNegative(const Tables& tables, Program& p, uint64_t seed, bool widths = false);

/* A field of another file in a file command's FIELDS is a form the file
** commands take (the I/O module is handed it with the others): no finding,
** and the program must compile. */
constexpr const char* kFileFieldFinding = "none";

/* The line with keyword's bracket holding `content`: the bracket found from
** the keyword's name, or the keyword added at the end. */
std::string WithKeyword(const std::string& line, const std::string& keyword, const std::string& content)
{
    const size_t at = line.find(" " + keyword + "(");
    if (at == std::string::npos)
        return line + " " + keyword + "(" + content + ")";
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
    return line.substr(0, open + 1) + content + line.substr(close);
}

/* The lines (from 0) whose command is one of `commands`. */
std::vector<size_t> LinesOf(const Program& p, std::initializer_list<const char*> commands)
{
    std::vector<size_t> out;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        const std::string cmd = SplitLine(p.lines[i]).first;
        for (const char* c : commands)
            if (cmd == c)
                out.push_back(i);
    }
    return out;
}

/* Where a command added to the function goes: right after its FUNCTION
** line, outside every block. */
size_t FirstLineOfBody(const Program& p)
{
    return !p.lines.empty() && SplitLine(p.lines[0]).first == "FUNCTION" ? 1 : 0;
}

/* A GOTO whose label is removed (GOTO alone) or emptied (LABEL()): it jumps
** nowhere, PRC0046. A function without a GOTO gets one. */
Negative LabelNegative(Program& p, Choices& r)
{
    const std::vector<size_t> gotos = LinesOf(p, {"GOTO"});
    const std::string form = r.below(2) == 0 ? "GOTO" : "GOTO LABEL()";
    size_t at = 0;
    if (gotos.empty()) {
        at = FirstLineOfBody(p);
        p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at), form);
    } else {
        at = gotos[r.below(gotos.size())];
        p.lines[at] = p.lines[at].substr(0, LabelEnd(p.lines[at])) + form;
    }
    return {at + 1, "LABEL", "(none)", "PRC0046"};
}

/* Field list `list` of command `command` with `entry` added: in place of
** its last entry where the list already holds the most its FIELDS takes. */
std::string WithFieldAdded(const Tables& tables, const std::string& command, const std::string& list,
                           const std::string& entry)
{
    std::vector<std::string> entries = Tokens(list);
    const Param* param = tables.param(command, "FIELDS");
    if (param && param->entries > 0 && entries.size() >= size_t(param->entries))
        entries.resize(size_t(param->entries) - 1);
    std::string added;
    for (const std::string& e : entries)
        added += e + " ";
    return added + entry;
}

/* A system variable where a field must be a target: CHANGE's FIELD (PRC0211)
** or a file command's FIELDS, which the file's I/O reads into or writes
** from (PRC1196). A function with neither gets a CHANGE. */
Negative TargetNegative(const Tables& tables, Program& p, Choices& r)
{
    static const char* const kSystemVariables[] = {"*DATE", "*TIME", "*USER", "*FUNCTION"};
    const std::string variable = kSystemVariables[r.below(std::size(kSystemVariables))];
    std::vector<size_t> lines = LinesOf(p, {"CHANGE", "FETCH", "SELECT"});
    if (lines.empty()) {
        const size_t at = FirstLineOfBody(p);
        p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at), "CHANGE FIELD(" + variable + ") TO(*BLANK)");
        return {at + 1, "FIELD", variable, "PRC0211"};
    }
    const size_t at = lines[r.below(lines.size())];
    const auto [cmd, kws] = SplitLine(p.lines[at]);
    if (cmd == "CHANGE") {
        p.lines[at] = WithKeyword(p.lines[at], "FIELD", variable);
        return {at + 1, "FIELD", variable, "PRC0211"};
    }
    const auto fields = std::find_if(kws.begin(), kws.end(), [](const auto& k) { return k.first == "FIELDS"; });
    const std::string list = fields == kws.end() ? std::string() : fields->second;
    p.lines[at] = WithKeyword(p.lines[at], "FIELDS", WithFieldAdded(tables, cmd, list, variable));
    return {at + 1, "FIELDS", variable, "PRC1196"};
}

/* A field as a command names it: with '#' before a name shorter than ten
** characters, a name of ten bare (a field keyword takes ten in all). */
std::string Named(const std::string& field)
{
    return (field.size() < 10 ? "#" : "") + field;
}

/* A field of another file, and of no file of the command, added to a FETCH
** or SELECT's FIELDS: it checks clean and generates C and C# that compile.
** A function without a file command that names one of its files has
** nothing to change. */
Negative FileFieldNegative(const Tables& tables, Program& p, Choices& r)
{
    struct Candidate {
        size_t line;
        std::string field;
    };
    std::vector<Candidate> candidates;
    for (const size_t i : LinesOf(p, {"FETCH", "SELECT"})) {
        const auto [cmd, kws] = SplitLine(p.lines[i]);
        const auto from = std::find_if(kws.begin(), kws.end(), [](const auto& k) { return k.first == "FROM_FILE"; });
        if (from == kws.end())
            continue;
        const std::vector<std::string> named = Tokens(from->second);
        const auto file = std::find_if(p.files.begin(), p.files.end(),
                                       [&](const File& f) { return !named.empty() && f.name == named.front(); });
        if (file == p.files.end())
            continue;
        for (const File& other : p.files)
            for (const std::string& field : other.fields)
                if (std::find(file->fields.begin(), file->fields.end(), field) == file->fields.end())
                    candidates.push_back({i, field});
    }
    if (candidates.empty())
        return {};
    const Candidate& c = candidates[r.below(candidates.size())];
    const auto [cmd, kws] = SplitLine(p.lines[c.line]);
    const auto fields = std::find_if(kws.begin(), kws.end(), [](const auto& k) { return k.first == "FIELDS"; });
    const std::string list = fields == kws.end() ? std::string() : fields->second;
    const std::string written = Named(c.field);
    p.lines[c.line] = WithKeyword(p.lines[c.line], "FIELDS", WithFieldAdded(tables, cmd, list, written));
    return {c.line + 1, "FIELDS", written, kFileFieldFinding};
}

/* The lists of values whose entries a special value may stand in: the
** checked values and ranges, the parameters handed to a program, a
** routine, a built-in function or a job, the key values of the file
** commands and the data of a message. The finding is the one refusal a
** list may get instead of a program that compiles ("any": a finding at the
** list's line, whichever). */
struct ValueList {
    const char* command;
    const char* keyword;
    const char* finding;
};
constexpr ValueList kValueLists[] = {
    {"VALUECHECK", "WITH_LIST", "PRC1411"},
    {"RANGECHECK", "RANGE", "PRC1411"},
    {"CALLCHECK", "PROG_PARM", "any"},
    {"CALL", "PARMS", "any"},
    {"SUBMIT", "PARMS", "any"},
    {"EXECUTE", "WITH_PARMS", "any"},
    {"USE", "WITH_ARGS", "any"},
    {"FETCH", "WITH_KEY", "any"},
    {"SELECT", "WITH_KEY", "any"},
    {"DELETE", "WITH_KEY", "any"},
    {"UPDATE", "WITH_KEY", "any"},
    {"CHECK_FOR", "WITH_KEY", "any"},
    {"FILECHECK", "WITH_KEY", "any"},
    {"BROWSE", "WITH_KEY", "any"},
    {"MESSAGE", "MSGDTA", "any"},
    {"VALUECHECK", "MSGDTA", "any"},
    {"RANGECHECK", "MSGDTA", "any"},
};

constexpr const char* kSpecialValues[] = {"*BLANK",  "*BLANKS", "*ZERO",  "*ZEROS",
                                          "*ZEROES", "*NULL",   "*HIVAL", "*LOVAL"};

/* A value list of the function (a kind of list drawn first, then one of
** its lines; a check of a list of values added where it has none, at
** times) filled up to a length drawn up to its keyword's maximum (the
** maximum one time in two), its entries the list's
** own in turn, with a special value at one position drawn or, one time in
** three, at every position (a range: in one of its bounds, or both). A
** function without such a list has nothing to change. */
Negative SpecialListNegative(const Tables& tables, Program& p, Choices& r)
{
    // a function without a list of checked values gets one, one time in
    // two: a VALUECHECK or RANGECHECK of one value of its field's kind
    if (LinesOf(p, {"VALUECHECK", "RANGECHECK"}).empty() && r.below(2) == 0) {
        std::vector<const Field*> checkable;
        for (const Field& f : p.fields)
            if (std::string("APSIFEMZH").find(f.type) != std::string::npos)
                checkable.push_back(&f);
        if (!checkable.empty()) {
            const Field& f = *checkable[r.below(checkable.size())];
            const bool number = std::string("PSIF").find(f.type) != std::string::npos;
            const std::string line =
                r.below(2) == 0 ? "VALUECHECK FIELD(" + Named(f.name) + ") WITH_LIST(" + (number ? "1" : "'A'") + ")"
                                : "RANGECHECK FIELD(" + Named(f.name) + ") RANGE(" + (number ? "(1 2)" : "('A' 'B')") + ")";
            p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(FirstLineOfBody(p)), line);
        }
    }
    struct Candidate {
        size_t line;
        const ValueList* list;
        std::string content;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        const auto [cmd, kws] = SplitLine(p.lines[i]);
        // (a checked list of a field of a kind that takes no special value is left: the check refuses
        // it for the kind, not for the list)
        char kind = ' ';
        for (const auto& [keyword, content] : kws)
            if (keyword == "FIELD" && (cmd == "VALUECHECK" || cmd == "RANGECHECK"))
                for (const Field& f : p.fields)
                    if (Named(f.name) == content)
                        kind = f.type;
        for (const ValueList& l : kValueLists)
            if (cmd == l.command)
                for (const auto& [keyword, content] : kws)
                    if (keyword == l.keyword && !Tokens(content).empty() &&
                        (keyword == "MSGDTA" || ListTakesSpecialValues(kind, keyword == "RANGE")))
                        candidates.push_back({i, &l, content});
    }
    if (candidates.empty())
        return {};
    // a kind of list drawn first, each kind the function holds alike, then one of its lines
    std::vector<const ValueList*> kinds;
    for (const Candidate& c : candidates)
        if (std::find(kinds.begin(), kinds.end(), c.list) == kinds.end())
            kinds.push_back(c.list);
    const ValueList* kind = kinds[r.below(kinds.size())];
    std::vector<const Candidate*> ofKind;
    for (const Candidate& c : candidates)
        if (c.list == kind)
            ofKind.push_back(&c);
    const Candidate& c = *ofKind[r.below(ofKind.size())];
    const Param* param = tables.param(c.list->command, c.list->keyword);
    const size_t most = param && param->entries > 0 ? size_t(param->entries) : 1;
    const size_t n = r.below(2) == 0 ? most : 1 + r.below(most);
    const bool everywhere = r.below(3) == 0;
    const size_t at = r.below(n);
    const std::string special = kSpecialValues[r.below(std::size(kSpecialValues))];
    const std::vector<std::string> own = Tokens(c.content);
    const bool ranges = std::string(c.list->keyword) == "RANGE";
    std::string content;
    for (size_t i = 0; i < n; ++i) {
        std::string entry = own[i % own.size()];
        if (everywhere || i == at) {
            if (ranges) {
                std::vector<std::string> bounds = Tokens(entry.size() > 1 ? entry.substr(1, entry.size() - 2) : "");
                bounds.resize(2, "0");
                const size_t which = r.below(3);  // the first bound, the second, or both
                if (which != 1)
                    bounds[0] = special;
                if (which != 0)
                    bounds[1] = special;
                entry = "(" + bounds[0] + " " + bounds[1] + ")";
            } else {
                entry = special;
            }
        }
        content += (content.empty() ? "" : " ") + entry;
    }
    p.lines[c.line] = WithKeyword(p.lines[c.line], c.list->keyword, content);
    return {c.line + 1, c.list->keyword, special, std::string("special-") + c.list->finding};
}

/* A structure the check refuses at its line: an OTHERWISE that is not the
** last part of its CASE (a WHEN of the CASE, or OTHERWISE again, right
** after it: PRC1431), or a routine opened inside another (a SUBROUTINE
** within a SUBROUTINE of the function, or within one added at its end:
** the routine-scope finding, DCM9898). */
Negative StructureNegative(Program& p, Choices& r)
{
    const std::vector<size_t> others = LinesOf(p, {"OTHERWISE"});
    if (!others.empty() && r.below(2) == 0) {
        const size_t at = others[r.below(others.size())];
        // the WHEN of the same CASE before it, read back over the CASE
        // blocks nested in its parts
        std::string when;
        for (size_t i = at, depth = 0; i-- > 0;) {
            const std::string cmd = SplitLine(p.lines[i]).first;
            if (cmd == "ENDCASE")
                ++depth;
            else if (cmd == "CASE" && depth-- == 0)
                break;
            else if (cmd == "WHEN" && depth == 0) {
                when = p.lines[i].substr(LabelEnd(p.lines[i]));
                break;
            }
        }
        const std::string part = !when.empty() && r.below(2) == 0 ? when : "OTHERWISE";
        p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at + 1), part);
        return {at + 2, SplitLine(part).first, "OTHERWISE", "PRC1431"};
    }
    const std::vector<size_t> routines = LinesOf(p, {"SUBROUTINE"});
    size_t at = 0;
    if (routines.empty() || r.below(3) == 0) {
        p.lines.push_back("SUBROUTINE NAME(PNEGOUT)");
        p.lines.push_back("ENDROUTINE");
        at = p.lines.size() - 2;
    } else {
        at = routines[r.below(routines.size())];
    }
    p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at + 1), {"SUBROUTINE NAME(PNEGIN)", "ENDROUTINE"});
    return {at + 2, "SUBROUTINE", "SUBROUTINE", "DCM9898"};
}

/* A key value of a file command that its key field cannot hold: a text
** one character longer than an alphanumeric key, a number one integer
** digit or one decimal past a packed or signed key. The check fits a
** literal key value to its key field as CHANGE fits a value to its field,
** and refuses it at its line (DCM0403 too long, DCM0404 too many
** decimals). Line 0 when no FETCH or SELECT names a key of such a field. */
Negative KeyWidthNegative(Program& p, Choices& r)
{
    struct Candidate {
        size_t line;
        const Field* key;
    };
    std::vector<Candidate> candidates;
    for (const size_t i : LinesOf(p, {"FETCH", "SELECT"})) {
        const auto [cmd, kws] = SplitLine(p.lines[i]);
        const auto from = std::find_if(kws.begin(), kws.end(), [](const auto& k) { return k.first == "FROM_FILE"; });
        const auto keys = std::find_if(kws.begin(), kws.end(), [](const auto& k) { return k.first == "WITH_KEY"; });
        if (from == kws.end() || keys == kws.end() || Tokens(keys->second).empty())
            continue;
        const std::vector<std::string> named = Tokens(from->second);
        const auto file = std::find_if(p.files.begin(), p.files.end(),
                                       [&](const File& f) { return !named.empty() && f.name == named.front(); });
        if (file == p.files.end() || file->keys.empty())
            continue;
        const auto key = std::find_if(p.fields.begin(), p.fields.end(),
                                      [&](const Field& f) { return f.name == file->keys.front(); });
        // a value of at most 20 characters: a key text of up to 17, a number of up to 18 digits
        if (key != p.fields.end() && ((key->type == 'A' && key->length <= 17) ||
                                      ((key->type == 'P' || key->type == 'S') && key->length <= 17)))
            candidates.push_back({i, &*key});
    }
    if (candidates.empty())
        return {};
    const Candidate& c = candidates[r.below(candidates.size())];
    const Field& k = *c.key;
    std::string value, finding = "DCM0403";
    if (k.type == 'A') {
        value = quote(std::string(size_t(k.length) + 1, 'K'));
    } else if (k.decimals > 0 && r.below(2) == 0) {
        value = "0." + std::string(size_t(k.decimals) + 1, '1');
        finding = "DCM0404";
    } else {
        value = "1" + std::string(size_t(k.length - k.decimals), '0');
    }
    const auto [cmd, kws] = SplitLine(p.lines[c.line]);
    const auto keys = std::find_if(kws.begin(), kws.end(), [](const auto& kw) { return kw.first == "WITH_KEY"; });
    std::vector<std::string> entries = Tokens(keys->second);
    entries.front() = value;
    std::string content;
    for (const std::string& e : entries)
        content += (content.empty() ? "" : " ") + e;
    p.lines[c.line] = WithKeyword(p.lines[c.line], "WITH_KEY", content);
    return {c.line + 1, "WITH_KEY", value, finding};
}

/* The entries of a keyword's bracket on the line; empty when it has none. */
std::vector<std::string> EntriesOf(const std::string& line, const std::string& keyword)
{
    const auto kws = SplitLine(line).second;
    const auto at = std::find_if(kws.begin(), kws.end(), [&](const auto& k) { return k.first == keyword; });
    return at == kws.end() ? std::vector<std::string>() : Tokens(at->second);
}

/* The entries the keyword keeps when one is added: all of them, or all but
** the last where it already holds the most it takes. */
std::vector<std::string> KeptEntries(const Tables& tables, const std::string& command, const std::string& keyword,
                                     std::vector<std::string> entries)
{
    const Param* param = tables.param(command, keyword);
    if (param && param->entries > 0 && entries.size() >= size_t(param->entries))
        entries.resize(size_t(param->entries) - 1);
    return entries;
}

/* The entries with one of them (drawn) given again at the end: the bracket
** and the entry. */
std::pair<std::string, std::string> WithEntryRepeated(const Tables& tables, const std::string& command,
                                                      const std::string& keyword,
                                                      const std::vector<std::string>& entries, Choices& r)
{
    const std::vector<std::string> kept = KeptEntries(tables, command, keyword, entries);
    const std::string entry = kept[r.below(kept.size())];
    std::string added;
    for (const std::string& e : kept)
        added += e + " ";
    return {added + entry, entry};
}

/* A definition that meets one of its kind, where the program would lose a
** value or a list: a field given twice in a DEF_ARRAY's OF_FIELDS (PRC1421)
** or given to a second array (PRC1421, at the second), a field given twice
** in a DEF_LIST's FIELDS (PRC1422), a DEF_LIST given again (PRC1423, at the
** second). A function with no DEF_LIST gets one of its first field, given
** twice. */
Negative TwiceNegative(const Tables& tables, Program& p, Choices& r)
{
    std::vector<size_t> arrays;
    for (const size_t i : LinesOf(p, {"DEF_ARRAY"}))
        if (!EntriesOf(p.lines[i], "OF_FIELDS").empty())
            arrays.push_back(i);
    const std::vector<size_t> lists = LinesOf(p, {"DEF_LIST"});
    const size_t form = r.below(4);
    if (form < 2 && !arrays.empty()) {
        const size_t at = arrays[r.below(arrays.size())];
        const std::vector<std::string> of = EntriesOf(p.lines[at], "OF_FIELDS");
        if (form == 0 && of.size() > 1) {
            const auto [bracket, field] = WithEntryRepeated(tables, "DEF_ARRAY", "OF_FIELDS", of, r);
            p.lines[at] = WithKeyword(p.lines[at], "OF_FIELDS", bracket);
            return {at + 1, "OF_FIELDS", field, "PRC1421"};
        }
        const std::string field = of[r.below(of.size())];
        const std::vector<std::string> indexes = EntriesOf(p.lines[at], "INDEXES");
        p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at + 1),
                       "DEF_ARRAY NAME(#PGK) INDEXES(" + (indexes.empty() ? std::string("#PGX") : indexes.front()) +
                           ") OF_FIELDS(" + field + ")");
        return {at + 2, "OF_FIELDS", field, "PRC1421"};
    }
    if (lists.empty()) {
        if (p.fields.empty())
            return {};
        const size_t at = FirstLineOfBody(p);
        const std::string field = Named(p.fields.front().name);
        p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at),
                       "DEF_LIST NAME(#PGTWICE) FIELDS(" + field + " " + field + ") TYPE(*WORKING)");
        return {at + 1, "FIELDS", field, "PRC1422"};
    }
    const size_t at = lists[r.below(lists.size())];
    const std::vector<std::string> fields = EntriesOf(p.lines[at], "FIELDS");
    if (form == 2 && fields.size() > 1) {
        const auto [bracket, field] = WithEntryRepeated(tables, "DEF_LIST", "FIELDS", fields, r);
        p.lines[at] = WithKeyword(p.lines[at], "FIELDS", bracket);
        return {at + 1, "FIELDS", field, "PRC1422"};
    }
    const std::vector<std::string> name = EntriesOf(p.lines[at], "NAME");
    const std::string again = p.lines[at];
    p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at + 1), again);
    return {at + 2, "NAME", name.empty() ? std::string() : name.front(), "PRC1423"};
}

}  // namespace

Negative MakeNegative(const Tables& tables, Program& p, uint64_t seed)
{
    // one seed in two changes an operand instead of a keyword value: a
    // label, a target, a file's field, a value list's entries in turn
    Choices operands{seed * 104729u + 5u};
    switch (seed % 8) {
    case 1:
        // one seed in three of the labels' share: a definition that meets one of its kind
        if (seed % 3 == 0)
            if (Negative n = TwiceNegative(tables, p, operands); n.line != 0)
                return n;
        return LabelNegative(p, operands);
    case 4:
        // one seed in sixteen a structure, one in sixteen a key value past its key field
        if (seed % 16 == 4)
            return StructureNegative(p, operands);
        if (Negative n = KeyWidthNegative(p, operands); n.line != 0)
            return n;
        break;
    case 3: return TargetNegative(tables, p, operands);
    case 5:
        if (Negative n = FileFieldNegative(tables, p, operands); n.line != 0)
            return n;
        break;
    case 7:
        if (Negative n = SpecialListNegative(tables, p, operands); n.line != 0)
            return n;
        break;
    case 6:  // a field of a kind the element refuses (progen_negative_kinds.cpp)
        if (Negative n = KindNegative(p, seed); n.line != 0)
            return n;
        [[fallthrough]];  // no element of the function takes a field: a number past its width
    case 2:
        // one seed in four of the keyword values: a number past its width
        if (Negative n = MakeKeywordNegative(tables, p, seed, true); n.line != 0)
            return n;
        break;
    default: break;
    }
    return MakeKeywordNegative(tables, p, seed);
}

namespace {

/* The numbers past the element's width or its variable's: one past its
** most and one below its least, and the edges of the 16-bit and 32-bit
** widths that lie beyond them; with the finding each gets (too long past
** the most or past what its storage holds, not allowed below the least). */
std::vector<std::pair<long long, const char*>> PastWidth(const Element& e)
{
    const long long kindLeast = e.kind == 'H' ? -32768 : -2147483648LL;
    std::vector<std::pair<long long, const char*>> out;
    const auto add = [&](long long v) {
        if (v > e.highest || v < kindLeast)
            out.push_back({v, "DCM0304"});
        else if (v < e.lowest)
            out.push_back({v, "DCM0310"});
    };
    add(e.highest + 1LL);
    add(e.lowest - 1LL);
    for (const long long edge : {32767LL, 32768LL, 65535LL, 65536LL, 2147483647LL, 2147483648LL})
        add(edge), add(-edge - 1);
    return out;
}

Negative MakeKeywordNegative(const Tables& tables, Program& p, uint64_t seed, bool widths)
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
            const bool positional =
                param.elements.size() == 1 && param.elements[0].dflt.empty() && param.layout == 'S' && !given;
            for (size_t e = 0; e < param.elements.size(); ++e) {
                // a number with a list of values is held to its list first
                const Element& el = param.elements[e];
                const bool changed = widths ? el.highest >= el.lowest && el.values.empty() : !el.values.empty();
                if (changed && !positional && (given || e == 0 || param.layout == 'S'))
                    candidates.push_back({i, &param, e, given, given ? kw->second : std::string()});
            }
        }
    }
    if (candidates.empty())
        return {};
    Choices r{seed * 7919u + 17u};
    const Candidate& c = candidates[r.below(candidates.size())];
    std::string value, finding = "DCM0310";
    if (widths) {
        const auto past = PastWidth(c.param->elements[c.element]);
        const auto& [number, refusal] = past[r.below(past.size())];
        value = std::to_string(number);
        finding = std::string("width-") + refusal;
    } else {
        const std::vector<std::string> outside = Outside(c.param->elements[c.element]);
        value = outside[r.below(outside.size())];
    }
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
    line = WithKeyword(line, keyword, content);
    return {c.line + 1, keyword, value, finding};
}

}  // namespace

}  // namespace progen
