// Qualified table names and the small statement-text helpers.
#include "tables/ctd/ctd.h"

#include <cctype>
#include <string>
#include <vector>

// Builds the name texts and statement pieces the generator puts into SQL: qualified and split
// table names, template expansion of >C< and >T< markers, removal of native columns from column
// lists, the Oracle record-number block, and primary-key drop and add statements. The choice
// between dotted, prefixed and plain names is made only in X_CTD_QualificationOf, and each writer
// of qualified names asks it, so CREATE TABLE, grants and key statements address the same table.
// Names come from X_CTD_ObjectNames, which switches to internal names when the DBMS description
// asks for them, and are quoted with X_CTD_Quote for the DBMS delimiter. Tables of collection
// QV_DTA whose names begin with QV_ (and, when asked, DC_W31 and DC_W32) never get an emulated
// collection prefix. Key statements go into one buffer with a NUL after each, and
// X_CTD_SplitStatements takes such a buffer apart again.
bool X_CTD_RepositoryTableWithoutPrefix(const X_CTD_TABLE_DEFINITION& r, std::string_view collection, bool alsoWork)
{
    if (collection != "QV_DTA")
        return false;
    // rfind with position 0 is a prefix test: "QV_FILES" matches, "XQV_A" does not.
    if (r.table.rfind("QV_", 0) == 0)
        return true;
    return alsoWork && (r.table == "DC_W31" || r.table == "DC_W32");
}

bool X_CTD_HasTableName(const X_CTD_TABLE_DEFINITION& record, const X_CTD_DBMS_INFO& dbms)
{
    std::string table, collection;
    X_CTD_ObjectNames(table, collection, record, dbms.useInternalNames);
    // Trailing blanks are trimmed, so a name made only of blanks counts as no name, and the
    // callers then append nothing.
    X_CTD_TrimRight(table);
    return !table.empty();
}

X_CTD_Qualification X_CTD_QualificationOf(const X_CTD_TABLE_DEFINITION& record, std::string_view collection,
                                          bool useCollections, bool emulated)
{
    // Without a collection the name is plain, whatever the flags say.
    if (collection.empty())
        return X_CTD_Qualification::Plain;
    // This is checked before emulation, so a DBMS that uses collections, or a table in another
    // database, always gets the dotted form.
    if (useCollections || record.otherDatabase)
        return X_CTD_Qualification::Dotted;
    // For example, with collection LIB, emulation on and table ORDERS, the result is Prefixed, and
    // the name is written as one identifier, LIB_ORDERS.
    if (emulated && !record.otherDatabase && !X_CTD_RepositoryTableWithoutPrefix(record, collection, true))
        return X_CTD_Qualification::Prefixed;
    return X_CTD_Qualification::Plain;
}

void X_CTD_AppendQualifiedName(const X_CTD_DBMS_INFO& dbms, const X_CTD_TABLE_DEFINITION& record, std::string& out,
                               int32_t useCollections)
{
    std::string table, collection;
    X_CTD_ObjectNames(table, collection, record, dbms.useInternalNames);
    const char d = dbms.delimiter;
    // The opening delimiter is written before the switch, so the prefixed form stays inside a
    // single delimited identifier ("LIB_ORDERS"), while the dotted form closes and reopens it
    // ("LIB"."ORDERS").
    out.push_back(d);
    switch (X_CTD_QualificationOf(record, collection, useCollections != 0, dbms.emulateCollections != 0)) {
    case X_CTD_Qualification::Dotted:
        out += X_CTD_Quote(collection, d);
        out.push_back(d);
        out.push_back('.');
        out.push_back(d);
        break;
    case X_CTD_Qualification::Prefixed:
        out += X_CTD_Quote(collection, d);
        out.push_back('_');
        break;
    case X_CTD_Qualification::Plain:
        break;
    }
    out += X_CTD_Quote(table, d);
    out.push_back(d);
}

