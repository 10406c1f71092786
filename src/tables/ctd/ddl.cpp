// DDL statement builders: DROP TABLE, DROP VIEW, DROP INDEX, CREATE INDEX,
// CREATE VIEW and the statements that copy a table and refill it.
#include "tables/ctd/ctd.h"

#include <algorithm>
#include <cctype>

namespace {

struct Names {
    std::string table;
    std::string library;
};

// True when a table name made with a suffix (a copy's) passes the longest
// name the DBMS takes (NAME_MAX_LENGTH): a server would refuse it, or cut it
// to another table's name without a word, so no statement names it.
bool pastLongestName(const X_CTD_TABLE_DEFINITION& r, const X_CTD_CAPABILITY_TABLE* table,
                     const X_CTD_DBMS_INFO& dbms, const char* suffix)
{
    int32_t most = 0;
    if (!suffix || !*suffix || !X_CTD_sGetCapability(table, dbms.name, "NAME_MAX_LENGTH", nullptr, &most, nullptr) ||
        most <= 0)
        return false;
    std::string name, library;
    X_CTD_ObjectNames(name, library, r, dbms.useInternalNames);
    return name.size() + 1 + std::string_view(suffix).size() > static_cast<size_t>(most);
}

Names dropNames(const X_CTD_TABLE_DEFINITION& r, const X_CTD_DBMS_INFO& dbms, const char* suffix)
{
    Names n;
    X_CTD_ObjectNames(n.table, n.library, r, dbms.useInternalNames);
    if (suffix && *suffix)
        n.table += std::string("_") + suffix;
    return n;
}

// Whether collections are emulated (the library joined to the name with
// "_"): the DBMS description's flag, which every statement of a table reads,
// so that DROP TABLE, DROP VIEW and the copy statements name the very table
// and view that CREATE TABLE and CREATE VIEW made.
bool emulatedCollections(const X_CTD_DBMS_INFO& dbms)
{
    return dbms.emulateCollections != 0;
}

bool indexCollections(const X_CTD_CAPABILITY_TABLE* table, const X_CTD_DBMS_INFO& dbms)
{
    int32_t yes = 1;
    X_CTD_UseCollections(table, dbms.name, "SUPPORTS_COLLECTIONS_IDX", nullptr, nullptr, &yes);
    return yes != 0;
}

// The DROP naming rule for a table or (`isTable` false) a view. A table is
// named by the rule CREATE TABLE names it with (X_CTD_QualificationOf), so
// that a drop or a copy reaches the very table that was made: a table of
// another database through its collection, the repository's and work tables
// of "QV_DTA" bare. A view keeps its own rule: its library even when empty,
// and the bare name only for the repository's QV_ tables.
std::string qualifyForDrop(const X_CTD_TABLE_DEFINITION& r, const std::string& name, const std::string& library,
                           bool supported, bool emulated, char d, bool isTable = true)
{
    const std::string D(1, d);
    const std::string L = X_CTD_Quote(library, d);
    const std::string N = X_CTD_Quote(name, d);
    if (isTable) {
        switch (X_CTD_QualificationOf(r, library, supported, emulated)) {
        case X_CTD_Qualification::Dotted:
            return D + L + D + "." + D + N + D;
        case X_CTD_Qualification::Prefixed:
            return D + L + "_" + N + D;
        case X_CTD_Qualification::Plain:
            return D + N + D;
        }
    }
    if (supported && !library.empty())
        return D + L + D + "." + D + N + D;
    if (emulated && !library.empty()) {
        if (X_CTD_RepositoryTableWithoutPrefix(r, library, false))
            return D + N + D;
        return D + L + "_" + N + D;
    }
    return D + N + D;
}

// Value of a NOT NULL column that a refill adds: zero for numbers, else the
// default literal of the column's type.
std::string newColumnDefault(X_CTD_TABLE_DEFINITION& r, const X_CTD_DBMS_INFO& dbms, const X_CTD_TYPE_SETTINGS& s,
                             int16_t product, uint16_t column)
{
    std::string scratch, literal;
    X_CTD_AppendColumnDefinition(r, dbms, s, scratch, product, "", column, 1, &literal, nullptr);
    switch (r.columns[column].type) {
    case 'Q':
    case 'S':
    case 'I':
    case 'G':
    case 'R':
    case 'U':
    case 'D':
    case 'N': return "0 ";
    default: return literal + " ";
    }
}

// With internal names a view is named and defined by its internal name and
// command, each where it has one (as a table takes its internal name only
// where it is given): a view given no internal form keeps its own.
std::string viewName(const X_CTD_VIEW& v, const X_CTD_DBMS_INFO& dbms)
{
    return dbms.useInternalNames && !v.internalName.empty() ? v.internalName : v.name;
}

std::string viewCommand(const X_CTD_VIEW& v, const X_CTD_DBMS_INFO& dbms)
{
    return dbms.useInternalNames && !v.internalText.empty() ? v.internalText : v.text;
}

}  // namespace

