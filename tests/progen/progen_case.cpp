// The keyword table the checker loads (rows of class 'M' of QV_F98, read
// from a repository file) with the command names of the parameter
// definitions; a program as case text and as SQL for a scratch repository;
// what its commands produce of the keyword table.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "params/parsed_command.h"
#include "progen.h"

namespace progen {

namespace {

/* Commands that stand only in components, not in functions. */
const std::set<std::string> kComponentOnly = {"BEGIN_COM",  "END_COM",    "DEFINE_COM", "DEFINE_MAP", "SET",
                                              "DEFINE_PTY", "PTYROUTINE", "EVTROUTINE", "DEFINE_EVT", "SIGNAL",
                                              "MTHROUTINE", "INVOKE",     "SET_REF",    "IF_REF",     "FOR",
                                              "ENDFOR",     "ASSIGN",     "_ASSIGN",    "IMPORT",     "WEBROUTINE",
                                              "WEB_MAP",    "ATTRIBUTE",  "PERFORM",    "_PERFORM",   "_INVOKE"};

}  // namespace

// Splits parameter text at blanks outside quotes and parentheses, so a keyword stays one token
// with its bracketed value. A doubled quote toggles the flag twice and leaves it unchanged. For
// example "FIELD(#A) TYPE(*CHAR 'x y')" gives "FIELD(#A)" and "TYPE(*CHAR 'x y')". Runs of blanks
// make no empty tokens, and an empty or all-blank string gives an empty vector.
std::vector<std::string> Tokens(const std::string& s)
{
    // Starts with one empty token so that out.back() exists while characters are appended.
    std::vector<std::string> out(1);
    int depth = 0;
    bool q = false;
    for (char c : s) {
        q ^= c == '\'';
        // Parentheses inside a quoted string leave the depth unchanged.
        depth += q ? 0 : (c == '(') - (c == ')');
        if (q || depth || c != ' ')
            out.back() += c;
        else if (!out.back().empty())
            out.emplace_back();
    }
    // A trailing blank leaves an empty last token, which is dropped here.
    if (out.back().empty())
        out.pop_back();
    return out;
}

// Returns the offset just past a label of one to three letters or digits followed by ": ", or 0
// when the line has none. For "L1: GOTO", the first pass sees 'L' and "1:". The second sees '1'
// and ": ", so 4 is returned. A non-alphanumeric character before the colon ends the search with
// 0.
size_t LabelEnd(const std::string& line)
{
    // The bound n + 1 < size keeps the two-character compare inside the line, so a line of fewer
    // than three characters never counts as labelled.
    for (size_t n = 1; n <= 3 && n + 1 < line.size(); ++n) {
        if (!std::isalnum(static_cast<unsigned char>(line[n - 1])))
            return 0;
        if (line.compare(n, 2, ": ") == 0)
            return n + 2;
    }
    return 0;
}

// Drops any label and takes the text up to the first blank as the command. Only tokens of the form
// NAME(value) become keyword pairs, the value being everything between the first '(' and the final
// ')'. "L1: DEFINE FIELD(#A) X" gives "DEFINE" with the single pair ("FIELD", "#A"), and the bare
// "X" is skipped.
std::pair<std::string, std::vector<std::pair<std::string, std::string>>> SplitLine(std::string line)
{
    line = line.substr(LabelEnd(line));
    const size_t blank = line.find(' ');
    std::pair<std::string, std::vector<std::pair<std::string, std::string>>> r;
    r.first = line.substr(0, blank);
    // A command with no parameter text returns with no pairs.
    if (blank == std::string::npos)
        return r;
    for (const std::string& t : Tokens(line.substr(blank + 1))) {
        const size_t open = t.find('(');
        // Tokens never yields an empty string, so back() always has a character to read.
        if (open == std::string::npos || t.back() != ')')
            continue;
        r.second.push_back({t.substr(0, open), t.substr(open + 1, t.size() - open - 2)});
    }
    return r;
}

// Finds the command in the map, then scans its parameters for the keyword, returning null when
// either is missing. The pointer points into the stored vector and holds only while that vector is
// unchanged.
const Param* Tables::param(const std::string& command, const std::string& keyword) const
{
    const auto c = params.find(command);
    if (c == params.end())
        return nullptr;
    for (const Param& p : c->second)
        if (p.keyword == keyword)
            return &p;
    return nullptr;
}

// Builds the tables from the compiled command definitions and from a repository opened read-only.
// They hold each command's parameters from the keyword table and the names already used for fields
// and for physical and logical files. Throws when the repository cannot be opened, lacks the
// keyword table, or yields no parameters.
Tables LoadTables(const std::string& repository)
{
    Tables t;
    for (const auto& c : dqov::cmdparm::kCommands)
        t.commands.emplace_back(c.name);
    sqlite3* db = nullptr;
    // sqlite3_open_v2 can return a handle even when it fails, so it is closed before the throw;
    // closing a null handle does nothing.
    if (sqlite3_open_v2(repository.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + repository);
    }
    sqlite3_stmt* st = nullptr;
    // Ordering by command and sequence keeps all rows of a parameter together, which the grouping
    // below relies on. Parameters whose names begin with '@' are left out.
    const char* sql = "SELECT rtrim(X98CMD), rtrim(X98PRM), X98TYP, X98LAY, X98KND, X98LEN, X98ENT, rtrim(X98KWD), X98VEL "
                      "FROM QV_F98 WHERE X98ROC = 'M' AND X98PRM NOT LIKE '@%' ORDER BY X98CMD, X98SEQ, X98TYP, X98ELM";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("no keyword table in " + repository);
    }
    auto text = [&](int i) {
        const unsigned char* s = sqlite3_column_text(st, i);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        // operator[] creates a command's list on its first row.
        std::vector<Param>& ps = t.params[text(0)];
        const std::string keyword = text(1);
        // A new parameter starts when the keyword differs from the last one read for this command.
        // Its layout is the first character of X98LAY, which is '\0' when that column is empty or
        // null.
        if (ps.empty() || ps.back().keyword != keyword) {
            ps.push_back({keyword, text(3)[0], sqlite3_column_int(st, 6), {}, {}});
        }
        if (text(2) == "V") {
            // a value of the parameter, of its element; a form that may stand instead ("&LABEL") its element's only
            Param& p = ps.back();
            // X98VEL counts elements from 1; zero or a negative number falls back to the first
            // element.
            const size_t e = size_t(std::max(1, sqlite3_column_int(st, 8)) - 1);
            const std::string v = text(7);
            // Values starting with '&' stay out of the parameter's own list, so they never become
            // a "CMD KW=V" class in Produced or Producible. They can still be listed on their
            // element.
            if (v[0] != '&')
                p.values.push_back(v);
            // An index beyond the elements read so far for this parameter is ignored at element
            // level.
            if (p.layout != 'F' && e < p.elements.size())
                p.elements[e].values.push_back(v);
        } else if (text(2) == "W") {
            // the least and the most value of a number element
            Param& p = ps.back();
            const size_t e = size_t(std::max(1, sqlite3_column_int(st, 8)) - 1);
            if (e < p.elements.size())
                std::sscanf(text(7).c_str(), "%ld %ld", &p.elements[e].lowest, &p.elements[e].highest);
        } else
            ps.back().elements.push_back({text(4)[0], sqlite3_column_int(st, 5), text(7), {}});
    }
    sqlite3_finalize(st);
    // the names the repository gives its fields and files, which a generated one must not take
    const char* names = "SELECT rtrim(X03FLD) FROM QV_F03 UNION SELECT rtrim(X27PFL) FROM QV_F27 "
                        "UNION SELECT rtrim(X15LGL) FROM QV_F15";
    // A failed prepare leaves st null, and sqlite3_finalize on null does nothing. A repository
    // without these tables therefore gives an empty taken set.
    if (sqlite3_prepare_v2(db, names, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            t.taken.insert(text(0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Checked only after the connection is closed, so the throw leaves no handle open.
    if (t.params.empty())
        throw std::runtime_error("the keyword table of " + repository + " is empty");
    return t;
}

// Builds a name of at most seven characters from the start of name, stopping at the first blank.
// Letters and digits stay, and any other character becomes '_', or 'X' in first place. "#MY-FILE
// B" gives "XMY_FIL", and a name that is empty or starts with a blank gives "".
std::string FileStem(const std::string& name)
{
    std::string stem;
    for (size_t i = 0; i < name.size() && i < 7 && name[i] != ' '; ++i)
        stem += std::isalnum(static_cast<unsigned char>(name[i])) ? name[i] : i == 0 ? 'X' : '_';
    return stem;
}

// Collects the classes a program shows. "GOTO *FIRST" is added when any line names that label.
// "INCLUDE depth N" gives the deepest chain of INCLUDE FUNCTION commands through the program's own
// included functions. Each odd character in the program's name adds a class.
std::set<std::string> JumpIncludeNameClasses(const Program& p)
{
    std::set<std::string> out;
    for (const std::string& line : AllLines(p))
        if (line.find("GOTO LABEL(*FIRST)") != std::string::npos)
            out.insert("GOTO *FIRST");
    // how deep the INCLUDE commands of the functions of the seed's own go
    std::map<std::string, const Included*> byName;
    // When two included functions share a name, the later one wins.
    for (const Included& f : p.included)
        byName[f.name] = &f;
    // A recursive lambda that receives itself as self. A list that includes no known function
    // returns level - 1. So a main list including one function that includes nothing returns 1,
    // and a chain of two returns 2. A function not in p.included ends the chain.
    auto depth = [&](auto&& self, const std::vector<std::string>& lines, int level) -> int {
        int most = level - 1;
        for (const std::string& line : lines) {
            const auto [cmd, kws] = SplitLine(line);
            for (const auto& [kw, value] : kws)
                if (cmd == "INCLUDE" && kw == "FUNCTION" && byName.count(value))
                    most = std::max(most, self(self, byName[value]->lines, level + 1));
        }
        return most;
    };
    if (const int d = depth(depth, p.lines, 1); d > 0)
        out.insert("INCLUDE depth " + std::to_string(d));
    // Each distinct character other than a letter or digit gives its own class, for example "name
    // with _". All bytes above 127 share one class.
    for (char c : p.name)
        if (static_cast<unsigned char>(c) > 0x7F)
            out.insert("name with a byte above 127");
        else if (!std::isalnum(static_cast<unsigned char>(c)))
            out.insert(std::string("name with ") + c);
    return out;
}

// Lines come in stored order: the main function's, then each included function's, then each
// component's, labels kept.
std::vector<std::string> AllLines(const Program& p)
{
    std::vector<std::string> lines = p.lines;
    for (const Included& f : p.included)
        lines.insert(lines.end(), f.lines.begin(), f.lines.end());
    for (const Component& c : p.components)
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    return lines;
}

// Looks only at the main function's lines, not at included functions or components.
bool HasLists(const Program& p)
{
    for (const std::string& l : p.lines)
        if (SplitLine(l).first == "DEF_LIST")
            return true;
    return false;
}

namespace {

// Built by index. Even positions are alphanumeric of length 12 among arguments and numeric 9,2
// among return values, and odd positions the reverse. Positions 40 to 49 are optional, so every
// required value comes before the optional ones.
Builtin Wide()
{
    Builtin w{"PG_BIF_W", 925, "PGBIFW", {}, {}};
    for (int i = 0; i < 50; ++i) {
        w.arguments.push_back(i % 2 ? BuiltinValue{'N', 9, 2, i >= 40} : BuiltinValue{'A', 12, 0, i >= 40});
        w.returns.push_back(i % 2 ? BuiltinValue{'A', 12, 0, i >= 40} : BuiltinValue{'N', 9, 2, i >= 40});
    }
    return w;
}

}  // namespace

// The table is built on the first call, and each later call returns the same reference. StoreSql
// writes every entry into each repository script, whatever the program uses. In every entry the
// optional values follow the required ones.
const std::vector<Builtin>& Builtins()
{
    // an alphanumeric and a numeric argument, then two that may be left out;
    // a run-time routine of three; a user's program of two; programs taking
    // or returning a working list ('L'), and one of no argument
    static const std::vector<Builtin> b = {
        {"PG_BIF_A",
         920,
         "PGBIFA",
         {{'A', 10, 0, false}, {'N', 11, 2, false}, {'A', 20, 0, true}, {'N', 7, 0, true}},
         {{'N', 11, 2, false}, {'A', 20, 0, true}, {'N', 7, 0, true}}},
        {"PG_BIF_R",
         -9,
         "X009",
         {{'N', 15, 5, false}, {'A', 1, 0, true}, {'N', 3, 0, true}},
         {{'N', 15, 5, false}, {'A', 50, 0, true}}},
        {"PG_BIF_U", 921, "UD_PGBIF", {{'A', 30, 0, false}, {'N', 5, 0, true}}, {{'A', 30, 0, false}, {'N', 5, 0, true}}},
        // a working list as an argument, as a return value, and a built-in of no argument
        {"PG_BIF_L", 922, "PGBIFL", {{'L', 10, 0, false}, {'N', 7, 0, true}, {'A', 10, 0, true}}, {{'N', 7, 0, false}}},
        {"PG_BIF_K", 923, "PGBIFK", {{'A', 10, 0, false}, {'N', 3, 0, true}}, {{'L', 10, 0, false}, {'N', 7, 0, true}}},
        {"PG_BIF_0", 924, "PGBIF0", {}, {{'N', 7, 0, false}, {'A', 20, 0, true}}},
        // last: the most arguments and return values a built-in takes, fifty of each, alphanumeric and
        // numeric by turns, the last ten of each that may be left out
        Wide(),
    };
    return b;
}

// Writes a program as line-oriented case text that ParseCase reads back. The output runs: fault
// and step comments, language, fields, files, texts and name, then the main function's commands,
// each included function's commands, and each component with its records and commands. The order
// matters because ParseCase sends each CMD line to the last component, else to the last included
// function, else to the main function.
std::string CaseText(const Program& p)
{
    std::ostringstream o;
    if (!p.fault.empty())
        o << "# fault: " << p.fault << "\n";
    if (!p.step.empty())
        o << "# step: " << p.step << "\n";
    if (p.french)
        o << "LANGUAGE FRA\n";
    // A field is written as name, type, length, decimals, Y or N for nullable, and the default
    // after one more blank. ParseCase reads the default as the rest of the line, so it may hold
    // blanks.
    for (const Field& f : p.fields)
        o << "FIELD " << f.name << " " << f.type << " " << f.length << " " << f.decimals << " "
          << (f.nullable ? 'Y' : 'N') << (f.dflt.empty() ? "" : " " + f.dflt) << "\n";
    auto names = [&](const std::string& head, const std::vector<std::string>& v) {
        o << head;
        for (const std::string& k : v)
            o << " " << k;
    };
    for (const File& f : p.files) {
        o << "FILE " << f.name;
        // KEYS and FIELDS are always written, even when empty, so the words that follow land in
        // the right list.
        names(" KEYS", f.keys);
        names(" FIELDS", f.fields);
        for (const View& v : f.views)
            names(" VIEW " + v.name, v.keys);
        // Libraries are written only when the list is not exactly the single "DEMLIB". On reading,
        // an absent LIBRARIES word leaves whatever a fresh File holds.
        if (f.libraries != std::vector<std::string>{"DEMLIB"})
            names(" LIBRARIES", f.libraries);
        o << "\n";
    }
    // ParseCase splits at the first blank after the name and at the first '|'. So a name cannot
    // hold a blank, and only the French text can hold a bar.
    for (const Text& t : p.texts)
        o << "TEXT " << t.name << " " << t.english << "|" << t.french << "\n";
    if (!p.name.empty())
        o << "NAME " << p.name << "\n";
    for (const std::string& l : p.lines)
        o << "CMD " << l << "\n";
    for (const Included& f : p.included) {
        o << "INCLUDED " << f.name << "\n";
        for (const std::string& l : f.lines)
            o << "CMD " << l << "\n";
    }
    for (const Component& c : p.components) {
        o << "COMPONENT " << c.name << " " << c.kind << "\n";
        for (const Record& r : c.records) {
            // Records follow their COMPONENT line directly because ParseCase attaches each RECORD
            // to the last component read.
            names("RECORD " + r.name, r.members);
            o << "\n";
        }
        for (const std::string& l : c.lines)
            o << "CMD " << l << "\n";
    }
    if (!p.compound.empty())
        o << "COMPOUND " << p.compound << "\n";
    return o.str();
}

namespace {

// Reads the rest of a FILE line. The first word is the file's name, and KEYS, FIELDS and LIBRARIES
// each switch the list later words go to. VIEW starts a new view: its next word is the view's name
// and later words are its keys. Words before the first of these keywords are dropped.
File parseFile(const std::string& text)
{
    std::istringstream l(text);
    File f;
    l >> f.name;
    std::vector<std::string>* into = nullptr;
    for (std::string w; l >> w;) {
        if (w == "KEYS")
            into = &f.keys;
        else if (w == "FIELDS")
            into = &f.fields;
        else if (w == "LIBRARIES")
            (into = &f.libraries)->clear();
        else if (w == "VIEW") {
            f.views.emplace_back();
            l >> f.views.back().name;
            into = &f.views.back().keys;
        } else if (into)
            into->push_back(w);
    }
    return f;
}

}  // namespace

// Reads case text back into a Program line by line, choosing by the leading word. Lines that match
// no form, blank lines included, are ignored. A RECORD before any COMPONENT is dropped, and
// "LANGUAGE FRA" must match the whole line.
Program ParseCase(const std::string& text)
{
    Program p;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# fault: ", 0) == 0)
            p.fault = line.substr(9);
        else if (line.rfind("# step: ", 0) == 0)
            p.step = line.substr(8);
        else if (line.rfind("CMD ", 0) == 0)
            (!p.components.empty() ? p.components.back().lines
             : !p.included.empty() ? p.included.back().lines
                                   : p.lines)
                .push_back(line.substr(4));
        else if (line.rfind("INCLUDED ", 0) == 0)
            p.included.push_back({line.substr(9), {}});
        else if (line.rfind("NAME ", 0) == 0)
            p.name = line.substr(5);
        else if (line == "LANGUAGE FRA")
            p.french = true;
        else if (line.rfind("FIELD ", 0) == 0) {
            std::istringstream l(line.substr(6));
            Field f;
            char nul = 'N';
            // std::ws skips the blank before the default, so getline takes the default, blanks
            // included, or nothing.
            l >> f.name >> f.type >> f.length >> f.decimals >> nul >> std::ws;
            f.nullable = nul == 'Y';
            std::getline(l, f.dflt);
            p.fields.push_back(f);
        } else if (line.rfind("FILE ", 0) == 0) {
            p.files.push_back(parseFile(line.substr(5)));
        } else if (line.rfind("TEXT ", 0) == 0) {
            const size_t blank = line.find(' ', 5), bar = line.find('|');
            p.texts.push_back({line.substr(5, blank - 5), line.substr(blank + 1, bar - blank - 1), line.substr(bar + 1)});
        } else if (line.rfind("COMPONENT ", 0) == 0) {
            std::istringstream l(line.substr(10));
            Component c;
            l >> c.name >> c.kind;
            p.components.push_back(c);
        } else if (line.rfind("COMPOUND ", 0) == 0) {
            p.compound = line.substr(9);
        } else if (line.rfind("RECORD ", 0) == 0 && !p.components.empty()) {
            std::istringstream l(line.substr(7));
            Record r;
            l >> r.name;
            for (std::string m; l >> m;)
                r.members.push_back(m);
            p.components.back().records.push_back(r);
        }
    }
    return p;
}

// Builds one SQL transaction that fills a scratch repository for a program. It holds the language
// row when French, the fields with their texts, the texts, every built-in with its values, and the
// files with their fields, keys and views. It also holds the main function under the given name,
// each included function under its own name, and the components with sources, descriptions and
// compound. All text values pass through quote.
std::string StoreSql(const Program& p, const std::string& function)
{
    std::string s = "BEGIN;\n";
    // a row of a table of the repository: its columns and the values in them
    auto row = [&](const char* table, const char* columns, const std::string& values) {
        s += std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (" + values + ");\n";
    };
    std::set<std::string> defined;  // fields the function defines itself, or names a file's field with
    // Only the main function's DEFINE FIELD and RENAME FIELDS commands are scanned. They
    // contribute the first name NamesIn finds in a DEFINE value and the last name of each RENAME
    // pair.
    for (const std::string& l : p.lines) {
        auto [cmd, kws] = SplitLine(l);
        for (const auto& [k, v] : kws)
            if (cmd == "DEFINE" && k == "FIELD")
                defined.insert(NamesIn(v).front());
            else if (cmd == "RENAME" && k == "FIELDS")
                for (const std::string& pair : Tokens(v))
                    defined.insert(NamesIn(pair).back());
    }
    if (p.french)
        row("QV_F60", "X60P_I, X60PLN, X60DBC, X60RLT, X60KDS, X60KLG, X60PHM, X60PRM, X60PEM, X60CHR, X60DLN",
            "'DEM', 'FRA', 'N', 'N', '', 'Francais', 'Aide', 'Invite', 'Erreur', '1147 1252 ', 'N'");
    for (const Field& f : p.fields) {
        // A field the function defines itself is not stored, so the repository holds it only
        // through the function.
        if (defined.count(f.name))
            continue;
        // The input attribute is 'ASQN' for a nullable field and empty otherwise.
        row("QV_F03", "X03P_I, X03FLD, X03TYP, X03LEN, X03DEC, X03SP1, X03IAT, X03OAT, X03DFT",
            "'DEM', " + quote(f.name) + ", " + quote(std::string(1, f.type)) + ", " + std::to_string(f.length) + ", " +
                std::to_string(f.decimals) + ", '', " + (f.nullable ? "'ASQN'" : "''") + ", '', " + quote(f.dflt));
        // Each field gets one text row per language, with label and description made of a word and
        // the field's name, such as "Label NAME" and "Field NAME".
        const auto texts = [&](const char* language, const std::string& label, const std::string& field) {
            row("QV_FTX", "FTXP_I, FTXFLD, FTXPLN, FTXLBL, FTXCH1, FTXCH2, FTXCH3, FTXDES",
                "'DEM', " + quote(f.name) + ", '" + language + "', " + quote(label + " " + f.name) + ", " +
                    quote(f.name) + ", '', '', " + quote(field + " " + f.name));
        };
        texts("ENG", "Label", "Field");
        if (p.french)
            texts("FRA", "Nom", "Champ");
    }
    for (const Text& t : p.texts) {
        const auto text = [&](const char* language, const std::string& value) {
            // X61LEN is the byte count of the value.
            row("QV_F61", "X61P_I, X61PLN, X61MTX, X61VAL, X61LEN",
                "'DEM', '" + std::string(language) + "', " + quote(t.name) + ", " + quote(value) + ", " +
                    std::to_string(value.size()));
        };
        text("ENG", t.english);
        if (p.french)
            text("FRA", t.french);
    }
    for (const Builtin& b : Builtins()) {
        row("QV_F47", "X47BIF, X47IDN, X47ARG, X47RET, X47SLR, X47DES, X47PGM",
            quote(b.name) + ", " + std::to_string(b.identifier) + ", " + std::to_string(b.arguments.size()) + ", " +
                std::to_string(b.returns.size()) + ", 'N', " + quote(std::string("Built-in ") + b.name) + ", " +
                quote(b.program));
        const auto values = [&](const char* kind, const std::vector<BuiltinValue>& v) {
            // X48SEQ numbers values from 1, separately for arguments and for return values.
            // Alphanumeric values default to *BLANKS, numeric ones to *ZERO, and working lists
            // ('L') get an empty default.
            for (size_t i = 0; i < v.size(); ++i)
                row("QV_F48", "X48BIF, X48AOR, X48SEQ, X48ROO, X48TYP, X48PLN, X48PDP, X48DFT, X48FLD",
                    quote(b.name) + ", '" + kind + "', " + std::to_string(i + 1) + ", '" + (v[i].optional ? 'O' : 'R') +
                        "', '" + v[i].type + "', " + std::to_string(v[i].length) + ", " + std::to_string(v[i].decimals) +
                        ", '" + (v[i].type == 'A' ? "*BLANKS" : v[i].type == 'N' ? "*ZERO" : "") + "', ''");
        };
        values("A", b.arguments);
        values("R", b.returns);
    }
    for (const File& f : p.files)
        for (const std::string& library : f.libraries) {
            const std::string id = "'DEM', " + quote(f.name) + ", " + quote(library);
            row("QV_F27", "X27P_I, X27PFL, X27PLB, X27EXF, X27SP1", id + ", 'N', ''");
            for (size_t i = 0; i < f.fields.size(); ++i)
                row("QV_F14", "X14P_I, X14PFL, X14PLB, X14TYP, X14FLD, X14SEQ, X14SP1",
                    id + ", 'FFD', " + quote(f.fields[i]) + ", " + std::to_string(i + 1) + ", " + quote(f.fields[i]));
            for (size_t i = 0; i < f.keys.size(); ++i)
                row("QV_F24", "X24P_I, X24PFL, X24PLB, X24FLD, X24KSQ",
                    id + ", " + quote(f.keys[i]) + ", " + std::to_string(i + 1));
            // a view stands over the file of its own library
            for (const View& v : library == f.libraries.front() ? f.views : std::vector<View>{}) {
                // front() is reached only inside the loop, where the list is non-empty. Views and
                // their keys go under the first library only.
                row("QV_F15", "X15P_I, X15LGL, X15PFL, X15PLB",
                    "'DEM', " + quote(v.name) + ", " + quote(f.name) + ", " + quote(library));
                for (size_t i = 0; i < v.keys.size(); ++i)
                    row("QV_F43", "X43P_I, X43PFL, X43PLB, X43LGL, X43LVK, X43SEQ",
                        id + ", " + quote(v.name) + ", " + quote(v.keys[i]) + ", " + std::to_string(i + 1));
            }
        }
    // a function of DEMOPRC with its commands
    auto store = [&](const std::string& name, const std::vector<std::string>& lines) {
        // Each function gets one QV_F23 row under module DEMOPRC and one QV_SRC row per line,
        // numbered from 1.
        row("QV_F23", "X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM",
            "'DEM', 'DEMOPRC', " + quote(name) + ", '', 'N', 'Y'");
        for (size_t i = 0; i < lines.size(); ++i) {
            const size_t at = LabelEnd(lines[i]);
            // The label drops the ": " that LabelEnd counted. "L1: GOTO LABEL(X)" stores label
            // "L1", command "GOTO" and parameters "LABEL(X)"; a line without a blank stores empty
            // parameters.
            const std::string label = at ? lines[i].substr(0, at - 2) : "", l = lines[i].substr(at);
            const size_t blank = l.find(' ');
            row("QV_SRC", "SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCLBL, SRCCMD, SRCPRM",
                "'DEM', 'DEMOPRC', " + quote(name) + ", " + std::to_string(i + 1) + ", " + quote(label) + ", " +
                    quote(l.substr(0, blank)) + ", " + quote(blank == std::string::npos ? "" : l.substr(blank + 1)));
        }
    };
    // An empty main function stores no function row.
    if (!p.lines.empty())
        store(function, p.lines);
    for (const Included& f : p.included)
        store(f.name, f.lines);
    for (const Component& c : p.components) {
        // Component source lines are stored whole, labels included, numbered from 1.
        row("QV_OCD", "XCDP_I, XCDCMP, XCDKND, XCDMOD", "'DEM', " + quote(c.name) + ", " + std::to_string(c.kind) + ", ''");
        for (size_t i = 0; i < c.lines.size(); ++i)
            row("QV_OCS", "XCSP_I, XCSCMP, XCSSEQ, XCSTXT",
                "'DEM', " + quote(c.name) + ", " + std::to_string(i + 1) + ", " + quote(c.lines[i]));
        // the description: its root (node 1), and for each record a document
        // (in the root's list, word 1) holding the data record (word 12)
        // with its members (word 5)
        const auto node = [&](int id, int parent, int word, int place, int kind) {
            row("QV_OBN", "XBNP_I, XBNCMP, XBNNID, XBNPAR, XBNLST, XBNSEQ, XBNKND",
                "'DEM', " + quote(c.name) + ", " + std::to_string(id) + ", " + std::to_string(parent) + ", " +
                    std::to_string(word) + ", " + std::to_string(place) + ", " + std::to_string(kind));
        };
        const auto word = [&](int id, int number, const std::string& value, bool text) {
            row("QV_OBW", "XBWP_I, XBWCMP, XBWNID, XBWWRD, XBWTYP, XBWNUM, XBWTXT",
                "'DEM', " + quote(c.name) + ", " + std::to_string(id) + ", " + std::to_string(number) +
                    (text ? ", 'T', NULL, " + quote(value) : ", 'N', " + value + ", NULL"));
        };
        // The root exists only when there are records to hang under it.
        if (!c.records.empty())
            node(1, 0, 0, 1, 1000);
        // Node ids restart at 2 in each component. With two records, the first having two members,
        // the first document is 2, its record 3 and its members 4 and 5; the second document is 6
        // and its record 7.
        int next = 2;
        for (size_t i = 0; i < c.records.size(); ++i) {
            const Record& r = c.records[i];
            const int document = next++, record = next++;
            node(document, 1, 1, int(i + 1), 1100);
            word(document, 1, "Document" + std::to_string(i + 1), true);
            // Word 3 of a document holds its number from 1, and word 2 of a record holds 12 plus
            // the record's index.
            word(document, 3, std::to_string(i + 1), false);
            node(record, document, 12, 1, 1320);
            word(record, 1, r.name, true);
            word(record, 2, std::to_string(12 + i), false);
            for (size_t m = 0; m < r.members.size(); ++m) {
                const int member = next++;
                node(member, record, 5, int(m + 1), 1400);
                word(member, 1, r.members[m], true);
            }
        }
    }
    if (!p.compound.empty()) {
        // The compound gets kind 256 and lists every component of the program as a member, in
        // stored order, numbered from 1.
        row("QV_OCD", "XCDP_I, XCDCMP, XCDKND, XCDMOD", "'DEM', " + quote(p.compound) + ", 256, ''");
        for (size_t i = 0; i < p.components.size(); ++i)
            row("QV_OCM", "XCMP_I, XCMCMP, XCMSEQ, XCMMEM",
                "'DEM', " + quote(p.compound) + ", " + std::to_string(i + 1) + ", " + quote(p.components[i].name));
    }
    return s + "COMMIT;\n";
}

namespace {

/* The forms of the components' commands that the keyword table does not
** name: a RETURN out of a FOR loop, and a property of a member component
** ("#MEMBER.PROPERTY") as a value of the dispatched commands. */
const std::set<std::string> kComponentForms = {"RETURN IN FOR", "ASSIGN PROPERTY VALUE", "SET PROPERTY VALUE",
                                               "INVOKE PROPERTY VALUE"};

// For each component, counts FOR nesting to note a RETURN inside a loop. It also looks for a
// "#NAME.NAME" value after the target of ASSIGN, _ASSIGN, SET and INVOKE. The nesting count
// restarts for each component.
void componentForms(const Program& p, std::set<std::string>& out)
{
    for (const Component& c : p.components) {
        int loops = 0;
        for (const std::string& line : c.lines) {
            const std::string cmd = SplitLine(line).first;
            if (cmd == "FOR")
                ++loops;
            else if (cmd == "ENDFOR")
                --loops;
            else if (cmd == "RETURN" && loops > 0)
                out.insert("RETURN IN FOR");
            /* a value "#NAME.NAME" after the command's target */
            const size_t from = cmd == "INVOKE" || cmd == "SET" ? line.find(") ") : line.find(":=");
            if (from == std::string::npos)
                continue;
            const std::string rest = line.substr(from);
            const size_t hash = rest.find('#');
            if (hash == std::string::npos || rest.find('.', hash) == std::string::npos)
                continue;
            const size_t dot = rest.find('.', hash);
            // The dot must come before the first blank or ')' after the '#'; when neither follows,
            // any later dot counts. "SET COM(#B) VALUE(#A.P)" starts at ") VALUE(#A.P)", finds '#'
            // then '.' before ')', and gives "SET PROPERTY VALUE".
            const size_t end = rest.find_first_of(" )", hash);
            if (end != std::string::npos && dot > end)
                continue;
            // _ASSIGN counts as ASSIGN. Any other command reaching this point adds nothing.
            const std::string kind = cmd == "_ASSIGN" ? "ASSIGN" : cmd;
            if (kind == "ASSIGN" || kind == "SET" || kind == "INVOKE")
                out.insert(kind + " PROPERTY VALUE");
        }
    }
}

}  // namespace

// Lists the classes a program's lines produce: each command name, and "CMD KW=V" for each given
// value that the table lists for the keyword. It adds "CMD KW N" for each element number up to the
// most the value fills, plus the component forms. A keyword the table does not know for the
// command adds nothing, though the command itself is still counted.
std::set<std::string> Produced(const Tables& tables, const Program& p)
{
    std::set<std::string> out;
    componentForms(p, out);
    for (const std::string& line : AllLines(p)) {
        const auto [cmd, kws] = SplitLine(line);
        out.insert(cmd);
        for (const auto& [kw, value] : kws) {
            const Param* param = tables.param(cmd, kw);
            if (!param)
                continue;
            const std::vector<std::string> ts = Tokens(value);
            size_t most = 0;
            // A value matches only by exact text against the parameter's listed values.
            auto value_of = [&](const std::string& v) {
                for (const std::string& a : param->values)
                    if (a == v)
                        out.insert(cmd + " " + kw + "=" + a);
            };
            // Under layout 'S' each token is one element. Otherwise a parenthesised token is a
            // list whose items count as elements, and a bare token counts as one. For example "(A
            // B) C" gives most = 2 and checks A, B and C against the values.
            if (param->layout == 'S') {
                most = ts.size();
                for (const std::string& t : ts)
                    value_of(t);
            } else {
                for (const std::string& t : ts) {
                    if (t.size() > 1 && t.front() == '(' && t.back() == ')') {
                        const std::vector<std::string> inner = Tokens(t.substr(1, t.size() - 2));
                        most = std::max(most, inner.size());
                        for (const std::string& i : inner)
                            value_of(i);
                    } else {
                        most = std::max<size_t>(most, 1);
                        value_of(t);
                    }
                }
            }
            // Element numbers stop at the count the table gives, so surplus tokens add no class
            // beyond it.
            for (size_t e = 1; e <= std::min(most, param->elements.size()); ++e)
                out.insert(cmd + " " + kw + " " + std::to_string(e));
        }
    }
    return out;
}

// Lists every class the table allows, in the same string shapes Produced makes. For components it
// gives only the component-only commands and the component forms. Otherwise it gives each defined
// command whose count is zero, plus each table command with its element numbers and listed values;
// component-only commands are left out in both cases.
std::set<std::string> Producible(const Tables& tables, bool components)
{
    std::set<std::string> out;
    if (components) {
        out = kComponentOnly;
        out.insert(kComponentForms.begin(), kComponentForms.end());
        return out;
    }
    for (const auto& c : dqov::cmdparm::kCommands)
        if (c.count == 0 && !kComponentOnly.count(c.name))
            out.insert(c.name);
    for (const auto& [cmd, params] : tables.params) {
        if (kComponentOnly.count(cmd))
            continue;
        out.insert(cmd);
        for (const Param& p : params) {
            for (size_t e = 1; e <= p.elements.size(); ++e)
                out.insert(cmd + " " + p.keyword + " " + std::to_string(e));
            for (const std::string& v : p.values)
                out.insert(cmd + " " + p.keyword + "=" + v);
        }
    }
    return out;
}

}  // namespace progen