void X_CTD_AppendSplitName(const X_CTD_TABLE_DEFINITION& record, const X_CTD_DBMS_INFO& dbms, std::string& tableOut,
                           std::string& collectionOut)
{
    if (!X_CTD_HasTableName(record, dbms))
        return;
    std::string table, collection;
    X_CTD_ObjectNames(table, collection, record, dbms.useInternalNames);
    const char d = dbms.delimiter;
    // This decides from dbms.collectionsSupported, whereas X_CTD_AppendCreateName asks the
    // capability table.
    const X_CTD_Qualification q =
        X_CTD_QualificationOf(record, collection, dbms.collectionsSupported != 0, dbms.emulateCollections != 0);
    // Only the dotted form writes collectionOut. A prefixed collection goes into the table text,
    // and a plain name leaves collectionOut as it was.
    if (q == X_CTD_Qualification::Dotted) {
        collectionOut.push_back(d);
        collectionOut += X_CTD_Quote(collection, d);
        collectionOut.push_back(d);
    }
    tableOut.push_back(d);
    if (q == X_CTD_Qualification::Prefixed) {
        tableOut += X_CTD_Quote(collection, d);
        tableOut.push_back('_');
    }
    tableOut += X_CTD_Quote(table, d);
    tableOut.push_back(d);
}

void X_CTD_UseCollections(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms, std::string_view key,
                          std::string* valueOut, int32_t* numberOut, int32_t* yesOut)
{
    int32_t createWith = 0;
    // When CREATE_WITH_COLLECTIONS is 1, only yesOut is set, and key is never looked up, so
    // valueOut and numberOut stay untouched.
    if (X_CTD_sGetCapability(table, dbms, "CREATE_WITH_COLLECTIONS", nullptr, nullptr, &createWith) &&
        createWith == 1) {
        if (yesOut)
            *yesOut = 1;
        return;
    }
    X_CTD_GetCapabilityDefaultYes(table, dbms, key, valueOut, numberOut, yesOut);
}

int32_t X_CTD_CollectionsSupported(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms)
{
    // Starting at 1 means that a lookup which leaves yes alone reports collections as supported.
    int32_t yes = 1;
    X_CTD_UseCollections(table, dbms, "SUPPORTS_COLLECTIONS", nullptr, nullptr, &yes);
    return yes;
}

void X_CTD_AppendCreateName(const X_CTD_TABLE_DEFINITION& record, const X_CTD_CAPABILITY_TABLE* table,
                            const X_CTD_DBMS_INFO& dbms, std::string& out)
{
    if (!X_CTD_HasTableName(record, dbms))
        return;
    // Collection use is decided from the capability table at each call, not from the DBMS
    // description.
    X_CTD_AppendQualifiedName(dbms, record, out, X_CTD_CollectionsSupported(table, dbms.name));
}

void X_CTD_ExpandTemplate(const X_CTD_TABLE_DEFINITION& record, const X_CTD_DBMS_INFO& dbms, std::string_view templ,
                          std::string& out)
{
    // The short form takes collection use from the DBMS description.
    X_CTD_ExpandTemplate(record, dbms, templ, out, dbms.collectionsSupported);
}