void X_CTD_BuildDropTable(const char* suffix, const X_CTD_TABLE_DEFINITION& record, const X_CTD_DBMS_INFO& dbms,
                          const X_CTD_CAPABILITY_TABLE* table, std::string& out)
{
    out.clear();
    if (!X_CTD_HasTableName(record, dbms) || pastLongestName(record, table, dbms, suffix))
        return;
    Names n = dropNames(record, dbms, suffix);
    out = "DROP TABLE " + qualifyForDrop(record, n.table, n.library, X_CTD_CollectionsSupported(table, dbms.name),
                                         emulatedCollections(dbms), dbms.delimiter);
}

void X_CTD_DropTableStatement(const X_CTD_TABLE_DEFINITION& record, const X_CTD_CAPABILITY_TABLE* table,
                              const X_CTD_DBMS_INFO& dbms, std::string& out)
{
    X_CTD_BuildDropTable(nullptr, record, dbms, table, out);
}

void X_CTD_DropPrefixedTableStatement(const X_CTD_TABLE_DEFINITION& record, const X_CTD_CAPABILITY_TABLE* table,
                                      const X_CTD_DBMS_INFO& dbms, const char* suffix, std::string& out)
{
    X_CTD_BuildDropTable(suffix, record, dbms, table, out);
}

void X_CTD_DropViewStatement(const X_CTD_TABLE_DEFINITION& record, const X_CTD_CAPABILITY_TABLE* table,
                             const X_CTD_DBMS_INFO& dbms, uint16_t viewNumber, std::string& out)
{
    out.clear();
    if (viewNumber >= record.views.size() || viewName(record.views[viewNumber], dbms).empty() ||
        !X_CTD_HasTableName(record, dbms))
        return;
    Names n = dropNames(record, dbms, nullptr);
    // An empty library gives the plain view name: a bare "_" prefix would
    // name a view that does not exist.
    out = "DROP VIEW " + qualifyForDrop(record, viewName(record.views[viewNumber], dbms), n.library,
                                        X_CTD_CollectionsSupported(table, dbms.name), emulatedCollections(dbms),
                                        dbms.delimiter, false);
}

void X_CTD_DropIndexStatement(const X_CTD_TABLE_DEFINITION& record, const X_CTD_CAPABILITY_TABLE* table,
                              const X_CTD_DBMS_INFO& dbms, uint16_t indexNumber, std::string& out, int always)
{
    out.clear();
    if (indexNumber >= record.indexes.size() || record.indexes[indexNumber].name.empty() ||
        !X_CTD_HasTableName(record, dbms))
        return;
    if (!always && X_CTD_YesFlag(table, dbms.name, "INDEX_DROPPED_WITH_TABLE", 1) != 0)
        return;
    // an index of no key the DBMS's table holds was never created: none to drop
    bool created = false;
    for (const auto& key : record.indexes[indexNumber].keys) {
        std::string column = key.column;
        X_CTD_TrimRight(column);
        created = created || X_CTD_IncludeColumn(&record, &dbms, column) != 0;
    }
    if (!created)
        return;
    Names n = dropNames(record, dbms, nullptr);
    const std::string D(1, dbms.delimiter);
    const int32_t collections = X_CTD_CollectionsSupported(table, dbms.name);
    // Some products create an index unqualified in its table's collection
    // but find it to drop only by its qualified name (DROP_INDEX_WITH_COLLECTIONS).
    const bool qualify =
        indexCollections(table, dbms) || X_CTD_YesFlag(table, dbms.name, "DROP_INDEX_WITH_COLLECTIONS", 0) != 0;
    out = "DROP INDEX " + D;
    if (collections && qualify && !n.library.empty())
        out += X_CTD_Quote(n.library, dbms.delimiter) + D + "." + D;
    if (dbms.kind == 3)
        out += X_CTD_Quote(n.table, dbms.delimiter) + D + "." + D;
    out += X_CTD_Quote(record.indexes[indexNumber].name, dbms.delimiter) + D;
    // MySQL names the table an index belongs to.
    if (X_CTD_ProductCode(table, dbms.name) == X_CTD_MYSQL) {
        out += " ON ";
        X_CTD_AppendQualifiedName(dbms, record, out, collections);
    }
}

