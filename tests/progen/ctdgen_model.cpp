// The generator of random table definitions: its own picture of a case's
// record, its writer of the definition text and the statements of the
// statement rules, worked out apart from the library.
#include "ctdgen_model.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>
#include <unordered_map>

namespace ctdgen {

// ---------------------------------------------------------------------------
// The environment file
// ---------------------------------------------------------------------------

std::string Section::text(const std::string& key, const std::string& missing) const
{
    // Gives the stored value as read, or `missing` when this section never received the key;
    // readEnvironment never stores an empty value, so a found value has at least one character.
    auto found = keys.find(key);
    return found == keys.end() ? missing : found->second;
}

long long Section::number(const std::string& key, long long missing) const
{
    auto found = keys.find(key);
    // Parses the stored text in base 10 with strtoll: leading digits count, so "12abc" gives 12,
    // and text with no leading number gives 0 rather than `missing`.
    return found == keys.end() ? missing : std::strtoll(found->second.c_str(), nullptr, 10);
}

bool Section::yes(const std::string& key, bool missing) const
{
    auto found = keys.find(key);
    // Only a value whose first character is an uppercase 'Y' counts as yes, so "YES" is yes but
    // "y" or "1" is no. Indexing the first character relies on stored values never being empty.
    return found == keys.end() ? missing : found->second[0] == 'Y';
}

// Splits the text into sections. Each DATABASE_TYPE= line opens a new Section named by its value,
// and later KEY=VALUE lines go into the newest one. Lines before the first DATABASE_TYPE line have
// no section and are dropped. Keys are uppercased; values keep their case.
std::vector<Section> readEnvironment(const std::string& text)
{
    std::vector<Section> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Strips trailing carriage returns and blanks, so CRLF files and padded lines read alike:
        // "SUPPORTS_X=Y \r" gives the value "Y".
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        const size_t start = line.find_first_not_of(' ');
        // Lines that are blank or whose first non-blank character is '*' are comments and are
        // skipped.
        if (start == std::string::npos || line[start] == '*')
            continue;
        line = line.substr(start);
        const size_t eq = line.find('=');
        // A line with no '=' or with nothing after it is skipped, so no key is ever stored with an
        // empty value.
        if (eq == std::string::npos || eq + 1 == line.size())
            continue;
        std::string key = line.substr(0, eq);
        for (char& ch : key)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::string value = line.substr(eq + 1);
        // The key is compared after uppercasing, so "database_type=..." also opens a section. The
        // section name is the value exactly as written.
        if (key == "DATABASE_TYPE") {
            out.push_back({value, {}});
            continue;
        }
        // a number past 32 bits is no capability (the loader refuses its line)
        errno = 0;
        // errno is reset just before, so ERANGE can only come from this call. Values that are not
        // numbers, such as "Y", parse as 0 and are kept. "3000000000" passes strtoll but fails the
        // 32-bit range test and is dropped.
        const long long n = std::strtoll(value.c_str(), nullptr, 10);
        if (!out.empty() && errno != ERANGE && n >= INT32_MIN && n <= INT32_MAX)
            out.back().keys.emplace(key, value);  // the first of a key stays in force
    }
    return out;
}

// Copies the text line by line and adds USE_INTERNAL_NAMES=Y directly after every line that starts
// exactly with "DATABASE_TYPE=" (uppercase, no leading blank). Because readEnvironment keeps the
// first value of a key, this inserted line overrides any later USE_INTERNAL_NAMES in that section.
// Every output line ends with "\n", including a last line that had none.
std::string withInternalNames(const std::string& text)
{
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        out += line + "\n";
        if (line.rfind("DATABASE_TYPE=", 0) == 0)
            out += "USE_INTERNAL_NAMES=Y\n";
    }
    return out;
}

// Wraps the name in double quotes and doubles each embedded quote: a"b becomes "a""b". An empty
// name gives a pair of quotes.
std::string quoted(const std::string& name)
{
    std::string q = "\"";
    for (char ch : name)
        q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

// ---------------------------------------------------------------------------
// What the adders take
// ---------------------------------------------------------------------------

namespace {

// The limit on entries in one list. room() refuses once a list already holds this many, so a list
// holds at most 65535.
constexpr size_t kMost = 65535;

// Makes a value printable for a message. CR, LF and tab become backslash escapes, other control
// bytes and DEL become \x plus two hex digits (byte 1 gives "\x01"), and bytes of 0x80 and above
// pass through unchanged.
std::string shown(const std::string& value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : value) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        } else
            out.push_back(ch);
    }
    return out;
}

std::string message387(const std::string& keyword, const std::string& value)
{
    // The escaped keyword and value are cut to 200 characters before they go into the text, and
    // the whole message is then cut to 256.
    const std::string text = "(0387) WARNING - CTD identifier/string \"" + shown(keyword + value).substr(0, 200) +
                             "\" used out of context or invalidly. String has been ignored.";
    return text.substr(0, 256);
}

std::string message388(const std::string& line)
{
    // Unlike message387, the line goes in unescaped; only the 200- and 256-character cuts apply.
    const std::string text = "(0388) WARNING - CTD identifier/string \"" + line.substr(0, 200) +
                             "\" is unknown or invalid. String has been ignored.";
    return text.substr(0, 256);
}

// A value as its text line carries it: cut to its width, trailing blanks
// and form feeds dropped.
std::string carried(const std::string& value, size_t width)
{
    // Cuts at the first NUL, then to `width`, then drops trailing blanks and form feeds; leading
    // blanks stay. For example, "AB \f " at width 128 gives "AB", and "A B" at width 2 gives "A ",
    // which then becomes "A".
    std::string v = value.substr(0, value.find('\0')).substr(0, width);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\f'))
        v.pop_back();
    return v;
}

bool lineEnd(const std::string& v)
{
    // True when the value holds a CR or LF anywhere; such a value could not sit on one definition
    // line.
    return v.find_first_of("\r\n") != std::string::npos;
}

// Maps a one-character column code to the keyword written after TYPE=. There are 23 entries, and
// 'F' is not among them, so a COLUMN op with type F is refused even though later code handles an
// 'F' column.
const char* const kTypeNames[][2] = {
    {"A", "ALPHA"},    {"W", "ALPHASBIN"}, {"H", "CHAR"},          {"X", "FIXCHAR"},  {"1", "VARCHAR"},
    {"3", "LONGVARCHAR"}, {"D", "DECIMAL"}, {"N", "NUMERIC"},      {"Q", "TINYINT"},  {"S", "SMALLINT"},
    {"I", "INTEGER"},  {"R", "REAL"},      {"U", "DOUBLE"},        {"G", "BIGINT"},   {"B", "BINARY"},
    {"2", "VARBINARY"}, {"4", "LONGVARBINARY"}, {"E", "DATE"},     {"T", "TIME"},     {"Z", "DATETIME"},
    {"C", "UCHAR"},    {"V", "UVARCHAR"},  {"L", "UCLOB"}};

const char* typeName(char code)
{
    // Linear search by code; returns nullptr for an unknown code or '\0', which callers treat as
    // refusal or write as UNKNOWN.
    for (const auto& t : kTypeNames)
        if (t[0][0] == code)
            return t[1];
    return nullptr;
}

bool writesLength(char code)
{
    // The codes whose definition always carries a LEN= line, even when the length is 0; for other
    // codes the line is written only for a nonzero length.
    return std::string("AWHX1DNB2ZCVF").find(code) != std::string::npos && code != 0;
}

// Applies each case op to a Model. Every refusal appends one 387 message to m.messages and leaves
// the part of the model that op would have changed as it was. The class holds only a reference to
// the model, which must outlive it.
class Adders {
public:
    explicit Adders(Model& m) : m_(m) {}
    void refuse(const std::string& keyword, const std::string& value) { m_.messages.push_back(message387(keyword, value)); }
    bool carry(const std::string& keyword, const std::string& value)
    {
        // Only the text before a NUL is checked, so a line end after a NUL does not cause a
        // refusal.
        const std::string held = value.substr(0, value.find('\0'));
        if (!lineEnd(held))
            return true;
        refuse(keyword, held);
        return false;
    }
    bool room(size_t count, const std::string& keyword, const std::string& value)
    {
        // `count` is the number of entries the list already holds; the refusal names the keyword
        // and the value that would have been added.
        if (count < kMost)
            return true;
        refuse(keyword, value);
        return false;
    }

    // a holds INTERNAL, TABLE, DESC, COLLECTION, DTALIB, CMTCTL, NAMEFLAG, ATSIGN and the creation
    // number, in that order. Each field is checked on its own, so one bad field does not stop the
    // others from being set.
    void table(const std::vector<std::string>& a)
    {
        auto set = [&](std::string& field, const std::string& keyword, const std::string& value, size_t width) {
            if (carry(keyword, value))
                field = carried(value, width);
        };
        set(m_.internal, "INTERNAL=", a[0], 128);
        set(m_.table, "TABLE=", a[1], 128);
        set(m_.desc, "DESC=", a[2], 40);
        set(m_.collection, "COLLECTION=", a[3], 128);
        set(m_.dtalib, "DTALIB=", a[4], 128);
        auto flag = [&](char& field, const std::string& keyword, const std::string& value) {
            // Only the first character matters. An empty value, NUL or form feed becomes a blank;
            // CR or LF is refused and leaves the field's earlier value in place.
            const char c = value.empty() ? '\0' : value[0];
            if (c == '\r' || c == '\n')
                refuse(keyword, std::string(1, c));
            else
                field = (c == '\0' || c == '\f') ? ' ' : c;
        };
        flag(m_.cmtctl, "CMTCTL=", a[5]);
        flag(m_.nameFlag, "NAMEFLAG=", a[6]);
        flag(m_.atSign, "ATSIGN=", a[7]);
        // atoi gives 0 for text that is not a number, and the result is narrowed to 16 bits.
        m_.creation = static_cast<int16_t>(std::atoi(a[8].c_str()));
    }