void X_CTD_ExpandTemplate(const X_CTD_TABLE_DEFINITION& record, const X_CTD_DBMS_INFO& dbms, std::string_view templ,
                          std::string& out, int32_t useCollections)
{
    if (templ.empty())
        return;
    std::string table, collection;
    X_CTD_ObjectNames(table, collection, record, dbms.useInternalNames);
    // The table undelimited, qualified as CREATE TABLE qualifies it, so that
    // a grant reaches the table that was made.
    std::string n;
    // For example, a dotted name with collection LIB and table ORDERS gives n = "LIB.ORDERS",
    // without delimiters.
    switch (X_CTD_QualificationOf(record, collection, useCollections != 0, dbms.emulateCollections != 0)) {
    case X_CTD_Qualification::Dotted:
        n = collection + ".";
        break;
    case X_CTD_Qualification::Prefixed:
        n = collection + "_";
        break;
    case X_CTD_Qualification::Plain:
        break;
    }
    n += table;
    size_t from = 0;
    // Scans for three-character markers. For example, ">T< TO X" with a plain table ORDERS gives
    // "ORDERS TO X"; >C< always gives the bare collection, even when the name is plain, and
    // markers with other letters are copied as they stand.
    for (size_t i = 0; i + 2 < templ.size(); ++i) {
        char letter = templ[i + 1];
        if (templ[i] != '>' || templ[i + 2] != '<')
            continue;
        if (letter != 'C' && letter != 'c' && letter != 'T' && letter != 't')
            continue;
        out.append(templ.substr(from, i - from));
        out += (letter == 'C' || letter == 'c') ? collection : n;
        from = i + 3;
        // Together with the loop's ++i, this moves past the whole marker, so its closing '<'
        // cannot start another match.
        i += 2;
    }
    out.append(templ.substr(from));
}

void X_CTD_ReplaceOutsideQuotes(std::string& text, char find, char replacement)
{
    bool quoted = false;
    for (char& c : text) {
        // Every apostrophe flips the state, so a doubled apostrophe inside a literal flips it
        // twice and leaves it quoted.
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c == find)
            c = replacement;
    }
}

namespace {

bool nameCharacter(char c, char atSign)
{
    // The cast keeps isalnum defined for bytes above 127; the record's atSign also counts as a
    // name character.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '$' || c == atSign;
}

// Where the column stands in a column list: its name whole, bare or between
// delimiters (never the tail of a longer name such as ID in ORDID), followed
// by a blank or a comma. npos when it is not there; length is the
// length of the text found.
size_t findListColumn(const std::string& list, const std::vector<std::string>& forms, char delimiter, char atSign,
                      size_t& length)
{
    for (size_t at = 0; at < list.size(); ++at) {
        // A match must not follow a name character or a delimiter. For example, in "ORDID, ID ,"
        // the ID inside ORDID is skipped and the one after the comma is found.
        const bool wordStart = at == 0 || (!nameCharacter(list[at - 1], atSign) && list[at - 1] != delimiter);
        for (const std::string& form : forms) {
            if (form.empty() || list.compare(at, form.size(), form) != 0)
                continue;
            const bool delimited = form.front() == delimiter;
            const size_t after = at + form.size();
            // The name must be followed by a blank or a comma, so a column standing at the very
            // end of the list, with nothing after it, is not found.
            if ((delimited || wordStart) && after < list.size() && (list[after] == ' ' || list[after] == ',')) {
                length = form.size();
                return at;
            }
        }
    }
    return std::string::npos;
}

// Turns the first comma met from position from on, going back (step -1) or
// forward (step 1) over blanks, into a blank; false when something else
// comes first.
bool blankComma(std::string& list, size_t from, int step)
{
    // With step -1, moving below zero wraps k to a huge size_t value that fails k < size, so the
    // walk back stops at the start of the list.
    for (size_t k = from; k < list.size(); k += static_cast<size_t>(step)) {
        if (list[k] == ' ')
            continue;
        if (list[k] != ',')
            return false;
        list[k] = ' ';
        return true;
    }
    return false;
}

}  // namespace