void X_CTD_BuildCreateIndex(X_CTD_TABLE_DEFINITION& record, const X_CTD_CAPABILITY_TABLE* table,
                            const X_CTD_DBMS_INFO& dbms, uint16_t indexNumber, std::string& out)
{
    out.clear();
    if (indexNumber >= record.indexes.size() || record.indexes[indexNumber].name.empty() ||
        !X_CTD_HasTableName(record, dbms))
        return;
    // the keys name their columns by the columns' internal names
    X_CTD_ResolveKeyColumnNames(&record);
    X_CTD_INDEX& index = record.indexes[indexNumber];
    const std::string D(1, dbms.delimiter);
    const int32_t supported = X_CTD_CollectionsSupported(table, dbms.name);
    Names n = dropNames(record, dbms, nullptr);
    out = "CREATE";
    if (index.unique)
        out += " UNIQUE";
    out += " INDEX " + D;
    // An empty library would give the empty identifier: the name stays unqualified.
    if (supported && indexCollections(table, dbms) && dbms.kind != 3 && !n.library.empty())
        out += X_CTD_Quote(n.library, dbms.delimiter) + D + "." + D;
    out += X_CTD_Quote(index.name, dbms.delimiter) + D + " ON ";
    X_CTD_AppendQualifiedName(dbms, record, out, supported);
    out += " (";
    int included = 0;
    for (auto& key : index.keys) {
        X_CTD_TrimRight(key.column);
        X_CTD_TrimRight(key.internalName);
        if (!X_CTD_IncludeColumn(&record, &dbms, key.column))
            continue;
        if (included++)
            out += ",";
        out += " " + D + X_CTD_Quote(dbms.useInternalNames ? key.internalName : key.column, dbms.delimiter) + D;
        if (key.descending) {
            if (dbms.descKeysSupported)
                out += " DESC";
            else
                X_CTD_IssueMessage(record, 'W', 547,
                                   {dbms.useInternalNames ? record.internalName : record.table, index.name});
        }
    }
    out += ")";
    for (const auto& clause : index.appends)
        if (clause.dbmsType == dbms.name)
            out += clause.text;
    if (included == 0)
        out.clear();
}

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