    // a holds name, DESC, TYPE, LEN, DEC, NOT_NULL, AUTO, INTERNAL, IGNORE, KSH and ALLOC, in that
    // order.
    void column(const std::vector<std::string>& a)
    {
        const std::string& name = a[0];
        const std::string given = carried(name, 128);
        std::string internal = carried(a[7], 128);
        // A column with no internal name takes its given name as its internal name.
        if (internal.empty())
            internal = given;
        MColumn c;
        // Which name becomes the column's name depends on the NAMEFLAG already set by a TABLE op,
        // so op order matters: a COLUMN op before the TABLE op sees the model's starting flag.
        c.name = (m_.nameFlag == '0' || m_.nameFlag == ' ') ? given : internal;
        c.internal = internal;
        // The text shown in a list-full refusal: the chosen name, or the raw name argument when
        // that name is empty.
        const std::string show = c.name.empty() ? name : c.name;
        // Checks run in order and stop at the first failure, so one bad column gives exactly one
        // 387 message.
        if (!carry("NAME=", name) || !carry("INTERNAL=", a[7]) || !carry("DESC=", a[1]) ||
            !room(m_.columns.size(), "NAME=", show))
            return;
        if (c.name.empty())
            return refuse("NAME=", "");
        // strtoull wraps negative text, so "-1" becomes the largest unsigned value and is refused
        // here as too large.
        const unsigned long long len = std::strtoull(a[3].c_str(), nullptr, 10);
        const unsigned long long dec = std::strtoull(a[4].c_str(), nullptr, 10);
        if (len > INT32_MAX || dec > INT32_MAX)
            return refuse(len > INT32_MAX ? "LEN=" : "DEC=", len > INT32_MAX ? a[3] : a[4]);
        const char type = a[2].empty() ? '\0' : a[2][0];
        // An empty TYPE, or a code missing from kTypeNames, is refused with the raw argument.
        if (!typeName(type))
            return refuse("TYPE=", a[2]);
        const char ksh = a[9].empty() ? '\0' : a[9][0];
        if (ksh == '\r' || ksh == '\n')
            return refuse("KSH=", std::string(1, ksh));
        c.desc = carried(a[1], 40);
        c.type = type;
        c.len = static_cast<uint32_t>(len);
        c.dec = static_cast<uint32_t>(dec);
        // NOT_NULL needs exactly "1", while AUTO and IGNORE count as set for anything but "0",
        // including an empty argument.
        c.notNull = a[5] == "1";
        c.autoFlag = a[6] != "0";
        c.ignore = a[8] != "0";
        // A blank or form-feed KSH is stored as '\0', meaning no KSH; any other character is kept.
        c.ksh = (ksh == ' ' || ksh == '\f') ? '\0' : ksh;
        // atoi of the text, narrowed to 16 bits; non-numeric text gives 0.
        c.alloc = static_cast<uint16_t>(std::atoi(a[10].c_str()));
        m_.columns.push_back(c);
    }

    void key(const std::vector<std::string>& a)
    {
        // Each key is checked against the number of key columns already held. a[0] is the key's
        // name and a[1] its column.
        if (!carry("NAME=", a[0]) || !carry("COLUMN=", a[1]) || !room(m_.pk.size(), "COLUMN=", a[1]))
            return;
        const std::string column = carried(a[1], 128);
        if (column.empty())
            return refuse("COLUMN=", "");
        // Every accepted KEY op overwrites the key's name, so the last one wins.
        m_.pkName = carried(a[0], 128);
        m_.pk.push_back({column, false});
    }

    void index(const std::vector<std::string>& a)
    {
        if (!carry("NAME=", a[0]) || !room(m_.indexes.size(), "NAME=", a[0]))
            return;
        MIndex i;
        i.name = carried(a[0], 128);
        if (i.name.empty())
            return refuse("NAME=", "");
        // Only "1" makes the index unique.
        i.unique = a[1] == "1";
        m_.indexes.push_back(i);
    }

    void indexKey(const std::vector<std::string>& a)
    {
        // A key with no index before it is dropped without any message.
        if (m_.indexes.empty())
            return;
        MIndex& i = m_.indexes.back();
        if (!carry("COLUMN=", a[0]) || !room(i.keys.size(), "COLUMN=", a[0]))
            return;
        const std::string column = carried(a[0], 128);
        if (column.empty())
            return refuse("COLUMN=", "");
        // The key goes to the most recently added index; a[1] of "1" marks it descending.
        i.keys.push_back({column, a[1] == "1"});
    }

    void clause(std::vector<MClause>& appends, const std::string& keyword, const std::string& dbms,
                const std::string& text)
    {
        // The first check covers the clause text, under the full keyword, and the second covers
        // the DBMS name, under the bare keyword.
        if (!carry(keyword + dbms + "=", text) || !carry(keyword, dbms))
            return;
        const std::string type = dbms.substr(0, dbms.find('\0'));
        bool readable = !type.empty();
        // The DBMS name must be non-empty and must not contain '=', blanks, control bytes or
        // lowercase letters; anything else is refused under the bare keyword.
        for (char ch : type)
            if (ch == '=' || static_cast<unsigned char>(ch) <= ' ' || (ch >= 'a' && ch <= 'z'))
                readable = false;
        if (!readable)
            return refuse(keyword, type);
        // At most 50 clauses per table or index; the 51st is refused.
        if (appends.size() >= 50)
            return refuse(keyword + dbms + "=", text);
        // The DBMS name is cut to 32 characters and the clause text to 5000.
        appends.push_back({type.substr(0, 32), carried(text, 5000)});
    }

    void view(const std::vector<std::string>& a)
    {
        if (!carry("NAME=", a[0]) || !carry("INTERNAL=", a[1]) || !carry("COMMAND=", a[2]) ||
            !carry("INTCMD=", a[3]) || !room(m_.views.size(), "NAME=", a[0]))
            return;
        // A view needs a name or an internal name; one of the two is enough.
        MView v{carried(a[0], 128), carried(a[1], 128), carried(a[2], 5000), carried(a[3], 5000)};
        if (v.name.empty() && v.internal.empty())
            return refuse("NAME=", "");
        m_.views.push_back(v);
    }

    // Adds n generated items for limit cases and marks the model. "columns" adds columns C0, C1
    // and so on; "keys" adds one column C0 and one index IX, then n keys that all name C0; "views"
    // adds n views. Any other kind adds columns whose names hold a line feed, and each of these is
    // refused.
    void many(const std::string& kind, size_t n)
    {
        m_.many = true;
        for (size_t i = 0; i < n; ++i) {
            const std::string tag = std::to_string(i);
            if (kind == "columns")
                column({"C" + tag, "", "I", "0", "0", "0", "0", "", "0", "", "0"});
            else if (kind == "keys") {
                if (i == 0) {
                    column({"C0", "", "I", "0", "0", "0", "0", "", "0", "", "0"});
                    index({"IX", "0"});
                }
                // Every key repeats C0, so the index fills with duplicates until room() refuses at
                // 65535.
                indexKey({"C0", "0"});
            } else if (kind == "views")
                view({"V" + tag, "", "SELECT * FROM T", ""});
            else
                column({"C\n" + tag, "", "I", "0", "0", "0", "0", "", "0", "", "0"});
        }
    }

private:
    Model& m_;
};

}  // namespace

// Replays the case's ops in order on a fresh Model, building the record the library should end up
// with. Verbs it does not know are ignored.
Model model(const Case& c)
{
    Model m;
    Adders add(m);
    for (const Op& op : c.ops) {
        if (op.verb == "TABLE")
            add.table(op.args);
        else if (op.verb == "COLUMN")
            add.column(op.args);
        else if (op.verb == "KEY")
            add.key(op.args);
        else if (op.verb == "INDEX")
            add.index(op.args);
        else if (op.verb == "INDEXKEY")
            add.indexKey(op.args);
        else if (op.verb == "INDEXAPPEND") {
            // The clause goes to the first index with exactly that name; when no index matches,
            // the op is dropped without a message.
            for (MIndex& i : m.indexes)
                if (i.name == op.args[0]) {
                    add.clause(i.appends, "CREATE_INDEX_APPEND_", op.args[1], op.args[2]);
                    break;
                }
        } else if (op.verb == "APPEND")
            add.clause(m.appends, "CREATE_TABLE_APPEND_", op.args[0], op.args[1]);
        else if (op.verb == "VIEW")
            add.view(op.args);
        else if (op.verb == "MANY")
            add.many(op.args[0], std::strtoul(op.args[1].c_str(), nullptr, 10));
    }
    return m;
}

// ---------------------------------------------------------------------------
// The definition text
// ---------------------------------------------------------------------------