void X_CTD_RemoveNativeColumns(const X_CTD_TABLE_DEFINITION& record, std::string& list, int32_t useInternalNames,
                               char delimiter)
{
    // Walks the columns from last to first; the test i-- > 0 stops after index 0 without going
    // below zero.
    for (size_t i = record.columns.size(); i-- > 0;) {
        const X_CTD_COLUMN& c = record.columns[i];
        if (!c.ignoreIfNative)
            continue;
        const std::string& name = useInternalNames ? c.internalName : c.name;
        if (name.empty())
            continue;
        const std::string delimited = std::string(1, delimiter) + X_CTD_Quote(name, delimiter) + delimiter;
        // internal names stand between delimiters; names may stand bare too
        std::vector<std::string> forms{delimited};
        if (!useInternalNames)
            forms.push_back(name);
        size_t length = 0;
        const size_t found = findListColumn(list, forms, delimiter, record.atSign, length);
        if (found == std::string::npos)
            continue;
        // Blanks of the same length keep the positions of the rest of the list. For example,
        // removing B from "A, B, C" and then blanking the comma before it gives "A   , C".
        list.replace(found, length, length, ' ');
        // the comma before the column joins it to the list; a column that
        // stands first is joined by the comma after it
        if (found == 0 || !blankComma(list, found - 1, -1))
            blankComma(list, found + length, 1);
    }
}

int32_t X_CTD_IncludeColumn(const X_CTD_TABLE_DEFINITION* record, const X_CTD_DBMS_INFO* dbms, std::string_view column)
{
    // A null record, a null description or a table with no columns gives 0.
    if (!record || !dbms || record->columns.empty())
        return 0;
    for (const auto& c : record->columns)
        if (c.name == column)
            return (dbms->ignoreNativeSupport || !c.ignoreIfNative) ? 1 : 0;
    return 0;
}

// ---------------------------------------------------------------------------
// Record-number column, sequence and trigger
// ---------------------------------------------------------------------------

int32_t X_CTD_IsRrnoColumn(std::string_view name, char c)
{
    if (name == "X_RRNO")
        return 1;
    // Besides X_RRNO, a name made of two copies of c followed by RRNO matches; with c '#', that is
    // "##RRNO".
    return name.size() == 6 && name[0] == c && name[1] == c && name.substr(2) == "RRNO" ? 1 : 0;
}

std::string X_CTD_RrnoKeyName(const X_CTD_TABLE_DEFINITION& record)
{
    // Uses the record's atSign only when nameFlag is '1'.
    return record.nameFlag == '1' ? std::string(2, record.atSign) + "RRNO" : std::string("X_RRNO");
}