bool sameLetters(const std::string& text, size_t at, std::string_view word)
{
    if (at + word.size() > text.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

// Where the command's own FROM stands: the keyword between blanks (or tabs),
// outside quoted text and parentheses, so that a FROM inside a literal or a
// subquery of the select list is not taken for it. npos when there is none.
size_t commandFrom(const std::string& command)
{
    char quote = 0;
    int depth = 0;
    for (size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (quote) {
            if (c == quote)
                quote = 0;  // a doubled quote closes and opens again
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth > 0)
                --depth;
        } else if (depth == 0 && i > 0 && blank(command[i - 1]) && sameLetters(command, i, "FROM") &&
                   i + 4 < command.size() && blank(command[i + 4])) {
            return i;
        }
    }
    return std::string::npos;
}

// The end of the table reference that starts at `at`: one or more names
// joined by '.', each delimited (a doubled delimiter inside it) or bare.
size_t tableReferenceEnd(const std::string& command, size_t at)
{
    size_t i = at;
    for (;;) {
        if (i < command.size() && command[i] == '"') {
            for (++i; i < command.size(); ++i)
                if (command[i] == '"') {
                    if (i + 1 < command.size() && command[i + 1] == '"')
                        ++i;
                    else
                        break;
                }
            if (i < command.size())
                ++i;
        } else {
            while (i < command.size() && !blank(command[i]) &&
                   std::string_view(",();.\"'").find(command[i]) == std::string_view::npos)
                ++i;
        }
        if (i < command.size() && command[i] == '.' && i + 1 < command.size()) {
            ++i;
            continue;
        }
        return i;
    }
}

// True when the select list of the command (between its SELECT, with a
// DISTINCT or ALL after it, and its FROM) names no column.
bool emptySelectList(const std::string& command, size_t from)
{
    size_t i = command.find_first_not_of(" \t");
    if (i == std::string::npos || !sameLetters(command, i, "SELECT"))
        return false;
    i += 6;
    for (std::string_view word : {"DISTINCT", "ALL"}) {
        size_t w = command.find_first_not_of(" \t", i);
        if (w != std::string::npos && w > i && sameLetters(command, w, word) && w + word.size() < command.size() &&
            blank(command[w + word.size()])) {
            i = w + word.size();
            break;
        }
    }
    const size_t first = command.find_first_not_of(" \t", i);
    return first == std::string::npos || first >= from;
}

}  // namespace

void X_CTD_BuildCreateView(const X_CTD_TABLE_DEFINITION& record, const X_CTD_CAPABILITY_TABLE* table,
                           const X_CTD_DBMS_INFO& dbms, uint16_t viewNumber, std::string& out)
{
    out.clear();
    if (viewNumber >= record.views.size() || viewName(record.views[viewNumber], dbms).empty() ||
        !X_CTD_HasTableName(record, dbms))
        return;
    const X_CTD_VIEW& view = record.views[viewNumber];
    // The command is cut on a copy: the record keeps the whole view text, so
    // the statement can be built again.
    std::string command = viewCommand(view, dbms);
    if (dbms.useInternalNames && dbms.delimiter != '"')
        X_CTD_ReplaceOutsideQuotes(command, '"', dbms.delimiter);
    // The view's table takes the place of the table the command's FROM
    // names; everything after that name (a WHERE however it is written,
    // an alias, GROUP BY, ORDER BY) is kept.
    std::string tail;
    const size_t from = commandFrom(command);
    if (from != std::string::npos) {
        size_t name = from + 4;
        while (name < command.size() && blank(command[name]))
            ++name;
        tail = command.substr(tableReferenceEnd(command, name));
        command.resize(name);
    }
    if (dbms.foreign == 0) {
        X_CTD_RemoveNativeColumns(record, command, dbms.useInternalNames, dbms.delimiter);
        // a view of columns the native table does not hold has nothing to
        // select: no view is created, as no index is of no included key
        if (from != std::string::npos && emptySelectList(command, from))
            return;
    }
    Names n = dropNames(record, dbms, nullptr);
    const int32_t supported = X_CTD_CollectionsSupported(table, dbms.name);
    out = "CREATE VIEW " + qualifyForDrop(record, viewName(view, dbms), n.library, supported,
                                          emulatedCollections(dbms), dbms.delimiter, false);
    out += " AS " + command;
    X_CTD_AppendQualifiedName(dbms, record, out, supported);
    out += tail;
}

void X_CTD_BuildTableCopy(const X_CTD_TABLE_DEFINITION& record, const X_CTD_CAPABILITY_TABLE* table,
                          const X_CTD_DBMS_INFO& dbms, const char* suffix, std::string* out)
{
    if (!out)
        return;
    out->clear();
    if (!X_CTD_HasTableName(record, dbms) || pastLongestName(record, table, dbms, suffix))
        return;
    const int32_t supported = X_CTD_CollectionsSupported(table, dbms.name);
    const bool emulated = emulatedCollections(dbms);
    Names t = dropNames(record, dbms, nullptr);
    Names c = dropNames(record, dbms, suffix);
    std::string tq = qualifyForDrop(record, t.table, t.library, supported, emulated, dbms.delimiter);
    std::string cq = qualifyForDrop(record, c.table, c.library, supported, emulated, dbms.delimiter);
    if (dbms.kind == 2)
        *out = "CREATE TABLE " + cq + " AS SELECT * FROM " + tq;
    else
        *out = "SELECT * INTO " + cq + " FROM " + tq;
}

