// Further forms of the function writer: routines that execute routines
// written before them and themselves (under a counter that ends the
// recursion), RETURN out of a subroutine, array elements as operands of
// conditions, CASE subjects, WHEN values and expressions (an array of two
// index fields), named conditions joining named conditions, SELECT_SQL
// columns computed by SQL expressions, built-ins taking or returning a
// working list, of no argument, or with an argument left out by a
// placeholder; and the classes of construct a program holds, which the
// coverage counts.
#include <cctype>
#include <initializer_list>
#include <regex>

#include "progen_writer.h"

namespace progen {

using std::to_string;

// ---- routines ----------------------------------------------------------------

bool Writer::reaches(size_t from, int to) const
{
    std::vector<size_t> work = {from};
    std::set<size_t> seen = {from};
    while (!work.empty()) {
        const size_t r = work.back();
        work.pop_back();
        if (int(r) == to)
            return true;
        const auto c = calls_.find(int(r));
        if (c == calls_.end())
            continue;
        for (const size_t n : c->second)
            if (seen.insert(n).second)
                work.push_back(n);
    }
    return false;
}

bool Writer::callable(int from, size_t to) const
{
    if (reaches(to, from))  // it would come back to the caller: a recursion with no end
        return false;
    // a routine already written: its loops count on the fields of the level it was written at,
    // and it may add entries to a list unless it was written for a SELECTLIST's body
    if (subset_ && from >= 0 && int(to) < from)
        return level_ <= subs_[to].level && (!addsNoEntry() || subs_[to].selecting);
    return true;
}

void Writer::recursion(size_t i)
{
    if (inComponent_ || subs_[i].counter.empty())
        return;
    // the routine executes itself at the top of its body while a counter of its own stays below
    // its bound: a few rounds over the whole run
    const std::string d = subs_[i].counter;
    emit("IF COND(" + quote(ref(d) + one({" < ", " *LT "}) + number(1, 2)) + ")", false);
    emit("CHANGE FIELD(" + ref(d) + ") TO(" + quote(ref(d) + " + 1") + ")", false);
    called(int(i), i);
    emit(executeLine(subs_[i]));
    emit("ENDIF");
}

// ---- array elements ----------------------------------------------------------

std::string Writer::element(const Family* fam)
{
    if (array_.empty() || inComponent_ || elementless() || (fam && FamilyOf(field(arrayOf_).type) != *fam))
        return "";
    // the subset reads an element only through the second index, set once within the array
    const std::string index = subset_ ? index2_ : index2_.empty() || chance(50) ? index_ : index2_;
    return index.empty() ? "" : "#" + array_ + ref(index);
}

Field Writer::elementField(const std::string& e) const
{
    Field f = field(arrayOf_);
    f.name = e.substr(1);
    return f;
}

std::string Writer::elementComparison()
{
    const std::string e = element();
    if (e.empty())
        return "";
    const Field f = elementField(e);
    const std::string right = operandFor(f);
    if (right == "*NULL" || right == "*BLANK" || right == "*ZERO")
        return e + " " + one({"=", "<>", "*EQ", "*NE"}) + " " + right;
    if (right[0] != '#' && chance(15))
        return right + " " + comparator(f) + " " + e;
    return e + " " + comparator(f) + " " + right;
}

// ---- named conditions --------------------------------------------------------

std::string Writer::conditionOfConditions()
{
    if (conds_.empty())
        return "";
    std::string s;
    const int n = rnd(1, 3);
    for (int i = 0; i < n; ++i) {
        std::string term = pick(conds_);
        if (chance(30))
            term = "(" + term + one({" AND ", " OR "}) + comparison() + ")";
        s += (s.empty() ? "" : one({" AND ", " OR ", " *AND ", " *OR "})) + term;
    }
    if (s.find(' ') == std::string::npos)  // one name alone: with a comparison, or as it stands
        return chance(50) ? s : quote(s + one({" AND ", " OR "}) + comparison());
    return s.size() < 400 ? quote(s) : "";
}

// ---- SELECT_SQL columns ------------------------------------------------------

std::pair<std::string, std::string> Writer::sqlColumns(const std::vector<std::string>& columns, const std::string& prefix)
{
    std::vector<std::string> numbers, texts;
    for (const std::string& c : columns)
        if (!field(c).nullable) {
            if (std::string("PSI").find(field(c).type) != std::string::npos)
                numbers.push_back(c);
            else if (field(c).type == 'A')
                texts.push_back(c);
        }
    std::set<std::string> taken;
    std::string list, group;
    // the plain columns, grouped
    for (const std::string& c : some(columns, rnd(0, 2) + 1))
        if (chance(70) && taken.insert(c).second) {
            list += (list.empty() ? "" : " ") + ref(c);
            group += (group.empty() ? "" : ", ") + prefix + c;
        }
    // the computed ones, each into a field of its kind
    int computed = 0;
    for (int i = 0, n = spread(4); i < n; ++i) {
        std::string expression, into;
        const int how = rnd(0, 3);
        if (how == 0) {  // a count into a whole number
            std::vector<std::string> whole;
            for (const std::string& f : ofTypes("PSI", false))
                if (field(f).decimals == 0 && field(f).length >= 5 && !taken.count(f))
                    whole.push_back(f);
            if (whole.empty())
                continue;
            expression = "COUNT(*)", into = pick(whole);
        } else if (how < 3 && !numbers.empty()) {  // an aggregate of a number into a field of its definition
            const std::string c = pick(numbers);
            expression = one({"SUM", "MAX", "MIN", "AVG"}) + "(" + prefix + c + ")";
            std::vector<std::string> like;
            for (const std::string& f : allFields())
                if (field(f).type == field(c).type && field(f).length == field(c).length &&
                    field(f).decimals == field(c).decimals && !field(f).nullable && !taken.count(f))
                    like.push_back(f);
            if (like.empty())
                continue;
            into = pick(like);
        } else if (!texts.empty()) {  // the least or greatest text into an alphanumeric field as long
            const std::string c = pick(texts);
            expression = one({"MAX", "MIN"}) + "(" + prefix + c + ")";
            std::vector<std::string> like;
            for (const std::string& f : alpha_)
                if (field(f).length == field(c).length && !field(f).nullable && !taken.count(f))
                    like.push_back(f);
            if (like.empty())
                continue;
            into = pick(like);
        } else {
            continue;
        }
        taken.insert(into);
        list += (list.empty() ? "" : " ") + ("(" + ref(into) + " " + quote(expression) + ")");
        ++computed;
    }
    if (computed == 0)
        return {};
    return {list, group};
}

// ---- built-ins ---------------------------------------------------------------

std::string Writer::builtinValue(const BuiltinValue& v, bool argument, bool placeholder)
{
    if (placeholder && chance(30))  // left out, a later value given
        return argument ? one({"*N", "*DFT", "*DEFAULT"}) : "*N";
    if (v.type == 'L') {
        std::vector<std::string> working;
        for (const List& l : lists_)
            if (!l.browse)
                working.push_back(l.name);
        return working.empty() ? "" : ref(pick(working));
    }
    if (argument && chance(35))
        return v.type == 'A' ? alphaLiteral(v.length) : numLiteral({"", 'P', v.length, v.decimals, false, ""});
    const std::vector<std::string> fs = ofTypes(v.type == 'A' ? textKinds() : numberKinds());
    return fs.empty() ? "" : ref(byKind(fs));
}

// ---- statements --------------------------------------------------------------

bool Writer::widened(int depth)
{
    if (inComponent_)
        return false;
    switch (rnd(0, 3)) {
    case 0:  // a subroutine left before its end
        if (curSub_ < 0 || inMain_)
            return false;
        guarded(condition(), "RETURN");
        return true;
    case 1: {  // a test of an array element
        const std::string c = depth < 6 ? elementComparison() : "";
        if (c.empty())
            return false;
        nested("IF COND(" + quote(c) + ")", depth, 2);
        if (chance(30))
            nested("ELSE", depth, 1);
        emit("ENDIF");
        return true;
    }
    case 2: {  // a number computed from an array element
        const Family numeric = Family::Number;
        const std::string e = element(&numeric);
        if (e.empty())
            return false;
        const Field f = field(pick(num_));
        const std::string v = quote(e + one({" + ", " - ", " * "}) + (chance(50) ? numField() : anyNumber()));
        const std::string line = "CHANGE FIELD(" + ref(f.name) + ") TO(" + v + ")";
        if (const std::string fit = subset_ ? fits(v, f, false) : ""; !fit.empty())
            guarded(quote(fit), line);
        else
            emit(line);
        return true;
    }
    default:  // a CASE of an array element
        if (depth >= 6 || element().empty())
            return false;
        elementCase_ = true;
        caseOf(depth);
        return true;
    }
}

// ---- classes of construct ----------------------------------------------------

const std::vector<std::string>& ClassNames()
{
    static const std::vector<std::string> n = {
        "USE list argument",          "USE list receiver",          "USE argument placeholder",
        "USE of no argument",         "EXECUTE of an earlier routine", "EXECUTE guarded recursion",
        "RETURN in a subroutine",     "array element in a condition",  "array element as CASE subject",
        "array element in WHEN",      "array element in an expression", "array of two index fields",
        "three to nine reports",      "report 9",                    "WHEN of several values",
        "WHEN range",                 "DEF_COND of named conditions", "SELECT_SQL column expression",
    };
    return n;
}

namespace {

const char* const kHeldKinds[] = {"number holder's value", "text holder's value", "field-class member's value",
                                  "property a class defines"};
const char* const kHeldPlaces[] = {"in a condition",   "in a loop test",  "as CASE subject", "in WHEN",
                                   "as CHANGE target", "as CHANGE value", "in an expression", "in ASSIGN"};
/* The field types an operand of a component is counted by: numbers
** (packed, signed, integer, float) first, which alone take part in
** arithmetic; then texts (fixed, varying), dates, times, timestamps and
** Booleans. */
constexpr const char* kTypes = "PSIFAHEMZY";
constexpr size_t kNumberTypes = 4;

/* What a class a component defines says each of its properties is: the
** field behind its *AUTO accessor, else the class of the map its GET
** routine hands out (*OUTPUT, *BOTH, *RESULT) or its SET routine takes in
** (*INPUT, *BOTH), GET first; by property. */
std::map<std::string, std::string> propertyValues(const Component& c)
{
    std::map<std::string, std::string> out;
    std::map<std::string, std::pair<std::string, std::string>> accessors;  // property: GET and SET routines
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> maps;  // routine: (direction, class)
    std::string routine;
    for (const std::string& line : c.lines) {
        const auto [cmd, kws] = SplitLine(line);
        std::map<std::string, std::string> kw(kws.begin(), kws.end());
        if (cmd == "DEFINE_PTY") {
            const std::string name = kw["NAME"];
            for (const char* accessor : {"GET", "SET"}) {
                const std::vector<std::string> words = Tokens(kw[accessor]);
                if (words.size() == 2 && words[0] == "*AUTO" && !NamesIn(words[1]).empty())
                    out.emplace(name, NamesIn(words[1]).front());
                else if (words.size() == 1)
                    (std::string(accessor) == "GET" ? accessors[name].first : accessors[name].second) = words[0];
            }
        } else if (cmd == "PTYROUTINE") {
            routine = kw["NAME"];
        } else if (cmd == "ENDROUTINE") {
            routine.clear();
        } else if (cmd == "DEFINE_MAP" && !routine.empty() && !NamesIn(kw["CLASS"]).empty()) {
            maps[routine].push_back({kw["FOR"], NamesIn(kw["CLASS"]).front()});
        }
    }
    for (const auto& [property, routines] : accessors) {
        const auto find = [&](const std::string& r, std::initializer_list<const char*> directions) -> std::string {
            for (const auto& [direction, cls] : maps[r])
                for (const char* d : directions)
                    if (direction == d)
                        return cls;
            return "";
        };
        std::string cls = find(routines.first, {"*OUTPUT", "*BOTH", "*RESULT"});
        if (cls.empty())
            cls = find(routines.second, {"*INPUT", "*BOTH"});
        if (!cls.empty())
            out.emplace(property, cls);
    }
    return out;
}

/* The members' properties and the record members in the commands of the
** components: by the member's class (a primitive value holder, a component
** written before, or a field: a DEFINE_COM or a DEFINE_MAP of a field
** class), and by the field type of each property and record member. */
void componentClasses(const Program& p, std::set<std::string>& out)
{
    std::map<std::string, char> typeOf;  // the program's fields
    for (const Field& f : p.fields)
        typeOf[f.name] = f.type;
    std::map<std::string, std::map<std::string, std::string>> written;  // a class: its properties' values
    for (const Component& c : p.components)
        written[c.name] = propertyValues(c);
    static const std::regex property(R"(#([A-Z0-9_@$]+)\.([A-Za-z0-9_]+))");
    for (const Component& c : p.components) {
        std::map<std::string, std::string> classOf;
        std::map<std::string, std::set<std::string>> records;
        for (const Record& r : c.records)
            records[r.name].insert(r.members.begin(), r.members.end());
        for (const std::string& line : c.lines) {
            const auto [cmd, kws] = SplitLine(line);
            std::map<std::string, std::string> kw(kws.begin(), kws.end());
            if ((cmd == "DEFINE_COM" || cmd == "DEFINE_MAP") && kw.count("CLASS") && kw.count("NAME") &&
                !NamesIn(kw["NAME"]).empty() && !NamesIn(kw["CLASS"]).empty())
                classOf[NamesIn(kw["NAME"]).front()] = NamesIn(kw["CLASS"]).front();
            const auto kindOf = [&](const std::string& member) -> const char* {
                const auto it = classOf.find(member);
                if (it == classOf.end())
                    return nullptr;
                if (it->second == "PRIM_NMBR")
                    return kHeldKinds[0];
                if (it->second == "PRIM_ALPH")
                    return kHeldKinds[1];
                if (written.count(it->second))
                    return kHeldKinds[3];
                return it->second.rfind("PRIM_", 0) == 0 ? nullptr : kHeldKinds[2];
            };
            // the field type of "#SCOPE.FEATURE" and whether it is a record's member; 0 for none
            const auto typeOfOperand = [&](const std::string& scope, const std::string& feature, bool& member) -> char {
                std::string upperFeature = feature;
                for (char& ch : upperFeature)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                member = records.count(scope) && records[scope].count(upperFeature);
                const auto type = [&](const std::string& f) {
                    const auto t = typeOf.find(f);
                    return t == typeOf.end() ? '\0' : t->second;
                };
                if (member)
                    return type(upperFeature);
                const auto it = classOf.find(scope);
                if (it == classOf.end())
                    return '\0';
                if (it->second == "PRIM_NMBR")
                    return 'P';
                if (it->second == "PRIM_ALPH")
                    return 'A';
                if (written.count(it->second)) {
                    const auto v = written[it->second].find(upperFeature);
                    return v == written[it->second].end() ? '\0' : type(v->second);
                }
                return upperFeature == "VALUE" ? type(it->second) : '\0';
            };
            const auto note = [&](const std::string& text, const char* place) {
                for (std::sregex_iterator m(text.begin(), text.end(), property), end; m != end; ++m) {
                    if (const char* kind = kindOf((*m)[1]))
                        out.insert(std::string("member ") + kind + " " + place);
                    bool member = false;
                    if (const char type = typeOfOperand((*m)[1], (*m)[2], member); type != '\0')
                        out.insert(std::string(member ? "record member" : "property") + " of type " + type + " " +
                                   place);
                }
            };
            if (cmd == "IF")
                note(kw["COND"], kHeldPlaces[0]);
            else if (cmd == "DOWHILE" || cmd == "DOUNTIL")
                note(kw["COND"], kHeldPlaces[1]);
            else if (cmd == "CASE")
                note(kw["OF_FIELD"], kHeldPlaces[2]);
            else if (cmd == "WHEN")
                note(kw["VALUE_IS"], kHeldPlaces[3]);
            else if (cmd == "CHANGE") {
                note(kw["FIELD"], kHeldPlaces[4]);
                const std::string& to = kw["TO"];
                const bool expression = to.rfind("'", 0) == 0 && std::regex_search(to, std::regex(R"( [-+*/] )"));
                note(to, expression ? kHeldPlaces[6] : kHeldPlaces[5]);
            } else if (cmd == "ASSIGN" || cmd == "_ASSIGN")
                note(line, kHeldPlaces[7]);
        }
    }
}

}  // namespace

const std::vector<std::string>& ComponentClassNames()
{
    static const std::vector<std::string> n = [] {
        std::vector<std::string> names;
        for (const char* kind : kHeldKinds)
            for (const char* place : kHeldPlaces)
                // a text is no operand of arithmetic (concatenation is refused); ASSIGN is counted by type
                if ((place != kHeldPlaces[6] || kind != kHeldKinds[1]) && place != kHeldPlaces[7])
                    names.push_back(std::string("member ") + kind + " " + place);
        // every field type as a member's property and as a record's member, in every command that
        // takes an operand (only numbers in arithmetic)
        for (const char* what : {"property", "record member"})
            for (size_t t = 0; kTypes[t] != '\0'; ++t)
                for (const char* place : kHeldPlaces)
                    if (place != kHeldPlaces[6] || t < kNumberTypes)
                        names.push_back(std::string(what) + " of type " + kTypes[t] + " " + place);
        return names;
    }();
    return n;
}

std::set<std::string> Classes(const Program& p)
{
    std::set<std::string> out = JumpIncludeNameClasses(p);
    componentClasses(p, out);
    std::map<std::string, size_t> routineAt;  // each subroutine's place
    std::set<std::string> arrays, conds;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        const auto [cmd, kws] = SplitLine(p.lines[i]);
        for (const auto& [k, v] : kws) {
            if (cmd == "SUBROUTINE" && k == "NAME")
                routineAt[v] = i;
            if (cmd == "DEF_ARRAY" && k == "NAME")
                arrays.insert(NamesIn(v).front());
            if (cmd == "DEF_ARRAY" && k == "INDEXES" && Tokens(v).size() > 1)
                out.insert("array of two index fields");
        }
    }
    // "#ARR#IDX" of an array the function defines
    const auto hasElement = [&](const std::string& v) {
        static const std::regex e(R"(#([A-Z0-9_@$]+)#[A-Z0-9_@$]+)");
        for (std::sregex_iterator m(v.begin(), v.end(), e), end; m != end; ++m)
            if (arrays.count((*m)[1]))
                return true;
        return false;
    };
    std::string routine;
    std::set<int> reports;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        const auto [cmd, kws] = SplitLine(p.lines[i]);
        std::map<std::string, std::string> kw(kws.begin(), kws.end());
        if (cmd == "SUBROUTINE")
            routine = kw["NAME"];
        if (cmd == "RETURN" && !routine.empty())
            out.insert("RETURN in a subroutine");
        if (cmd == "EXECUTE" && !routine.empty()) {
            const auto to = routineAt.find(kw["SUBROUTINE"]);
            if (to != routineAt.end() && to->first == routine)
                out.insert("EXECUTE guarded recursion");
            else if (to != routineAt.end() && to->second < routineAt.at(routine))
                out.insert("EXECUTE of an earlier routine");
        }
        if (kw.count("COND") && hasElement(kw["COND"]))
            out.insert("array element in a condition");
        if (cmd == "CASE" && hasElement(kw["OF_FIELD"]))
            out.insert("array element as CASE subject");
        if (cmd == "WHEN") {
            if (hasElement(kw["VALUE_IS"]))
                out.insert("array element in WHEN");
            const std::vector<std::string> values = Tokens(kw["VALUE_IS"]);
            if (values.size() > 1)
                out.insert("WHEN of several values");
            for (const std::string& v : values)
                if (v.find(" AND ") != std::string::npos)
                    out.insert("WHEN range");
        }
        if (cmd == "CHANGE" && kw["TO"].rfind("'", 0) == 0 && hasElement(kw["TO"]))
            out.insert("array element in an expression");
        if (cmd == "DEF_REPORT" && kw.count("REPORT_NUM"))
            reports.insert(std::stoi(kw["REPORT_NUM"]));
        if (cmd == "DEF_COND") {
            for (const std::string& c : conds)
                if (std::regex_search(kw["COND"], std::regex("\\" + c + "\\b")))
                    out.insert("DEF_COND of named conditions");
            conds.insert(kw["NAME"]);
        }
        if (cmd == "SELECT_SQL" && std::regex_search(kw["FIELDS"], std::regex(R"(\(#?[A-Z0-9_@$]+ ')")))
            out.insert("SELECT_SQL column expression");
        if (cmd == "USE") {
            for (const Builtin& b : Builtins()) {
                if (kw["BUILTIN"] != b.name)
                    continue;
                const std::vector<std::string> args = Tokens(kw["WITH_ARGS"]), results = Tokens(kw["TO_GET"]);
                if (b.arguments.empty())
                    out.insert("USE of no argument");
                for (size_t a = 0; a < args.size() && a < b.arguments.size(); ++a)
                    if (b.arguments[a].type == 'L')
                        out.insert("USE list argument");
                for (size_t r = 0; r < results.size() && r < b.returns.size(); ++r)
                    if (b.returns[r].type == 'L')
                        out.insert("USE list receiver");
                std::vector<std::string> given = args;
                given.insert(given.end(), results.begin(), results.end());
                for (const std::string& v : given)
                    if (v == "*N" || v == "*DFT" || v == "*DEFAULT")
                        out.insert("USE argument placeholder");
            }
        }
    }
    if (reports.size() >= 3)
        out.insert("three to nine reports");
    if (reports.count(9))
        out.insert("report 9");
    return out;
}

}  // namespace progen