namespace {

bool givenNames(const Model& m)
{
    // True for NAMEFLAG '0' or blank, the same test column() uses to keep the given name.
    return m.nameFlag == '0' || m.nameFlag == ' ';
}

// The internal name of a key's column: that of the first column of its name.
std::string keyInternal(const Model& m, const std::string& column)
{
    // Only when given names are used is the key's name looked up among the columns; the first
    // column with that name supplies the internal name. Otherwise, or when no column matches, the
    // key's own name is returned.
    if (givenNames(m))
        for (const MColumn& c : m.columns)
            if (c.name == column)
                return c.internal;
    return column;
}

bool isRrno(const std::string& name, char at)
{
    // Matches "X_RRNO", or two copies of the at-sign followed by RRNO; with at-sign '@' that is
    // "@@RRNO".
    return name == "X_RRNO" || (name.size() == 6 && name[0] == at && name[1] == at && name.substr(2) == "RRNO");
}

std::string rrnoKey(const Model& m)
{
    // NAMEFLAG '1' gives the at-sign form, and any other flag gives "X_RRNO".
    return m.nameFlag == '1' ? std::string(2, m.atSign) + "RRNO" : "X_RRNO";
}

}  // namespace

// Models what reading the record back under section s keeps. Messages from model() are cleared.
// Table and index clauses for any other DBMS name are dropped, each with a 388 message. If the
// section asks for record-number indexes and some column is a record-number column, non-unique
// indexes without one gain a record-number key.
Model afterRead(const Model& m, const Section& s)
{
    Model r = m;
    r.messages.clear();
    r.appends.clear();
    for (const MClause& a : m.appends) {
        if (a.dbms == s.name)
            r.appends.push_back(a);
        else
            r.messages.push_back(message388("CREATE_TABLE_APPEND_" + a.dbms + "=" + a.text));
    }
    bool hasRrno = false;
    for (const MColumn& c : m.columns)
        hasRrno = hasRrno || isRrno(c.name, m.atSign);
    // Absent key means no record-number rule.
    const bool rule = s.yes("CREATE_RRNO_INDEXES", false) && hasRrno;
    for (MIndex& i : r.indexes) {
        std::vector<MClause> kept;
        for (const MClause& a : i.appends) {
            if (a.dbms == s.name)
                kept.push_back(a);
            else
                r.messages.push_back(message388("CREATE_INDEX_APPEND_" + a.dbms + "=" + a.text));
        }
        i.appends = kept;
        // Skipped are indexes with no keys, unique indexes, and single-key indexes whose name is
        // exactly 21 characters long.
        if (!rule || i.keys.empty() || i.unique || (i.keys.size() == 1 && i.name.size() == 21))
            continue;
        bool holds = false;
        for (const MKey& k : i.keys)
            holds = holds || isRrno(k.column, m.atSign);
        if (!holds)
            i.keys.push_back({rrnoKey(m), false});
    }
    return r;
}

// Writes the model as definition text, each line indented and ending in CRLF, in this order:
// table, columns, primary key, views, indexes. The model is taken by reference because DATETIME
// columns have their decimals rewritten here, so calling this changes the caller's model.
std::string definitionText(Model& m)
{
    std::string out;
    auto put = [&](int indent, const std::string& text) { out += std::string(indent, ' ') + text + "\r\n"; };
    // A '\0' code is written as an empty value.
    auto chr = [](char c) { return c ? std::string(1, c) : std::string(); };
    put(0, "DEFINE_TABLE");
    put(2, "INTERNAL=" + m.internal);
    put(2, "TABLE=" + m.table);
    put(2, "COLLECTION=" + m.collection);
    put(2, "DTALIB=" + m.dtalib);
    put(2, "DESC=" + m.desc);
    put(2, "CMTCTL=" + chr(m.cmtctl));
    put(2, "NAMEFLAG=" + chr(m.nameFlag));
    put(2, "ATSIGN=" + chr(m.atSign));
    for (const MClause& a : m.appends)
        put(2, "CREATE_TABLE_APPEND_" + a.dbms + "=" + a.text);
    if (!m.columns.empty())
        put(0, "DEFINE_COLUMNS");
    for (MColumn& c : m.columns) {
        put(2, "NAME=" + c.name);
        put(2, "INTERNAL=" + c.internal);
        put(4, "DESC=" + c.desc);
        const char* name = typeName(c.type);
        put(4, std::string("TYPE=") + (name ? name : "UNKNOWN"));
        // LEN= is written for the codes writesLength names, and for any other code only when the
        // length is nonzero.
        if (writesLength(c.type) || c.len != 0)
            put(4, "LEN=" + std::to_string(c.len));
        if (c.type == 'Z')
            c.dec = c.len > 20 ? c.len - 20 : 0;
        // DEC= is always written for DECIMAL, NUMERIC and DATETIME, and for other types only when
        // nonzero.
        if (c.type == 'D' || c.type == 'N' || c.type == 'Z' || c.dec != 0)
            put(4, "DEC=" + std::to_string(c.dec));
        if (c.notNull)
            put(4, "NOT_NULL");
        if (c.autoFlag)
            put(4, "AUTO");
        if (c.ignore)
            put(4, "IGNORE_IF_NATIVE");
        if (c.ksh != ' ')
            put(4, "KSH=" + chr(c.ksh));
        if (c.alloc)
            put(4, "ALLOC=" + std::to_string(c.alloc));
    }
    // The key's name is written once, then each key column with its internal name from
    // keyInternal.
    if (!m.pk.empty()) {
        put(0, "DEFINE_PRIMARY_KEYS");
        put(2, "NAME=" + m.pkName);
        for (const MKey& k : m.pk) {
            put(4, "COLUMN=" + k.column);
            put(4, "INTERNAL=" + keyInternal(m, k.column));
        }
    }
    for (const MView& v : m.views) {
        put(0, "DEFINE_VIEW");
        put(2, "NAME=" + v.name);
        put(2, "INTERNAL=" + v.internal);
        put(2, "COMMAND=" + v.text);
        put(2, "INTCMD=" + v.internalText);
    }
    for (const MIndex& i : m.indexes) {
        put(0, "DEFINE_INDEX");
        put(2, "NAME=" + i.name);
        if (i.unique)
            put(2, "UNIQUE");
        // The keys heading is written only for an index that has keys; the index's clauses follow
        // its keys.
        if (!i.keys.empty())
            put(2, "DEFINE_INDEX_KEYS");
        for (const MKey& k : i.keys) {
            put(4, "COLUMN=" + k.column);
            put(4, "INTERNAL=" + keyInternal(m, k.column));
            if (k.desc)
                put(4, "DESCENDING");
        }
        for (const MClause& a : i.appends)
            put(2, "CREATE_INDEX_APPEND_" + a.dbms + "=" + a.text);
    }
    return out;
}

// ---------------------------------------------------------------------------
// The statements of the statement rules
// ---------------------------------------------------------------------------