void X_CTD_BuildOracleRrnoBlock(const X_CTD_TABLE_DEFINITION& record, const void*, const X_CTD_DBMS_INFO& dbms,
                                std::string& out)
{
    // For any other product, out is left untouched, so the export entry sees an empty block and
    // leaves the caller's buffer as it was.
    if (dbms.productIndex != X_CTD_ORACLE)
        return;
    const X_CTD_COLUMN* autoColumn = nullptr;
    // Only the first column with autoFlag set gets a sequence and a trigger.
    for (const auto& c : record.columns)
        if (c.autoFlag) {
            autoColumn = &c;
            break;
        }
    if (!autoColumn || !X_CTD_HasTableName(record, dbms))
        return;
    std::string column = autoColumn->name;
    if (dbms.useInternalNames && !autoColumn->internalName.empty())
        column = autoColumn->internalName;
    std::string collection = record.collection;
    if (dbms.useInternalNames && !record.dataLibrary.empty())
        collection = record.dataLibrary;
    const std::string d(1, dbms.delimiter);
    std::string t;
    X_CTD_AppendQualifiedName(dbms, record, t, dbms.collectionsSupported);
    const std::string b = X_CTD_Quote(record.internalName + column, dbms.delimiter);
    const std::string q = X_CTD_Quote(collection, dbms.delimiter);
    // Without a collection the sequence and the trigger stand unqualified,
    // as the table does: "" is no schema's name.
    const std::string owner = collection.empty() ? std::string() : d + q + d + ".";
    // For example, with internal name ORD, column X_RRNO, collection LIB and delimiter '"', this
    // gives "LIB"."ORDX_RRNO_SEQ". The suffix is added inside the delimiters.
    const std::string s = owner + d + b + "_SEQ" + d;
    // The trigger body calls NEXTVAL on the unqualified sequence name.
    const std::string sUnqualified = d + b + "_SEQ" + d;
    const std::string r = owner + d + b + "_TRG" + d;
    const std::string c = d + X_CTD_Quote(column, dbms.delimiter) + d;
    // The sequence and the trigger are created from statement texts inside
    // PL/SQL string literals, where an apostrophe in a name is doubled.
    const std::string sText = X_CTD_Quote(s, '\'');
    const std::string rText = X_CTD_Quote(r, '\'');
    const std::string tText = X_CTD_Quote(t, '\'');
    const std::string seqText = X_CTD_Quote(sUnqualified, '\'');
    const std::string cText = X_CTD_Quote(c, '\'');
    // Assigns rather than appends. The block numbers the rows with ROWNUM and starts the sequence
    // at one past the highest value, or at 1 when the table is empty. It ignores a failed CREATE
    // SEQUENCE so the trigger is still created, and it closes the cursor and re-raises on any
    // other error.
    out = "DECLARE CursorId INTEGER;ret INTEGER;MaxRRNO  NUMERIC;NextSeq  NUMERIC;BEGIN /* Set each column to a "
          "unique value */UPDATE " +
          t + " SET " + c + "=ROWNUM;/* Determine the maximum value assigned to use in Sequence */SELECT MAX(" + c +
          ") INTO MaxRRNO  FROM " + t +
          ";IF MaxRRNO IS NULL THEN NextSeq := 1; ELSE NextSeq := MaxRRNO + 1;END IF;/* Open new cursor and return "
          "cursor ID. */ CursorId := DBMS_SQL.OPEN_CURSOR; /* Create Sequence to hold current X_RRNO. */ /* "
          "Perform inside a block so that errors can be ignored *//* and thus the trigger WILL get created. */ "
          "BEGIN DBMS_SQL.PARSE(CursorId , 'CREATE SEQUENCE " +
          sText +
          " START WITH ' || NextSeq, dbms_sql.v7);ret := DBMS_SQL.EXECUTE(CursorId); /* Unnecessary. Left in for "
          "forward compatibility */EXCEPTION WHEN OTHERS THEN ret := 0; /* dummy code. */ END; /* Create Trigger "
          "to auto generate X_RRNO */DBMS_SQL.PARSE(CursorId , 'CREATE OR REPLACE TRIGGER " +
          rText + " BEFORE INSERT ON " + tText + " FOR EACH ROW BEGIN SELECT " + seqText + ".NEXTVAL INTO :new." +
          cText +
          " FROM DUAL;END;',dbms_sql.v7);ret := DBMS_SQL.EXECUTE(CursorId); /* Unnecessary. Left in for forward "
          "compatibility *//* Close cursor. */ DBMS_SQL.CLOSE_CURSOR(CursorId ); EXCEPTION /* If an exception is "
          "raised, close cursor before exiting. */ WHEN OTHERS THEN DBMS_SQL.CLOSE_CURSOR(CursorId ); RAISE;END;";
}

// ---------------------------------------------------------------------------
// Primary-key statements
// ---------------------------------------------------------------------------

size_t X_CTD_AppendText(std::string& buffer, std::string_view text)
{
    buffer.append(text);
    // Returns the number of characters appended.
    return text.size();
}

