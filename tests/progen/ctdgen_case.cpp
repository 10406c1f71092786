// The generator of random table definitions: a seed's case (its calls of the
// exported entries, drawn) and the case text.
#include "ctdgen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

namespace ctdgen {

std::string escape(const std::string& value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : value) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        } else
            out.push_back(ch);
    }
    return out;
}

std::string unescape(const std::string& value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 >= value.size()) {
            out.push_back(value[i]);
            continue;
        }
        const char n = value[++i];
        if (n == 't')
            out.push_back('\t');
        else if (n == 'r')
            out.push_back('\r');
        else if (n == 'n')
            out.push_back('\n');
        else if (n == 'x' && i + 2 < value.size()) {
            out.push_back(static_cast<char>(std::strtol(value.substr(i + 1, 2).c_str(), nullptr, 16)));
            i += 2;
        } else
            out.push_back(n);
    }
    return out;
}

std::string caseText(const Case& c)
{
    std::string out = "# seed " + std::to_string(c.seed) + "\nFORM\t" + c.form + "\n";
    for (const Op& op : c.ops) {
        out += op.verb;
        for (const std::string& a : op.args)
            out += "\t" + escape(a);
        out += "\n";
    }
    return out;
}

namespace {

const std::map<std::string, size_t> kArity = {{"TABLE", 9}, {"COLUMN", 11}, {"KEY", 2},         {"INDEX", 2},
                                              {"INDEXKEY", 2}, {"INDEXAPPEND", 3}, {"APPEND", 2}, {"VIEW", 4},
                                              {"MANY", 2}};

}  // namespace