namespace {

// Indexes into the per-type arrays. TYPES is both the count, 20, and the value typeOf returns for
// a code with no type.
enum { CHAR, VARCHAR, LONGVARCHAR, NUMERIC, DECIMAL, TINYINT, SMALLINT, INTEGER, BIGINT, DOUBLE, REAL, DATE, TIME,
       DATETIME, BINARY, VARBINARY, LONGVARBINARY, UCHAR, UVARCHAR, UCLOB, TYPES };
// In the same order as the enum; each entry forms keys such as TYPE_<keyword>_NAME and
// SUPPORTS_TYPE_<keyword>.
const char* const kKeywords[TYPES] = {"CHAR",    "VARCHAR", "LONGVARCHAR", "NUMERIC", "DECIMAL", "TINYINT", "SMALLINT",
                                      "INTEGER", "BIGINT",  "DOUBLE",      "REAL",    "DATE",    "TIME",    "DATETIME",
                                      "BINARY",  "VARBINARY", "LONGVARBINARY", "UCHAR", "UVARCHAR", "UCLOB"};

// A product's position here is Context::product: index 1 suppresses an AUTO column's type, 2 adds
// CASCADE to an unnamed key drop, 3 names the primary key, and 5 adds KEY clauses and ON to DROP
// INDEX.
const char* const kProducts[] = {"DB2400", "MSACCESS", "ORACLE", "SQLSERVER", "SQLANYWHERE", "MYSQL", "USERDEFINED",
                                 "DB2UWO"};

// A section's column-type settings, indexed by the enum; a digits or decimals limit left at 0 is
// treated as an actual limit of 0 by the checks.
struct Settings {
    bool fixed = false;
    std::string name[TYPES];
    bool supported[TYPES] = {};
    long long digits[TYPES] = {}, decimals[TYPES] = {};
    std::string binaryAppend, varbinaryAppend, kshAppend, datetimeAppend, ucharAppend, uvarcharAppend, uclobAppend;
    bool notNull = true, lvcLen = false, lvbLen = false, uclobLen = false;
    std::string lvcDefault, lvbDefault, uclobDefault;
};

// The column-type settings of a section (the defaults of the capability
// table; TINYINT named TINYINT, NUMERIC taking DECIMAL's name and limits).
Settings settingsOf(const Section& s)
{
    // Absent key means alpha columns may become variable-length beyond 50 characters.
    Settings t;
    t.fixed = s.yes("CREATE_ALPHA_AS_FIXED", false);
    // nullptr entries, for NUMERIC and BIGINT, fall back to the DECIMAL name read just before.
    const char* defaults[TYPES] = {"CHAR",   "VARCHAR",   "LONGVARCHAR", nullptr, "DECIMAL",  "TINYINT", "SMALLINT",
                                   "INTEGER", nullptr,    "DOUBLE",      "REAL",  "DATE",     "TIME",    "TIMESTAMP",
                                   "BINARY",  "VARBINARY", "BINARY",     "NCHAR", "NVARCHAR", "NCLOB"};
    // DECIMAL's name is read first because the loop below falls back to it for types without a
    // default.
    t.name[DECIMAL] = s.text("TYPE_DECIMAL_NAME", "DECIMAL");
    for (int i = 0; i < TYPES; ++i) {
        const std::string kw = kKeywords[i];
        if (i != DECIMAL)
            t.name[i] = s.text("TYPE_" + kw + "_NAME", defaults[i] ? defaults[i] : t.name[DECIMAL]);
        // Only types before UCHAR read their own support key, defaulting to supported.
        if (i < UCHAR)
            t.supported[i] = s.yes("SUPPORTS_TYPE_" + kw, true);
    }
    // The Unicode types take support from the plain character keys instead, defaulting to
    // unsupported.
    t.supported[UCHAR] = s.yes("SUPPORTS_TYPE_CHAR", false);
    t.supported[UVARCHAR] = s.yes("SUPPORTS_TYPE_VARCHAR", false);
    t.supported[UCLOB] = s.yes("SUPPORTS_TYPE_LONGVARCHAR", false);
    for (int i : {CHAR, VARCHAR, LONGVARCHAR, DECIMAL, SMALLINT, INTEGER, DOUBLE, NUMERIC, BIGINT, BINARY, VARBINARY,
                  LONGVARBINARY, DATETIME}) {
        // Absent limits default to 255 for the binary types, 19 for DATETIME, DECIMAL's value for
        // NUMERIC and 0 otherwise. DECIMAL comes before NUMERIC in the list, so with
        // TYPE_DECIMAL_MAX_DIGITS=31 and no NUMERIC key, NUMERIC's limit is also 31.
        const long long missing = (i == BINARY || i == VARBINARY || i == LONGVARBINARY) ? 255
                                  : i == DATETIME                                     ? 19
                                  : i == NUMERIC                                      ? t.digits[DECIMAL]
                                                                                      : 0;
        t.digits[i] = s.number(std::string("TYPE_") + kKeywords[i] + "_MAX_DIGITS", missing);
        t.decimals[i] =
            s.number(std::string("TYPE_") + kKeywords[i] + "_MAX_DECIMALS", i == NUMERIC ? t.decimals[DECIMAL] : 0);
    }
    for (int i : {UCHAR, UVARCHAR, UCLOB})
        t.digits[i] = s.number(std::string("TYPE_") + kKeywords[i] + "_MAX_DIGITS", 0);
    t.binaryAppend = s.text("TYPE_BINARY_APPEND");
    t.varbinaryAppend = s.text("TYPE_VARBINARY_APPEND");
    t.kshAppend = s.text("KSH_EOJ_APPEND");
    t.datetimeAppend = s.text("TYPE_DATETIME_APPEND");
    t.ucharAppend = s.text("TYPE_UCHAR_APPEND");
    t.uvarcharAppend = s.text("TYPE_UVARCHAR_APPEND");
    t.uclobAppend = s.text("TYPE_UCLOB_APPEND");
    t.notNull = s.yes("SUPPORTS_NOT_NULL", true);
    t.lvcLen = s.yes("TYPE_LONGVARCHAR_REQUIRES_LEN", false);
    t.lvbLen = s.yes("TYPE_LONGVARBINARY_REQUIRES_LEN", false);
    t.uclobLen = s.yes("TYPE_UCLOB_REQUIRES_LEN", false);
    // The default lengths are kept as text and written as-is when a column's length is 0.
    t.lvcDefault = s.text("TYPE_LONGVARCHAR_DEFAULT_LEN", "0");
    t.lvbDefault = s.text("TYPE_LONGVARBINARY_DEFAULT_LEN", "0");
    t.uclobDefault = s.text("TYPE_UCLOB_DEFAULT_LEN", "0");
    return t;
}

int typeOf(char code)
{
    // Several codes share one type: A, H and X are CHAR, and B, F and W are BINARY. Any other code
    // gives TYPES.
    switch (code) {
    case 'H': case 'X': case 'A': return CHAR;
    case '1': return VARCHAR;
    case '3': return LONGVARCHAR;
    case 'B': case 'F': case 'W': return BINARY;
    case '2': return VARBINARY;
    case '4': return LONGVARBINARY;
    case 'D': return DECIMAL;
    case 'N': return NUMERIC;
    case 'Q': return TINYINT;
    case 'S': return SMALLINT;
    case 'I': return INTEGER;
    case 'G': return BIGINT;
    case 'R': return REAL;
    case 'U': return DOUBLE;
    case 'E': return DATE;
    case 'T': return TIME;
    case 'Z': return DATETIME;
    case 'C': return UCHAR;
    case 'V': return UVARCHAR;
    case 'L': return UCLOB;
    default: return TYPES;
    }
}

// The working state of one statements() call. `m` is the output model that typeText may change,
// and `messages` collects message numbers in the order they are raised.
struct Context {
    const Section& s;
    Settings t;
    bool internal;
    int product;  // the DATABASE_PRODUCT's index, -1 for none
    bool allocation, ksh;
    Model& m;
    std::vector<int> messages;
};

std::string tableOf(const Model& m, bool internal)
{
    // In internal mode the internal table name is used unless it is empty.
    return internal && !m.internal.empty() ? m.internal : m.table;
}

// The precision check: 393 when the column passes a limit; DECIMAL and
// NUMERIC are lowered to it.
void precision(Context& x, MColumn& c, long long digits, long long decimals)
{
    // Passes when both the length and the decimals are within the limits. With a limit of 0, any
    // nonzero length raises 393.
    if (c.len <= static_cast<unsigned long long>(digits) && c.dec <= static_cast<unsigned long long>(decimals))
        return;
    x.messages.push_back(393);
    if (c.type != 'D' && c.type != 'N')
        return;
    // Only DECIMAL and NUMERIC are lowered. Length 40 with limit 31 and decimals 5 with limit 10
    // gives 393 and DECIMAL(31,5); other types keep their length.
    c.len = static_cast<uint32_t>(std::min<long long>(c.len, digits));
    c.dec = static_cast<uint32_t>(std::min<long long>(c.dec, decimals));
}

// The type text of a column (definition form, or the conversion form's with
// `conversion`); substitutions change the column's code.
std::string typeText(Context& x, MColumn& c, bool conversion)
{
    const Settings& t = x.t;
    auto sup = [&](int i) { return t.supported[i]; };
    auto tooLong = [&](int i) { return c.len > static_cast<unsigned long long>(t.digits[i]); };
    const bool c2b = false;
    const std::string alloc = std::to_string(c.alloc);
    // ALLOCATE is added only when the section supports allocation and the column has a nonzero
    // alloc.
    auto allocClause = [&] { return x.allocation && c.alloc ? " ALLOCATE(" + alloc + ")" : std::string(); };
    // The KSH append is added only when the section supports KSH and the column has a KSH code.
    auto kshClause = [&] { return x.ksh && c.ksh ? " " + t.kshAppend : std::string(); };
    for (int pass = 0; pass < 5; ++pass) {
        char to = 0;
        int message = 0, from = typeOf(c.type), target = from;
        auto sub = [&](char code, int number, int f, int g) {
            to = code;
            message = number;
            from = f;
            target = g;
        };
        bool fatal = false;
        auto refuse = [&](int i) {
            fatal = true;
            from = i;
        };
        switch (c.type) {
        // Alpha codes resolve on the first pass without a message: alpha of length 80 in a section
        // that does not fix alpha becomes VARCHAR; length 50, or any length with fixed alpha,
        // becomes CHAR. Binary alpha does the same with BINARY and VARBINARY.
        case 'A': (!t.fixed && c.len > 50) ? sub('1', 0, CHAR, VARCHAR) : sub('H', 0, CHAR, CHAR); break;
        case 'W': (!t.fixed && c.len > 50) ? sub('2', 0, BINARY, VARBINARY) : sub('B', 0, BINARY, BINARY); break;
        case 'X': if (c2b) sub('F', 0, CHAR, BINARY); else if (!sup(CHAR)) refuse(CHAR); break;
        case 'H':
            if (!sup(CHAR)) refuse(CHAR);
            else if (tooLong(CHAR)) sub('1', 909, CHAR, VARCHAR);
            break;
        case '1':
            if (!sup(VARCHAR)) refuse(VARCHAR);
            else if (tooLong(VARCHAR)) sub('3', 909, VARCHAR, LONGVARCHAR);
            break;
        case '3': if (!sup(LONGVARCHAR)) refuse(LONGVARCHAR); break;
        // BINARY falls to VARBINARY whenever either variable binary type is supported; a following
        // pass moves on to LONGVARBINARY if VARBINARY itself is not supported.
        case 'B':
            if (!sup(BINARY) && !sup(VARBINARY) && !sup(LONGVARBINARY)) refuse(BINARY);
            else if (!sup(BINARY)) sub('2', 392, BINARY, VARBINARY);
            else if (tooLong(BINARY)) sub('2', 909, BINARY, VARBINARY);
            break;
        case 'F': if (!sup(BINARY)) refuse(BINARY); break;
        case '2':
            if (!sup(VARBINARY) && !sup(LONGVARBINARY)) refuse(VARBINARY);
            else if (!sup(VARBINARY)) sub('4', 392, VARBINARY, LONGVARBINARY);
            else if (tooLong(VARBINARY)) sub('4', 909, VARBINARY, LONGVARBINARY);
            break;
        case '4': if (!sup(LONGVARBINARY)) refuse(LONGVARBINARY); break;
        case 'D':
        case 'N': {
            const int own = c.type == 'D' ? DECIMAL : NUMERIC;
            // A supported DECIMAL or NUMERIC stays. Otherwise, with no decimals and a length
            // within INTEGER's limit, it becomes INTEGER: (9,0) with an INTEGER limit of 10 gives
            // 'I'. Failing that it becomes BIGINT if supported and decimals are 0, and DOUBLE in
            // every other case.
            if (sup(own)) break;
            if (c.dec == 0 && c.len <= static_cast<unsigned long long>(t.digits[INTEGER])) sub('I', 392, own, INTEGER);
            else if (sup(BIGINT) && c.dec == 0) sub('G', 392, own, BIGINT);
            else sub('U', 392, own, DOUBLE);
            break;
        }
        case 'Q': if (!sup(TINYINT)) sub('S', 392, TINYINT, SMALLINT); break;
        case 'S': if (!sup(SMALLINT)) sub('I', 392, SMALLINT, INTEGER); break;
        case 'I':
            if (!sup(INTEGER)) sup(BIGINT) ? sub('G', 392, INTEGER, BIGINT) : sub('U', 392, INTEGER, DOUBLE);
            break;
        case 'G': if (!sup(BIGINT)) refuse(BIGINT); break;
        case 'R': if (!sup(REAL)) sub('U', 392, REAL, DOUBLE); break;
        case 'U': if (!sup(DOUBLE)) refuse(DOUBLE); break;
        case 'E': if (!sup(DATE)) sub('Z', 392, DATE, DATETIME); break;
        case 'T': if (!sup(TIME)) sub('Z', 392, TIME, DATETIME); break;
        case 'Z': if (!sup(DATETIME)) refuse(DATETIME); break;
        case 'C':
            if (!sup(UCHAR)) refuse(UCHAR);
            else if (tooLong(UCHAR)) sub('V', 909, UCHAR, UVARCHAR);
            break;
        case 'V':
            if (!sup(UVARCHAR)) refuse(UVARCHAR);
            else if (tooLong(UVARCHAR)) sub('L', 909, UVARCHAR, UCLOB);
            break;
        case 'L': if (!sup(UCLOB)) refuse(UCLOB); break;
        default: break;
        }
        // A refused type yields 390 and empty type text; the caller still writes the column's
        // name.
        if (fatal) {
            x.messages.push_back(390);
            return "";
        }
        if (to) {
            // A DATE or TIME moved to DATETIME takes length 19 before the next pass reads it.
            if (to == 'Z' && (from == DATE || from == TIME))
                c.len = 19;
            c.type = to;
            if (message)
                x.messages.push_back(message);
            continue;
        }
        const std::string L = std::to_string(c.len);
        auto P = [&] { return std::to_string(c.dec); };
        std::string text;
        int named = typeOf(c.type);
        // With onlyWithLength set, a zero length skips the limit check.
        auto check = [&](int i, bool onlyWithLength) {
            if (!onlyWithLength || c.len != 0)
                precision(x, c, t.digits[i], t.decimals[i]);
        };
        switch (c.type) {
        // For example, 'H' of length 300 with a CHAR limit of 254 and a VARCHAR limit of 32000
        // first becomes '1' with 909, then gives the text VARCHAR(300) on the second pass.
        case 'H': check(CHAR, false); text = t.name[CHAR] + "(" + std::to_string(c.len) + ")" + kshClause(); break;
        case 'X': check(CHAR, false); text = t.name[CHAR] + "(" + L + ")"; break;
        case '1':
            check(VARCHAR, false);
            text = t.name[VARCHAR] + "(" + std::to_string(c.len) + ")" + allocClause() + kshClause();
            break;
        case '3':
            check(LONGVARCHAR, true);
            text = t.name[LONGVARCHAR];
            if (t.lvcLen)
                text += "(" + (c.len == 0 ? t.lvcDefault : std::to_string(c.len)) + ")";
            text += allocClause() + kshClause();
            break;
        case 'B':
        case 'F':  // the fixed binary column takes the BINARY limit's warning too
            check(BINARY, false);
            // The binary append follows a blank even when it is empty, so the text can end in a
            // blank.
            text = t.name[BINARY] + "(" + std::to_string(c.len) + ") " + t.binaryAppend;
            break;
        case '2':
            check(VARBINARY, false);
            text = t.name[VARBINARY] + "(" + std::to_string(c.len) + ") ";
            // The conversion form, used inside CAST, leaves out ALLOCATE and the VARBINARY append.
            if (!conversion) {
                if (x.allocation && c.alloc)
                    text += "ALLOCATE(" + alloc + ") ";
                text += t.varbinaryAppend;
            }
            break;
        case '4':
            check(LONGVARBINARY, true);
            text = t.name[LONGVARBINARY];
            if (t.lvbLen) {
                text += "(" + (c.len == 0 ? t.lvbDefault : std::to_string(c.len)) + ") ";
                if (x.allocation && c.alloc)
                    text += " ALLOCATE(" + alloc + ") ";
            }
            break;
        case 'D':
        case 'N': {
            const int i = c.type == 'D' ? DECIMAL : NUMERIC;
            // The limit check runs only when a digits limit is set; a decimals limit of 0 is
            // replaced by the digits limit. DECIMAL(40,2) with limits 31 and 0 raises 393 and
            // becomes DECIMAL(31,2).
            if (t.digits[i] != 0)
                precision(x, c, t.digits[i], t.decimals[i] != 0 ? t.decimals[i] : t.digits[i]);
            text = t.name[i] + "(" + std::to_string(c.len) + "," + P() + ")";
            break;
        }
        case 'I': check(INTEGER, true); text = t.name[INTEGER]; break;
        case 'U': check(DOUBLE, true); text = t.name[DOUBLE]; break;
        // These types carry no limit check and no length.
        case 'Q': case 'S': case 'G': case 'R': case 'E': case 'T': text = t.name[named]; break;
        case 'Z':
            check(DATETIME, true);
            text = t.name[DATETIME];
            // An append of exactly ">D<" asks for the decimals in parentheses after the name.
            if (t.datetimeAppend == ">D<")
                text += "(" + P() + ") ";
            break;
        case 'C':
            // The Unicode types are checked with a decimals limit of 0, so any nonzero decimals
            // also raise 393.
            precision(x, c, t.digits[UCHAR], 0);
            text = t.name[UCHAR] + "(" + std::to_string(c.len) + ")" + t.ucharAppend;
            break;
        case 'V':
            precision(x, c, t.digits[UVARCHAR], 0);
            text = t.name[UVARCHAR] + "(" + std::to_string(c.len) + ")" + t.uvarcharAppend + allocClause();
            break;
        case 'L':
            if (c.len != 0)
                precision(x, c, t.digits[UCLOB], 0);
            text = t.name[UCLOB];
            if (t.uclobLen)
                text += "(" + (c.len == 0 ? t.uclobDefault : std::to_string(c.len)) + ")";
            text += t.uclobAppend + allocClause();
            break;
        // A code with no type returns UNKNOWN and raises no message.
        default: return "UNKNOWN";
        }
        // A type whose name in the settings is empty is refused like an unsupported one.
        if (named < TYPES && t.name[named].empty()) {
            x.messages.push_back(390);
            return "";
        }
        return text;
    }
    // Reached only when five passes all substitute.
    return "";
}

std::string columnName(const MColumn& c, bool internal)
{
    // The trailing blank separates the name from the type text or keyword that follows it.
    return quoted(internal ? c.internal : c.name) + " ";
}

bool includes(const Model& m, const std::string& column, bool foreign)
{
    // The first column with this given name decides. An ignored column counts only when native
    // support is ignored; a name matching no column gives false.
    for (const MColumn& c : m.columns)
        if (c.name == column)
            return foreign || !c.ignore;
    return false;
}

}  // namespace