std::vector<std::string> X_CTD_SplitStatements(const std::string& buffer)
{
    std::vector<std::string> out;
    size_t start = 0;
    // For example, "A\0B\0" and "A\0B" both give A and B. An empty piece between two NULs is kept,
    // but a trailing NUL adds no empty statement.
    while (start < buffer.size()) {
        size_t end = buffer.find('\0', start);
        if (end == std::string::npos)
            end = buffer.size();
        out.push_back(buffer.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string X_CTD_PrimaryKeyConstraint(const X_CTD_TABLE_DEFINITION& record, const X_CTD_CAPABILITY_TABLE* table,
                                       const X_CTD_DBMS_INFO& dbms, const char* given)
{
    // The constraint is named only on SQL Server or when NAMED_PRIMARY_KEY is set; an empty result
    // means an unnamed key.
    if (X_CTD_ProductCode(table, dbms.name) != X_CTD_SQLSERVER &&
        X_CTD_YesFlag(table, dbms.name, "NAMED_PRIMARY_KEY", 0) == 0)
        return "";
    if (given && *given)
        return given;
    // For example, table ORDERS without an internal name gives PK_ORDERS.
    return "PK_" + (dbms.useInternalNames && !record.internalName.empty() ? record.internalName : record.table);
}

void X_CTD_BuildPrimaryKeyStatements(const X_CTD_TABLE_DEFINITION& record, const X_CTD_CAPABILITY_TABLE* table,
                                     const X_CTD_DBMS_INFO& dbms, const char* constraintName, int drop, int add,
                                     uint16_t& count, std::string& out)
{
    count = 0;
    // Both outputs are reset, so each early return leaves count 0 and an empty text.
    out.clear();
    // The key holds the key columns CREATE TABLE gives it: those of columns
    // the table has (a column the native DBMS provides itself is left out).
    // A key none of whose columns the table has was never made.
    std::vector<const X_CTD_KEY_COLUMN*> included;
    for (const auto& key : record.primaryKey) {
        std::string column = key.column;
        X_CTD_TrimRight(column);
        if (X_CTD_IncludeColumn(&record, &dbms, column))
            included.push_back(&key);
    }
    if (X_CTD_YesFlag(table, dbms.name, "SUPPORTS_PRIMARY_KEY", 1) == 0 || included.empty() || (!drop && !add) ||
        !X_CTD_HasTableName(record, dbms))
        return;
    int16_t product = X_CTD_ProductCode(table, dbms.name);
    std::string q;
    X_CTD_AppendQualifiedName(dbms, record, q, X_CTD_CollectionsSupported(table, dbms.name));
    const std::string d(1, dbms.delimiter);
    // One constraint name for both statements and CREATE TABLE, so that a key
    // this generator made can be dropped again by its name.
    const std::string constraint = X_CTD_PrimaryKeyConstraint(record, table, dbms, constraintName);
    // The drop is emitted before the add, so running the statements in order replaces the key.
    if (drop) {
        X_CTD_AppendText(out, "ALTER TABLE " + q + " DROP ");
        if (!constraint.empty())
            X_CTD_AppendText(out, "CONSTRAINT " + d + X_CTD_Quote(constraint, dbms.delimiter) + d);
        else
            X_CTD_AppendText(out, product == X_CTD_ORACLE ? "PRIMARY KEY CASCADE" : "PRIMARY KEY");
        out.push_back('\0');
        ++count;
    }
    if (add) {
        X_CTD_AppendText(out, "ALTER TABLE " + q + " ADD ");
        if (!constraint.empty())
            X_CTD_AppendText(out, "CONSTRAINT " + d + X_CTD_Quote(constraint, dbms.delimiter) + d + " ");
        X_CTD_AppendText(out, "PRIMARY KEY (");
        bool first = true;
        // the keys' internal names are those of their columns, also while
        // no builder has resolved them since keys or columns were added
        const auto names = record.keysChanged ? X_CTD_ColumnInternalNames(record)
                                              : std::unordered_map<std::string, std::string>();
        for (const X_CTD_KEY_COLUMN* keyColumn : included) {
            const X_CTD_KEY_COLUMN& key = *keyColumn;
            if (!first)
                out.push_back(',');
            first = false;
            std::string column = key.column;
            // When keys are unchanged, the key's stored internal name is used. When they have
            // changed, a key column missing from the map keeps its plain name.
            if (dbms.useInternalNames && !record.keysChanged)
                column = key.internalName;
            else if (dbms.useInternalNames && names.count(key.column))
                column = names.at(key.column);
            X_CTD_TrimRight(column);
            X_CTD_AppendText(out, d + X_CTD_Quote(column, dbms.delimiter) + d);
        }
        out += ")";
        out.push_back('\0');
        ++count;
    }
}