bool readCase(const std::string& text, Case& c, std::string& error)
{
    c = Case{};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty())
            continue;
        if (line[0] == '#') {
            if (line.rfind("# seed ", 0) == 0)
                c.seed = std::strtoull(line.c_str() + 7, nullptr, 10);
            continue;
        }
        std::vector<std::string> fields;
        size_t start = 0;
        for (;;) {
            const size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (fields[0] == "FORM" && fields.size() == 2) {
            c.form = fields[1];
            continue;
        }
        const auto arity = kArity.find(fields[0]);
        if (arity == kArity.end() || fields.size() != arity->second + 1) {
            error = "line " + std::to_string(number) + ": not a call: " + line;
            return false;
        }
        Op op{fields[0], {}};
        for (size_t i = 1; i < fields.size(); ++i)
            op.args.push_back(unescape(fields[i]));
        c.ops.push_back(std::move(op));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

namespace {

class Draw {
public:
    explicit Draw(uint64_t seed) : rng_(seed * 0x9E3779B97F4A7C15ull + 116) {}
    size_t below(size_t n) { return n ? static_cast<size_t>(rng_() % n) : 0; }
    bool chance(size_t inN) { return below(inN) == 0; }
    template <class T> const T& pick(const std::vector<T>& v) { return v[below(v.size())]; }

    // A name of one of the hostile classes, made unique by its tag (the
    // servers compare some names without case, so tags differ in digits).
    std::string name(const std::string& stem, bool hostile)
    {
        const std::string tag = stem + std::to_string(++tags_);
        if (!hostile || chance(3))
            return tag;
        switch (below(12)) {
        case 0: return tag + "O'B";
        case 1: return tag + "SAY\"HI\"";
        case 2: return tag + " LINES";
        case 3: return tag + "lower";
        case 4: return tag + "A\tB";
        case 5: return tag + "A\x01" "B";
        case 6: return tag + "CAF\xC3\x89";
        case 7: return tag + "%s%n\\";
        case 8: return tag + "PADDED   ";
        case 9: return tag + "?\?/*/";
        case 10: return tag + std::string(40 - std::min<size_t>(40, tag.size()), 'X');
        default: return tag + "-$#@";
        }
    }
    // The longest name (128) or one past it, its tag first so that the cut keeps it apart.
    std::string longest(const std::string& stem, bool pastIt)
    {
        std::string n = stem + std::to_string(++tags_);
        n.resize(pastIt ? 129 : 128, 'L');
        return n;
    }
    // A text of the hostile classes (descriptions, spare texts).
    std::string text()
    {
        switch (below(10)) {
        case 0: return "Ord*/er \"q\" O'B \\ ?\?/ %s%n & a<b ]]> {x} 1,5";
        case 1: return "one\r\ntwo";  // refused where given
        case 2: return "a\tb\x01" "c\x7F";
        case 3: return "  padded  ";
        case 4: return "";
        case 5: return std::string(40, 'd');
        case 6: return std::string(41, 'e');  // one past the description's width: cut
        case 7: return "Caf\xC3\xA9 \xE2\x82\xAC";
        case 8: return "line\nend";  // refused where given
        default: return "Customer orders";
        }
    }

private:
    std::mt19937_64 rng_;
    int tags_ = 0;
};

struct TypeDraw {
    char code;
    std::vector<uint32_t> lengths;  // the edges of the sections' limits and one past them
    bool keyable;                   // a key or index column on every server
};

// Lengths at the limits the sample environment file's sections give and one
// past them; FIXCHAR, which takes no other type, past the CHAR limits too.
const std::vector<TypeDraw> kTypes = {
    {'H', {1, 10, 254, 255, 256, 2000, 2001, 8000, 8001, 32766, 32767}, true},
    {'1', {1, 60, 255, 256, 4000, 4001, 8000, 8001, 16383, 16384, 32000, 32001, 32672, 32740, 32767, 10485760,
           10485761},
     true},
    {'X', {1, 10, 254, 255, 256}, true},
    {'A', {1, 50, 51, 60}, true},
    {'W', {1, 50, 51, 60}, false},
    {'3', {0, 10, 1048576}, false},
    {'D', {1, 9, 31, 32, 38, 39, 65, 66, 127, 128, 1000, 1001}, true},
    {'N', {1, 11, 31, 32, 38, 39, 65, 66, 1000, 1001}, true},
    {'Q', {0}, true},
    {'S', {0, 5, 6}, true},
    {'I', {0, 10, 11, 38, 39}, true},
    {'R', {0}, true},
    {'U', {0, 53, 54}, true},
    {'G', {0, 19, 20}, true},
    {'B', {1, 10, 255, 256, 2000, 2001, 8000, 8001}, false},
    {'2', {1, 10, 255, 256, 2000, 2001, 8000, 8001, 32000, 32001, 32740, 32741}, false},
    {'4', {0, 10}, false},
    {'E', {0}, true},
    {'T', {0}, true},
    {'Z', {19, 20, 23, 26, 27, 29, 30}, true},
    {'C', {1, 10, 254, 255, 4000, 4001}, true},
    {'V', {1, 10, 255, 256, 4000, 4001, 16383, 16384, 32000, 32001}, true},
    {'L', {0, 10}, false},
};

}  // namespace

Case draw(uint64_t seed)
{
    Case c;
    c.seed = seed;
    Draw d(seed);
    c.form = d.chance(3) ? "text" : "columns";
    // One seed in 25 takes a list to its 16-bit most and past it.
    if (seed % 25 == 0) {
        c.ops.push_back({"TABLE", {"MANY_I", "MANY", "Counts", "", "", "Y", "", "@", "0"}});
        const std::string kind = d.pick<std::string>({"columns", "keys", "refusals", "views"});
        c.ops.push_back({"MANY", {kind, std::to_string(65535 + d.below(3))}});
        return c;
    }
    const bool hostile = !d.chance(4);
    const std::string table = d.chance(12) ? d.longest("T", d.chance(2)) : d.name("T", hostile);
    std::string collection = d.chance(5) ? "" : d.name("L", hostile && d.chance(3));
    if (d.chance(15))
        collection = d.longest("L", d.chance(2));
    const std::string internal = d.chance(3) ? "" : d.name("TI", hostile && d.chance(3));
    const std::string dtalib = d.chance(2) ? collection : d.name("D", false);
    const char nameFlag = d.chance(8) ? '1' : ' ';
    const char atSign = d.chance(6) ? '#' : '@';
    const std::string creation = d.chance(3) ? "1" : "0";
    std::string tableName = d.chance(30) ? "line\r\nend" : table;  // refused: the table then has no name
    c.ops.push_back({"TABLE", {internal, tableName, d.text(), collection, dtalib, d.chance(4) ? "N" : "Y",
                               std::string(1, nameFlag), std::string(1, atSign), creation}});

    // Columns: at most one long one, so that a row fits every server.
    struct Made {
        std::string name, internal;
        bool keyable, ignored;
    };
    std::vector<Made> columns;
    const size_t count = 1 + d.below(8);
    bool longOne = false, autoOne = false;
    size_t autoColumn = 0;  // the AUTO column's place in `columns`, from 1; 0 for none
    for (size_t i = 0; i < count; ++i) {
        const TypeDraw& t = d.pick(kTypes);
        uint32_t length = d.pick(t.lengths);
        if (length > 300 && t.code != '3' && t.code != '4' && t.code != 'L') {
            if (longOne)
                length = t.lengths[std::min<size_t>(1, t.lengths.size() - 1)];
            longOne = true;
        }
        uint32_t decimals = 0;
        if (t.code == 'D' || t.code == 'N')
            decimals = d.chance(2) ? 0 : static_cast<uint32_t>(d.below(std::min<uint32_t>(length, 40) + 1));
        if (t.code == 'Z')
            decimals = length > 20 ? length - 20 : 0;
        std::string name = d.chance(20) ? d.longest("C", d.chance(2)) : d.name("C", hostile);
        if (d.chance(40))
            name = d.pick<std::string>({"", "C\nNL", "   "});  // refused where given
        std::string internalName = d.chance(3) ? "" : d.name("CI", hostile && d.chance(2));
        const bool canAuto = (t.code == 'I' || t.code == 'G') && !autoOne;
        const bool isAuto = canAuto && d.chance(3);
        autoOne = autoOne || isAuto;
        const bool ignored = d.chance(8);
        const char ksh = d.pick<char>({'\0', ' ', 'K', 'O'});
        const std::string alloc = d.chance(4) ? std::to_string(d.pick<unsigned>({1, 100, 65535})) : "0";
        std::string len = std::to_string(length), dec = std::to_string(decimals);
        if (d.chance(60))
            len = "2147483648";  // refused where given: past 31 bits
        const std::string desc = d.text();
        c.ops.push_back({"COLUMN", {name, desc, std::string(1, t.code), len, dec, d.chance(3) ? "1" : "0",
                                    isAuto ? "1" : "0", internalName, ignored ? "1" : "0", std::string(1, ksh), alloc}});
        // the columns the adders take: a name, no line end, a length of 31 bits
        if (!name.empty() && name.find('\n') == std::string::npos && name != "   " && len != "2147483648" &&
            desc.find_first_of("\r\n") == std::string::npos) {
            columns.push_back({name, internalName, t.keyable && length <= 100 && !isAuto, ignored});
            if (isAuto && !ignored)
                autoColumn = columns.size();
        }
    }
    // The record-number column, last, for the sections that index it.
    if (d.chance(4)) {
        const std::string rrno = nameFlag == '1' ? std::string(2, atSign) + "RRNO" : "X_RRNO";
        c.ops.push_back({"COLUMN", {rrno, "", "I", "0", "0", "0", autoOne ? "0" : std::string(d.chance(2) ? "1" : "0"),
                                    "", "0", std::string(1, '\0'), "0"}});
    }
    std::vector<const Made*> keyable;
    for (const Made& m : columns)
        if (m.keyable)
            keyable.push_back(&m);
    // The keys name the columns as the name flag makes them: their internal
    // names with the flag '1'.
    auto keyName = [&](const Made& m) {
        if (nameFlag != '1')
            return m.name;
        return m.internal.empty() ? m.name : m.internal;
    };
    bool keyed = false;
    if (!keyable.empty() && d.chance(2)) {
        keyed = true;
        const std::string pk = d.name("PK", hostile && d.chance(3));
        std::set<const Made*> used;
        for (size_t i = 0, n = 1 + d.below(std::min<size_t>(3, keyable.size())); i < n; ++i) {
            const Made* m = keyable[d.below(keyable.size())];
            if (used.insert(m).second)
                c.ops.push_back({"KEY", {pk, keyName(*m)}});
        }
        if (d.chance(30))
            c.ops.push_back({"KEY", {pk, "K\r\n"}});  // refused where given
    }
    const std::vector<std::string> appendSections = {"SQLITE", "POSTGRESQL", "MYSQL",  "ORACLE",     "MSSQLS",
                                                     "DB2400", "DB2UWO",     "MSACCESS", "SQLANYWHERE", "NOSUCH"};
    auto indexAppend = [&](const std::string& section) -> std::string {
        if (section == "SQLITE")
            return "";  // set below, naming a column
        if (section == "POSTGRESQL")
            return " WITH (fillfactor=70)";
        if (section == "MYSQL")
            return " COMMENT 'it''s %s'";
        return " TABLESPACE IX_" + section;
    };
    for (size_t i = 0, n = keyable.empty() ? 0 : d.below(4); i < n; ++i) {
        const std::string index = d.chance(20) ? d.longest("IX", false) : d.name("IX", hostile);
        c.ops.push_back({"INDEX", {index, d.chance(3) ? "1" : "0"}});
        std::set<const Made*> used;
        for (size_t k = 0, keys = 1 + d.below(std::min<size_t>(3, keyable.size())); k < keys; ++k) {
            const Made* m = keyable[d.below(keyable.size())];
            if (used.insert(m).second)
                c.ops.push_back({"INDEXKEY", {keyName(*m), d.chance(3) ? "1" : "0"}});
        }
        if (d.chance(3)) {
            const std::string& section = d.pick(appendSections);
            std::string text = indexAppend(section);
            if (section == "SQLITE") {
                const std::string col = keyName(**used.begin());
                std::string q;
                for (char ch : col)
                    q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                text = " WHERE \"" + q + "\" IS NOT NULL";
            }
            c.ops.push_back({"INDEXAPPEND", {index, section, text}});
        }
    }
    // Table append clauses, one a section (two of one section are two
    // clauses of a statement, which its server takes once); one of 5,000
    // characters now and then. (The draws are made for every clause, kept
    // or not, so that the rest of the seed stays as it was.)
    std::set<std::string> appended;
    for (size_t i = 0, n = d.below(3); i < n; ++i) {
        const std::string& section = d.pick(appendSections);
        if (section == "SQLITE")
            continue;
        std::string text = section == "POSTGRESQL" ? " WITH (fillfactor=70)"
                           : section == "MYSQL"    ? " COMMENT='it''s \"q\" %s'"
                                                   : " IN TS_" + section;
        if (d.chance(4))
            text = std::string(5000 - text.size(), ' ') + text;
        if (d.chance(25))
            text += "\r\n";  // refused where given
        if (appended.insert(section).second)
            c.ops.push_back({"APPEND", {section, text}});
    }
    // Views over the columns that every section keeps, their texts naming
    // the columns as each form of the table names them.
    std::vector<const Made*> kept;
    for (const Made& m : columns)
        if (!m.ignored)
            kept.push_back(&m);
    for (size_t i = 0, n = kept.empty() ? 0 : d.below(3); i < n; ++i) {
        auto quoted = [](const std::string& name) {
            std::string q = "\"";
            for (char ch : name)
                q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            return q + "\"";
        };
        // a name as the text form keeps it: without its trailing blanks, cut to 128
        auto kept128 = [](std::string name) {
            name.resize(std::min<size_t>(name.size(), 128));
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            return name;
        };
        std::vector<const Made*> chosen;
        for (const Made* m : kept)
            if (chosen.empty() || d.chance(2))
                chosen.push_back(m);
        std::string list, internalList;
        for (const Made* m : chosen) {
            const std::string given = kept128(nameFlag == '1' && !m->internal.empty() ? m->internal : m->name);
            const std::string internalName = kept128(m->internal.empty() ? m->name : m->internal);
            list += (list.empty() ? "" : ", ") + quoted(given);
            internalList += (internalList.empty() ? "" : ", ") + quoted(internalName);
        }
        const Made& where = *chosen.front();
        const std::string whereGiven =
            quoted(kept128(nameFlag == '1' && !where.internal.empty() ? where.internal : where.name));
        const std::string whereInternal = quoted(kept128(where.internal.empty() ? where.name : where.internal));
        const std::string literal = d.pick<std::string>({"'O''B'", "'%s\t'", "'x'"});
        // (a literal compared with a literal: a column of any type takes part)
        std::string text = "SELECT " + (d.chance(5) ? std::string("*") : list) + " FROM T WHERE " + whereGiven +
                           " IS NULL OR " + literal + " <> 'y'";
        std::string internalText = "SELECT " + internalList + " FROM T WHERE " + whereInternal + " IS NULL OR " +
                                   literal + " <> 'y'";
        if (text.find("SELECT *") == 0)
            internalText = "SELECT * FROM T WHERE " + whereInternal + " IS NULL OR " + literal + " <> 'y'";
        if (d.chance(25))
            text = "SELECT *\nFROM T";  // a multi-line view: refused where given
        const std::string view = d.name("V", hostile);
        c.ops.push_back({"VIEW", {view, d.chance(3) ? "" : d.name("VI", hostile && d.chance(3)), text, internalText}});
    }
    // Now and then a column named as the first one in the other case (the
    // servers that compare names without case take the two for one column).
    // Drawn last, so that the rest of the seed stays as it was.
    if (!columns.empty() && d.chance(12)) {
        auto swapped = [](std::string n) {
            for (char& ch : n)
            {
                const auto u = static_cast<unsigned char>(ch);
                ch = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
            }
            return n;
        };
        const Made& first = columns.front();
        c.ops.push_back({"COLUMN", {swapped(first.name), "", "I", "0", "0", "0", "0", swapped(first.internal), "0",
                                    std::string(1, '\0'), "0"}});
    }
    // Now and then the AUTO column is the primary key (MariaDB refuses to
    // drop a key that is the AUTO column's only one). Drawn last as well.
    if (autoColumn && !keyed && d.chance(3))
        c.ops.push_back({"KEY", {"PKA", keyName(columns[autoColumn - 1])}});
    return c;
}

}  // namespace ctdgen