// Builds every statement the rules produce for section s, working on a copy of the given model.
// typeText and the index rules change the copy, while `given` keeps the original types for the
// refill. CREATE TABLE and its messages come first; when the table has a name, index, view, key,
// drop, copy, Oracle and collection statements follow.
Statements statements(const Model& given, const Section& s, bool internal)
{
    Statements out;
    out.after = given;
    Model& m = out.after;
    // Allocation support defaults to on and KSH support to off.
    Context x{s, settingsOf(s), internal, -1, s.yes("SUPPORTS_ALLOC_BEHAVIOUR", true),
              s.yes("SUPPORTS_KSH_BEHAVIOUR", false), m, {}};
    // An unknown or absent DATABASE_PRODUCT leaves product at -1, and every product-specific rule
    // then stays off.
    for (int i = 0; i < 8; ++i)
        if (s.text("DATABASE_PRODUCT") == kProducts[i])
            x.product = i;
    const bool collections = s.yes("CREATE_WITH_COLLECTIONS", false) || s.yes("SUPPORTS_COLLECTIONS", true);
    const bool indexCollections = s.yes("CREATE_WITH_COLLECTIONS", false) || s.yes("SUPPORTS_COLLECTIONS_IDX", true);
    // one switch for every statement: emulated when the key is absent
    const bool emulateInfo = s.yes("EMULATE_COLLECTIONS", true);
    const bool emulateDrop = emulateInfo;
    // When this is off, columns marked IGNORE_IF_NATIVE are left out of the table, its keys and
    // the refill.
    const bool foreign = s.yes("IGNORE_NATIVE_SUPPORT", true);
    // Kind 2 changes the copy and refill statements, and kind 3 changes how indexes are qualified.
    const long long kind = s.number("DBMS_KIND", 0);
    const std::string table = tableOf(m, internal);
    // In internal mode DTALIB replaces the collection unless it is empty.
    const std::string library = internal && !m.dtalib.empty() ? m.dtalib : m.collection;
    const bool named = !table.empty();
    // True for library QV_DTA and a table named with a QV_ prefix; with alsoWork, the tables
    // DC_W31 and DC_W32 count as well. These tables take no emulated prefix.
    auto repository = [&](bool alsoWork) {
        return library == "QV_DTA" &&
               (m.table.rfind("QV_", 0) == 0 || (alsoWork && (m.table == "DC_W31" || m.table == "DC_W32")));
    };
    // CREATE qualification (X_CTD_AppendQualifiedName)
    auto qualified = [&](bool use) {
        // With library L and table T: qualified gives "L"."T", emulation gives "L_T", and
        // otherwise "T". substr(1) drops the opening quote of quoted(table) because q already
        // holds one.
        std::string q = "\"";
        if (use && !library.empty())
            q += quoted(library).substr(1) + ".\"";
        else if (emulateInfo && !library.empty() && !repository(true))
            q += quoted(library).substr(1, quoted(library).size() - 2) + "_";
        return q + quoted(table).substr(1);
    };
    // DROP qualification
    // (a table of "QV_DTA" named as CREATE TABLE names it, work tables too)
    auto dropName = [&](const std::string& name, bool emulated, bool isTable = true) {
        // Unlike qualified, this follows the collections decision itself. The emulated prefix is
        // joined before quoting, so library L and name T give "L_T".
        if (collections && !library.empty())
            return quoted(library) + "." + quoted(name);
        if (emulated && !library.empty())
            return repository(isTable) ? quoted(name) : quoted(library + "_" + name);
        return quoted(name);
    };

    // CREATE TABLE
    std::vector<int>& said = x.messages;
    // Absent key means 910 is recorded.
    if (!s.yes("SUPPORTS_VELMO_DEFINED_DB", false))
        said.push_back(910);
    // A table with no name records 912, and the function returns right after the CREATE fields are
    // set.
    if (!named) {
        said.push_back(912);
    } else {
        const std::string messageTable = internal ? m.internal : m.table;
        // a name made from another that passes 128 characters is refused (911)
        auto fits = [&](const std::string& name) {
            // Each name that is too long records one 911 and makes the caller skip the name it
            // would have made.
            if (name.size() <= 128)
                return true;
            said.push_back(911);
            return false;
        };
        // an index made from others whose name an index of the table has:
        // 0 none, 1 that very index (same uniqueness and keys), 2 another (913)
        auto held = [&](const MIndex& made) {
            // The first index with the same name decides; an index with that name but other
            // uniqueness or keys records 913.
            for (const MIndex& index : m.indexes) {
                if (index.name != made.name)
                    continue;
                bool same = index.unique == made.unique && index.keys.size() == made.keys.size();
                for (size_t k = 0; same && k < made.keys.size(); ++k)
                    same = index.keys[k].column == made.keys[k].column && index.keys[k].desc == made.keys[k].desc;
                if (same)
                    return 1;
                said.push_back(913);
                return 2;
            }
            return 0;
        };
        // With no primary-key support and conversion asked for, the key becomes a unique index
        // named after the table with "_P": table T gives T_P.
        if (!s.yes("SUPPORTS_PRIMARY_KEY", true) && !m.pk.empty() && s.yes("CONVERT_PRIMARY_KEY_TO_INDEX", false) &&
            fits(table + "_P")) {
            MIndex i{table + "_P", true, {}, {}};
            for (const MKey& k : m.pk)
                i.keys.push_back({givenNames(m) ? k.column : keyInternal(m, k.column), false});
            const int h = held(i);
            // The conversion takes place when an identical index already exists, or when no index
            // has the name and the list has room. It records 394 and clears the key so later steps
            // see none. With a clashing name (913) the key stays.
            if (h == 1 || (h == 0 && m.indexes.size() < 65535)) {
                said.push_back(394);
                if (h == 0)
                    m.indexes.push_back(i);
                m.pk.clear();
            }
        }
        // Record-number indexes are made only when the last column is the record-number column.
        if (s.yes("CREATE_RRNO_INDEXES", false) && foreign && !m.columns.empty() &&
            isRrno(m.columns.back().name, m.atSign)) {
            const std::string rrno = rrnoKey(m);
            auto holds = [&](const std::vector<MKey>& keys) {
                for (const MKey& k : keys)
                    if (isRrno(k.column, m.atSign))
                        return true;
                return false;
            };
            // The count is taken first, so twins appended during the loop are not visited again.
            const size_t existing = m.indexes.size();
            for (size_t i = 0; i < existing; ++i) {
                MIndex& index = m.indexes[i];
                if (index.keys.empty())
                    continue;
                // A unique index whose first key is not the record number gains a non-unique twin
                // named with "R" appended (IX1 gives IX1R), holding the same keys plus the record
                // number if none is there.
                if (index.unique) {
                    if (isRrno(index.keys.front().column, m.atSign) || !fits(index.name + "R"))
                        continue;
                    MIndex twin{index.name + "R", false, {}, {}};
                    for (const MKey& k : index.keys)
                        twin.keys.push_back({givenNames(m) ? k.column : keyInternal(m, k.column), k.desc});
                    if (!holds(index.keys))
                        twin.keys.push_back({rrno, false});
                    if (held(twin) == 0)
                        m.indexes.push_back(twin);
                } else if (m.creation != 0 && !holds(index.keys) && !(index.keys.size() == 1 && index.name.size() == 21)) {
                    index.keys.push_back({rrno, false});
                }
            }
            // The primary key gets a non-unique twin named after the table with "_PR", with the
            // record number added if missing.
            if (!m.pk.empty() && fits(table + "_PR")) {
                MIndex twin{table + "_PR", false, {}, {}};
                for (const MKey& k : m.pk)
                    twin.keys.push_back({givenNames(m) ? k.column : keyInternal(m, k.column), false});
                if (!holds(m.pk))
                    twin.keys.push_back({rrno, false});
                if (held(twin) == 0)
                    m.indexes.push_back(twin);
            }
        }
        // Each name longer than NAME_MAX_LENGTH records one 911; 0 or an absent key turns the
        // check off. The key's name is checked even when there is no key.
        const long long most = s.number("NAME_MAX_LENGTH", 0);
        if (most > 0) {
            std::vector<std::string> names{table, m.collection, m.pkName};
            // PK_ plus the table name is checked only where the constraint is named: product 3 or
            // NAMED_PRIMARY_KEY.
            if (!m.pk.empty() && (x.product == 3 || s.yes("NAMED_PRIMARY_KEY", false)))
                names.push_back("PK_" + table);
            for (const MColumn& c : m.columns)
                names.push_back(internal ? c.internal : c.name);
            for (const MIndex& i : m.indexes)
                names.push_back(i.name);
            for (const MView& v : m.views)
                names.push_back(internal && !v.internal.empty() ? v.internal : v.name);
            for (const std::string& n : names)
                if (n.size() > static_cast<size_t>(most))
                    said.push_back(911);
        }
        // a column, key column, index, index key or view named twice (915),
        // in one case or in two
        auto twice = [&](const std::vector<std::string>& names) {
            // Names are compared uppercased and empty names are skipped. Each repeat records one
            // 915, so "a", "A", "a" gives two.
            std::set<std::string> seen;
            for (const std::string& n : names) {
                std::string up = n;
                for (char& ch : up)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                if (!n.empty() && !seen.insert(up).second)
                    said.push_back(915);
            }
        };
        {
            std::vector<std::string> names;
            // Columns left out of the table are left out of the check; in internal mode internal
            // names are compared.
            for (const MColumn& c : m.columns)
                if (!(c.ignore && !foreign))
                    names.push_back(internal ? c.internal : c.name);
            twice(names);
            names.clear();
            // Key columns are compared by their given names, as the key ops carry them.
            for (const MKey& k : m.pk)
                names.push_back(k.column);
            twice(names);
            names.clear();
            for (const MIndex& i : m.indexes)
                names.push_back(i.name);
            twice(names);
            for (const MIndex& i : m.indexes) {
                names.clear();
                for (const MKey& k : i.keys)
                    names.push_back(k.column);
                twice(names);
            }
            names.clear();
            for (const MView& v : m.views)
                names.push_back(internal && !v.internal.empty() ? v.internal : v.name);
            twice(names);
        }
        std::string sql;
        std::vector<std::string> autoKeys;
        bool hasColumns = false;
        // The table gets a column list only if at least one column is included.
        for (const MColumn& c : m.columns)
            hasColumns = hasColumns || !(c.ignore && !foreign);
        if (hasColumns) {
            sql = "CREATE TABLE " + qualified(collections) + " (";
            int included = 0;
            for (MColumn& c : m.columns) {
                if (c.ignore && !foreign)
                    continue;
                if (included++)
                    sql += ",";
                sql += columnName(c, internal);
                // Product 1 writes no type for an AUTO column, only its clause.
                if (!(c.autoFlag && x.product == 1))
                    sql += typeText(x, c, false);
                if (c.autoFlag) {
                    // The identity clause is indexed by product; a nullptr entry or no product
                    // records 657. Product 3 gives " IDENTITY", and product 5 also adds a KEY
                    // clause for the column.
                    static const char* const identity[] = {nullptr, " AUTOINCREMENT", " DEFAULT 0", " IDENTITY",
                                                           " DEFAULT AUTOINCREMENT", " AUTO_INCREMENT", nullptr, nullptr};
                    const char* clause = x.product >= 0 ? identity[x.product] : nullptr;
                    if (clause)
                        sql += clause;
                    if (clause && x.product == 5)
                        autoKeys.push_back(internal ? c.internal : c.name);
                    if (!clause)
                        said.push_back(657);
                } else if (c.notNull) {
                    if (x.t.notNull)
                        sql += " NOT NULL";
                    else
                        said.push_back(391);
                }
            }
        }
        if (!m.pk.empty()) {
            // Without key support, 389 is recorded and the key is left out.
            if (!s.yes("SUPPORTS_PRIMARY_KEY", true)) {
                said.push_back(389);
            } else if (hasColumns) {
                std::string list;
                for (const MKey& k : m.pk) {
                    // Key columns missing from the table are skipped; with none left, no PRIMARY
                    // KEY clause is written.
                    if (!includes(m, k.column, foreign))
                        continue;
                    list += (list.empty() ? "" : ",") + quoted(internal ? keyInternal(m, k.column) : k.column);
                }
                std::string constraint;
                if (x.product == 3 || s.yes("NAMED_PRIMARY_KEY", false))
                    constraint = "CONSTRAINT " + quoted("PK_" + table) + " ";
                if (!list.empty())
                    sql += ", " + constraint + "PRIMARY KEY(" + list + ")";
                // (the AUTO column keeps its own key where it leads the primary
                // key too, so that the primary key can be dropped)
            }
        }
        for (const std::string& n : autoKeys)
            sql += ", KEY(" + quoted(n) + ")";
        // With no included column, the statement holds only the matching append texts and 884 is
        // recorded.
        if (hasColumns)
            sql += ")";
        else
            said.push_back(884);
        // Only clauses for this section's name are appended, directly and with no separator.
        for (const MClause& a : m.appends)
            if (a.dbms == s.name)
                sql += a.text;
        out.createTable = sql;
    }
    // The CREATE messages are copied here, so messages raised later in this call are not among
    // them.
    out.createMessages = said;
    // A table with no name returns with the placeholder "X " and empty split names.
    out.createName = "X ";
    out.splitTable = out.splitCollection = "";
    if (!named)
        return out;

    // CREATE INDEX and DROP INDEX of every index after CREATE TABLE
    for (const MIndex& i : m.indexes) {
        // Every index yields one entry in `indexes` and one in `dropIndexes`, empty when none of
        // its keys is in the table, so positions match m.indexes.
        std::string sql = std::string("CREATE") + (i.unique ? " UNIQUE" : "") + " INDEX \"";
        // The index name is qualified only when both collection switches hold and the kind is not
        // 3.
        if (collections && indexCollections && kind != 3 && !library.empty())
            sql += quoted(library).substr(1) + ".\"";
        sql += quoted(i.name).substr(1) + " ON " + qualified(collections) + " (";
        int included = 0;
        for (const MKey& k : i.keys) {
            if (!includes(m, k.column, foreign))
                continue;
            if (included++)
                sql += ",";
            sql += " " + quoted(internal ? keyInternal(m, k.column) : k.column);
            // DESC is written only for descending keys, and only when the section supports them
            // (the default).
            if (k.desc && s.yes("SUPPORTS_DESC_KEYS", true))
                sql += " DESC";
        }
        sql += ")";
        for (const MClause& a : i.appends)
            if (a.dbms == s.name)
                sql += a.text;
        out.indexes.push_back(included ? sql : "");
        if (!included) {
            out.dropIndexes.push_back("");
            continue;
        }
        std::string drop = "DROP INDEX \"";
        // The drop is qualified by the library when either index switch or
        // DROP_INDEX_WITH_COLLECTIONS holds, by the table for kind 3, and ends with ON and the
        // table for product 5.
        if (collections && (indexCollections || s.yes("DROP_INDEX_WITH_COLLECTIONS", false)) && !library.empty())
            drop += quoted(library).substr(1) + ".\"";
        if (kind == 3)
            drop += quoted(table).substr(1) + ".\"";
        drop += quoted(i.name).substr(1);
        if (x.product == 5)
            drop += " ON " + qualified(collections);
        out.dropIndexes.push_back(drop);
    }
    // views
    for (const MView& v : m.views) {
        // In internal mode the internal name and command are used, each unless empty.
        const std::string name = internal && !v.internal.empty() ? v.internal : v.name;
        std::string command = internal && !v.internalText.empty() ? v.internalText : v.text;
        // the table after the command's own FROM (between blanks, outside
        // quotes and parentheses) is replaced; what follows it stays
        std::string tail;
        char quote = 0;
        int depth = 0;
        // Scans for FROM outside quotes and parentheses, with a blank or tab on both sides, in any
        // case. The table name after it is measured: a quoted name with doubled quotes, or a bare
        // run up to a blank or punctuation, joined across dots. "SELECT * FROM a.b WHERE x" keeps
        // "SELECT * FROM " and the tail " WHERE x". Without such a FROM, the whole command stays
        // and the table name is appended after it.
        for (size_t i = 0; i < command.size(); ++i) {
            const char ch = command[i];
            if (quote) {
                quote = ch == quote ? 0 : quote;
                continue;
            }
            if (ch == '\'' || ch == '"')
                quote = ch;
            // Depth never drops below 0, so an extra ')' is ignored.
            depth += ch == '(' ? 1 : ch == ')' && depth > 0 ? -1 : 0;
            auto blankAt = [&](size_t k) { return k < command.size() && (command[k] == ' ' || command[k] == '\t'); };
            std::string word = command.substr(i, 4);
            for (char& w : word)
                w = static_cast<char>(std::toupper(static_cast<unsigned char>(w)));
            if (depth || ch == '(' || i == 0 || !blankAt(i - 1) || word != "FROM" || !blankAt(i + 4))
                continue;
            size_t at = i + 4;
            while (blankAt(at))
                ++at;
            size_t end = at;
            for (;;) {
                if (end < command.size() && command[end] == '"') {
                    for (++end; end < command.size(); ++end)
                        if (command[end] == '"' && !(end + 1 < command.size() && command[end + 1] == '"' && ++end))
                            break;
                    // The closing quote is taken into the name when present.
                    end += end < command.size() ? 1 : 0;
                } else {
                    while (end < command.size() && !blankAt(end) &&
                           std::string_view(",();.\"'").find(command[end]) == std::string_view::npos)
                        ++end;
                }
                // A dot with at least one character after it joins the next part, so L.T is
                // replaced whole.
                if (end + 1 < command.size() && command[end] == '.') {
                    ++end;
                    continue;
                }
                break;
            }
            tail = command.substr(end);
            command.resize(at);
            break;
        }
        // A view with no name gives an empty CREATE and an empty DROP. The view's name takes the
        // same collection or emulated prefix as the table.
        out.views.push_back(name.empty() ? "" : "CREATE VIEW " + [&] {
            if (collections && !library.empty())
                return quoted(library) + "." + quoted(name);
            if (emulateInfo && !library.empty())
                return repository(false) ? quoted(name) : quoted(library + "_" + name);
            return quoted(name);
        }() + " AS " + command + qualified(collections) + tail);
        // isTable false means only QV_ tables count as repository names here, not the work tables.
        out.dropViews.push_back(name.empty() ? "" : "DROP VIEW " + dropName(name, emulateDrop, false));
    }
    // primary key, after CREATE TABLE: of the key columns the table has
    std::vector<const MKey*> keyColumns;
    // Pointers into m.pk; m.pk is not changed after this point, so they stay valid.
    for (const MKey& k : m.pk)
        if (includes(m, k.column, foreign))
            keyColumns.push_back(&k);
    // Two statements, a drop and then an add, built only when the key is supported and at least
    // one of its columns is in the table.
    if (s.yes("SUPPORTS_PRIMARY_KEY", true) && !keyColumns.empty()) {
        const std::string q = qualified(collections);
        std::string constraint;
        if (x.product == 3 || s.yes("NAMED_PRIMARY_KEY", false))
            constraint = "PK_" + table;
        // A named constraint is dropped by name; otherwise product 2 drops the key with CASCADE.
        out.primaryKey.push_back("ALTER TABLE " + q + " DROP " +
                                 (constraint.empty() ? std::string(x.product == 2 ? "PRIMARY KEY CASCADE" : "PRIMARY KEY")
                                                     : "CONSTRAINT " + quoted(constraint)));
        std::string add = "ALTER TABLE " + q + " ADD " + (constraint.empty() ? "" : "CONSTRAINT " + quoted(constraint) + " ") +
                          "PRIMARY KEY (";
        for (size_t k = 0; k < keyColumns.size(); ++k)
            add += (k ? "," : "") + quoted(internal ? keyInternal(m, keyColumns[k]->column) : keyColumns[k]->column);
        out.primaryKey.push_back(add + ")");
    }
    out.dropTable = "DROP TABLE " + dropName(table, emulateDrop);
    // a copy's name past the longest name the DBMS takes is named by no statement
    const long long longest = s.number("NAME_MAX_LENGTH", 0);
    // The copy's name adds 4 characters ("_SAV"): with a limit of 30, a 27-character table gives
    // 31 and all three copy statements are emptied.
    const bool copyNamed = longest <= 0 || table.size() + 4 <= static_cast<size_t>(longest);
    out.dropCopy = "DROP TABLE " + dropName(table + "_SAV", emulateDrop);
    // Kind 2 copies with CREATE TABLE ... AS SELECT, and all other kinds with SELECT INTO.
    out.copy = kind == 2 ? "CREATE TABLE " + dropName(table + "_SAV", emulateDrop) + " AS SELECT * FROM " +
                               dropName(table, emulateDrop)
                         : "SELECT * INTO " + dropName(table + "_SAV", emulateDrop) + " FROM " + dropName(table, emulateDrop);
    // the refill from the copy: the old record is the one given, the new one after CREATE TABLE
    {
        std::string sql = "INSERT INTO " + dropName(table, emulateDrop) + " ( ";
        std::string values;
        bool first = true;
        // m.columns and given.columns have the same length and order, because typeText changes
        // only the type, length and decimals.
        for (size_t i = 0; i < m.columns.size(); ++i) {
            MColumn& c = m.columns[i];
            if (c.ignore && !foreign)
                continue;
            sql += (first ? "" : ",") + columnName(c, internal);
            values += first ? "" : ",";
            first = false;
            const char oldType = given.columns[i].type;
            auto binary = [](char t) { return t == 'B' || t == '2' || t == '4'; };
            auto character = [](char t) { return t == 'H' || t == '1' || t == '3'; };
            // A column whose type is unchanged is copied as it is. For kind 2, character to binary
            // uses RAWTOHEX. Any other change is cast to the conversion form of the new type.
            if (c.type == oldType)
                values += columnName(c, internal);
            else if (kind == 2 && binary(c.type) && character(oldType))
                values += "RAWTOHEX( " + columnName(c, internal) + " ) ";
            else {
                std::vector<int> ignored;
                // The messages are swapped out around typeText, so the cast adds none to the
                // context's list.
                ignored.swap(x.messages);
                values += "CAST( " + columnName(c, internal) + "AS " + typeText(x, c, true) + " ) ";
                ignored.swap(x.messages);
            }
        }
        out.refill = sql + ") SELECT " + values + " FROM " + dropName(table + "_SAV", emulateDrop);
    }
    if (!copyNamed)
        out.copy = out.dropCopy = out.refill = "";
    // the Oracle record-number block
    const MColumn* autoColumn = nullptr;
    // The first AUTO column is the one used.
    for (const MColumn& c : m.columns)
        if (c.autoFlag && !autoColumn)
            autoColumn = &c;
    if (s.text("DATABASE_PRODUCT") == "ORACLE" && autoColumn) {
        const std::string column = internal && !autoColumn->internal.empty() ? autoColumn->internal : autoColumn->name;
        const std::string owner = library.empty() ? "" : quoted(library) + ".";
        const std::string T = qualified(s.yes("SUPPORTS_COLLECTIONS", true));
        // The sequence and trigger names join the internal table name and the column name, each
        // with its own suffix, and are qualified by the library when there is one.
        const std::string b = m.internal + column;
        const std::string S = owner + quoted(b + "_SEQ"), R = owner + quoted(b + "_TRG"), C = quoted(column);
        // Doubles single quotes, because the names sit inside quoted string literals of the block.
        auto literal = [](const std::string& text) {
            std::string q;
            for (char ch : text)
                q += ch == '\'' ? std::string("''") : std::string(1, ch);
            return q;
        };
        out.oracleBlock =
            "DECLARE CursorId INTEGER;ret INTEGER;MaxRRNO  NUMERIC;NextSeq  NUMERIC;BEGIN /* Set each column to a "
            "unique value */UPDATE " + T + " SET " + C + "=ROWNUM;/* Determine the maximum value assigned to use in "
            "Sequence */SELECT MAX(" + C + ") INTO MaxRRNO  FROM " + T +
            ";IF MaxRRNO IS NULL THEN NextSeq := 1; ELSE NextSeq := MaxRRNO + 1;END IF;/* Open new cursor and return "
            "cursor ID. */ CursorId := DBMS_SQL.OPEN_CURSOR; /* Create Sequence to hold current X_RRNO. */ /* Perform "
            "inside a block so that errors can be ignored *//* and thus the trigger WILL get created. */ BEGIN "
            "DBMS_SQL.PARSE(CursorId , 'CREATE SEQUENCE " + literal(S) +
            " START WITH ' || NextSeq, dbms_sql.v7);ret := DBMS_SQL.EXECUTE(CursorId); /* Unnecessary. Left in for "
            "forward compatibility */EXCEPTION WHEN OTHERS THEN ret := 0; /* dummy code. */ END; /* Create Trigger to "
            "auto generate X_RRNO */DBMS_SQL.PARSE(CursorId , 'CREATE OR REPLACE TRIGGER " + literal(R) +
            " BEFORE INSERT ON " + literal(T) + " FOR EACH ROW BEGIN SELECT " + literal(quoted(b + "_SEQ")) +
            ".NEXTVAL INTO :new." + literal(C) +
            " FROM DUAL;END;',dbms_sql.v7);ret := DBMS_SQL.EXECUTE(CursorId); /* Unnecessary. Left in for forward "
            "compatibility *//* Close cursor. */ DBMS_SQL.CLOSE_CURSOR(CursorId ); EXCEPTION /* If an exception is "
            "raised, close cursor before exiting. */ WHEN OTHERS THEN DBMS_SQL.CLOSE_CURSOR(CursorId ); RAISE;END;";
    }
    // the collection commands: the templates with the collection and the
    // table, for names that cannot end a command (refused, 388, otherwise)
    {
        bool unsafe = false;
        // A table or library holding blanks, control bytes, quotes, ';', '-', '/' or '*' gets no
        // collection commands.
        for (const std::string* n : {&table, &library})
            for (unsigned char ch : *n)
                if (ch <= ' ' || ch == '"' || ch == '\'' || ch == ';' || ch == '-' || ch == '/' || ch == '*')
                    unsafe = true;
        bool older = false;
        // For section MSSQLS, a SERVER_VERSION whose number before the first dot is below 9
        // selects the templates with the _2000 suffix.
        if (s.name == "MSSQLS") {
            const std::string version = s.text("SERVER_VERSION");
            const std::string major = version.substr(0, version.find('.'));
            older = !major.empty() && std::atoi(major.c_str()) < 9;
        }
        // The commands need the collections decision and a non-empty collection; the DTALIB alone
        // does not count.
        if (!unsafe && collections && !m.collection.empty()) {
            // the table named as CREATE TABLE names it: by the collections
            // decision, the work tables of QV_DTA bare as well
            std::string n;
            if (collections && !library.empty())
                n = library + ".";
            else if (emulateInfo && !library.empty() && !repository(true))
                n = library + "_";
            n += table;
            const char* keys[] = {"CMD_CREATE_COLLECTION", "CMD_GRANT_COLLECTION_PRIVS", "CMD_GRANT_TABLE_PRIVS"};
            for (int k = 0; k < 3; ++k) {
                const std::string templ = s.text(std::string(keys[k]) + (older ? "_2000" : ""));
                std::string text;
                size_t from = 0;
                // Replaces ">C<" or ">c<" with the library and ">T<" or ">t<" with the qualified
                // table; other text is kept. Template "GRANT ON >T<" with library L and table T
                // gives "GRANT ON L.T". An absent template gives an empty command.
                for (size_t i = 0; i + 2 < templ.size(); ++i) {
                    const char letter = templ[i + 1];
                    if (templ[i] != '>' || templ[i + 2] != '<' || std::string("CcTt").find(letter) == std::string::npos)
                        continue;
                    text += templ.substr(from, i - from) + ((letter == 'C' || letter == 'c') ? library : n);
                    from = i + 3;
                    i += 2;
                }
                out.collection[k] = templ.empty() ? "" : text + templ.substr(from);
            }
        }
    }
    // The create name is the placeholder "X " followed by the table as CREATE TABLE qualifies it.
    out.createName = "X " + qualified(collections);
    // With collection support and a library, the collection and table are given as two quoted
    // names. Otherwise only the table is given, carrying the emulated prefix where one applies.
    if ((s.yes("SUPPORTS_COLLECTIONS", true)) && !library.empty()) {
        out.splitCollection = quoted(library);
        out.splitTable = quoted(table);
    } else {
        std::string t = "\"";
        if (emulateInfo && !library.empty() && !repository(true))
            t += quoted(library).substr(1, quoted(library).size() - 2) + "_";
        out.splitTable = t + quoted(table).substr(1);
    }
    return out;
}

}  // namespace ctdgen