void X_CTD_BuildInsertFromCopy(X_CTD_TABLE_DEFINITION& newRecord, const X_CTD_TABLE_DEFINITION& oldRecord,
                               const X_CTD_CAPABILITY_TABLE* table, const X_CTD_DBMS_INFO& dbms, const char* suffix,
                               std::string* out)
{
    if (!out)
        return;
    out->clear();
    if (!X_CTD_HasTableName(newRecord, dbms) || pastLongestName(newRecord, table, dbms, suffix))
        return;
    const int32_t supported = X_CTD_CollectionsSupported(table, dbms.name);
    const bool emulated = emulatedCollections(dbms);
    Names t = dropNames(newRecord, dbms, nullptr);
    Names c = dropNames(newRecord, dbms, suffix);
    std::unique_ptr<X_CTD_TYPE_SETTINGS> settings;
    X_CTD_SetDefaultCapabilities(newRecord, settings, table, dbms);
    const int16_t product = X_CTD_ProductCode(table, dbms.name);
    std::string& o = *out;
    o = "INSERT INTO " + qualifyForDrop(newRecord, t.table, t.library, supported, emulated, dbms.delimiter) + " ( ";
    // The native database's table has no column marked ignore-if-native
    // (CREATE TABLE leaves them out): the refill names none of them either.
    auto kept = [&](size_t i) { return dbms.foreign != 0 || !newRecord.columns[i].ignoreIfNative; };
    bool first = true;
    for (size_t i = 0; i < newRecord.columns.size(); ++i) {
        if (!kept(i))
            continue;
        if (!first)
            o += ",";
        first = false;
        X_CTD_AppendColumnDefinition(newRecord, dbms, *settings, o, product, "", i, 0, nullptr, nullptr);
    }
    o += ") SELECT ";
    auto isBinary = [](char t) { return t == 'B' || t == '2' || t == '4'; };
    auto isChar = [](char t) { return t == 'H' || t == '1' || t == '3'; };
    first = true;
    for (size_t i = 0; i < newRecord.columns.size(); ++i) {
        if (!kept(i))
            continue;
        if (!first)
            o += ",";
        first = false;
        // Columns are compared by position; a column beyond the old record's
        // columns was added and is filled with its type's default.
        const char newType = newRecord.columns[i].type;
        const bool hasOld = i < oldRecord.columns.size();
        const char oldType = hasOld ? oldRecord.columns[i].type : 0;
        if (!hasOld) {
            // The copy has no such column: a new column starts empty, or with
            // its type's default when it may not be null.
            o += newRecord.columns[i].notNull ? newColumnDefault(newRecord, dbms, *settings, product, i) : "NULL ";
        } else if (newType == oldType) {
            X_CTD_AppendColumnDefinition(newRecord, dbms, *settings, o, product, "", i, 0, nullptr, nullptr);
        } else if (dbms.kind == 2 && isBinary(newType) && isChar(oldType)) {
            o += "RAWTOHEX( ";
            X_CTD_AppendColumnDefinition(newRecord, dbms, *settings, o, product, "", i, 0, nullptr, nullptr);
            o += " ) ";
        } else {
            o += "CAST( ";
            // A type-name output selects the conversion form ("AS " and the type).
            const std::string* typeName = nullptr;
            X_CTD_AppendColumnDefinition(newRecord, dbms, *settings, o, product, "", i, 1, nullptr, &typeName);
            o += " ) ";
        }
    }
    o += " FROM " + qualifyForDrop(newRecord, c.table, c.library, supported, emulated, dbms.delimiter);
}
