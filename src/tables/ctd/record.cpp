// Table-definition record: constructors, adders, name resolution and the
// message list with the module's own message texts.
#include "tables/ctd/ctd.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

// Stores the value cut at its first NUL and then to at most width characters. For example,
// "AB\0CD" with width 5 gives "AB", and "ABCDEFG" with width 3 gives "ABC". Trailing blanks are
// kept; X_CTD_SetValue is the form that trims them.
void X_CTD_SetText(std::string& field, std::string_view value, size_t width)
{
    size_t nul = value.find('\0');
    if (nul != std::string_view::npos)
        value = value.substr(0, nul);
    field.assign(value.substr(0, width));
}

// Doubles each occurrence of the delimiter so the name can later sit between two delimiters; with
// '"', the name a"b becomes a""b. The surrounding delimiters themselves are not added here.
std::string X_CTD_Quote(std::string_view name, char delimiter)
{
    std::string out;
    for (char c : name) {
        out.push_back(c);
        if (c == delimiter)
            out.push_back(c);
    }
    return out;
}

// Removes trailing blanks, NULs, form feeds, carriage returns and line feeds, and stops at the
// first other character; tabs are kept. A string made only of these characters becomes empty.
void X_CTD_TrimRight(std::string& text)
{
    while (!text.empty()) {
        char c = text.back();
        if (c != ' ' && c != '\0' && c != '\f' && c != '\n' && c != '\r')
            break;
        text.pop_back();
    }
}

// Works on its own copy: trims the right end as X_CTD_TrimRight does, then leading blanks only. So
// "  AB \r\n" becomes "AB", and a line of blanks yields an empty string.
std::string X_CTD_TrimLine(std::string line)
{
    X_CTD_TrimRight(line);
    size_t start = line.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : line.substr(start);
}

// Replaces each %s or %d, in order, with the next value as given; %d is not converted, so numbers
// must arrive already as text. A placeholder past the last value is dropped, extra values are
// ignored, and any other '%' (also one at the very end) is copied. E.g. "opening %s for %s." with
// {"A.DAT", "READ"} gives "opening A.DAT for READ.".
std::string X_CTD_FormatMessage(std::string_view format, std::initializer_list<std::string_view> values)
{
    std::string out;
    auto next = values.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd')) {
            if (next != values.end())
                out.append(*next++);
            // Skips the placeholder's letter so it is not copied into the output.
            ++i;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

namespace {

// One message number paired with its format text; the text still holds the placeholders that
// X_CTD_FormatMessage fills.
struct MessageEntry {
    int number;
    const char* text;
};

// Searched linearly by number in X_CTD_GetMessageText, so the order of entries does not matter,
// but a repeated number would only ever yield its first text.
constexpr MessageEntry kMessages[] = {
    {234, "(0234) Fatal error detected when writing to file %s."},
    {242, "(0242) Fatal error detected when reading from file %s."},
    {336, "(0336) Fatal error detected when opening %s for %s."},
    {387, "(0387) WARNING - CTD identifier/string \"%s\" used out of context or invalidly. String has been ignored."},
    {388, "(0388) WARNING - CTD identifier/string \"%s\" is unknown or invalid. String has been ignored."},
    {389, "(0389) FATAL - Table %s definition specifies a PRIMARY KEY, but the current DBMS is indicated as not "
          "supporting primary keys."},
    {390, "(0390) FATAL - Table %s uses type %s in its definition, but the current DBMS is indicated as not "
          "supporting this type."},
    {391, "(0391) WARNING - Table %s uses NOT NULL in its definition, but the current DBMS is indicated as not "
          "supporting this. NOT NULL option ignored."},
    {392, "(0392) WARNING - Table %s (column %s) is specified as type %s, which is not supported by the current "
          "DBMS. Type has been changed to %s."},
    {393, "(0393) WARNING - In table %s the definition of column %s exceeds the precision limits of the current "
          "DBMS. The effects of this loss of precision should be investigated."},
    {394, "(0394) INFORMATION - Current DBMS does not support primary keys, so primary key of table %s will be "
          "implemented as a unique index named %s."},
    {547, "(0547) WARNING - Table %s has an index %s with a descending key, but the current DBMS is indicated as "
          "not supporting descending keys. Descending has been ignored."},
    {884, "FATAL - Empty table, %s, cannot be created."},
    {909, "(0909) WARNING - In table %s the definition of column %s exceeds the precision limits of type %s. Type "
          "has been changed to %s."},
    {910, "(0910) FATAL - VELMO does not support this operation in databases of type %s%."},
    {911, "(0911) FATAL - Table %s uses the name %s, which is longer than the %s characters the current DBMS "
          "accepts."},
    {912, "(0912) FATAL - The table definition names no table, so no table can be created."},
    {913, "(0913) FATAL - Table %s already has an index named %s with other keys, so no second index of that name "
          "can be made."},
    {914, "(0914) FATAL - In table %s the column %s of type %s has the length %s and %s decimals, which no "
          "database takes: a length of 0, or fewer digits than decimals."},
    {915, "(0915) FATAL - Table %s names the %s %s twice, and the database takes one of a name only."},
};

}  // namespace

// Returns the unfilled format text of a message, placeholders still in place. A number not in the
// table yields a text naming that number instead; e.g. 17 gives "UNEXPECTED MESSAGE NUMBER 17
// ISSUED - ...".
std::string X_CTD_GetMessageText(int number)
{
    for (const auto& m : kMessages)
        if (m.number == number)
            return m.text;
    return X_CTD_FormatMessage("UNEXPECTED MESSAGE NUMBER %d ISSUED - REFER TO x_txtmsg.dat FOR DETAILS",
                               {std::to_string(number)});
}

// Renders a value for a one-line message. CR, LF and tab become \r, \n and \t; other control
// characters and DEL become \x plus two upper-case hex digits, so byte 0x1B shows as \x1B. Bytes
// from 0x80 upward are copied unchanged.
std::string X_CTD_ShownText(std::string_view value)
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
            // High nibble first, then low: 0x07 gives '0' then '7'.
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        } else
            out.push_back(ch);
    }
    return out;
}

// The form used for stored record fields: cut at NUL and at width, then trailing blanks and form
// feeds removed. E.g. "ABC  " with width 10 is stored as "ABC".
void X_CTD_SetValue(std::string& field, std::string_view value, size_t width)
{
    X_CTD_SetText(field, value, width);
    X_CTD_TrimValue(field);
}

// Removes only blanks and form feeds, unlike X_CTD_TrimRight, so a trailing CR or LF would stay;
// the adders reject those earlier through X_CTD_Carried.
void X_CTD_TrimValue(std::string& field)
{
    while (!field.empty() && (field.back() == ' ' || field.back() == '\f'))
        field.pop_back();
}

// Warns with message 387, naming the keyword and value joined together, made printable and cut to
// X_CTD_QUOTED_LINE_LEN characters. E.g. keyword "DESC=" with value "a\nb" is shown as DESC=a\nb.
void X_CTD_RefuseValue(X_CTD_TABLE_DEFINITION& record, std::string_view keyword, std::string_view value)
{
    std::string shown = X_CTD_ShownText(std::string(keyword) + std::string(value));
    X_CTD_IssueMessage(record, 'W', 387, {shown.substr(0, X_CTD_QUOTED_LINE_LEN)});
}

// Accepts a value only if the part before its first NUL holds no CR or LF, because a line break
// would end the value's line in the text form. Otherwise it warns with 387 and returns false, and
// the caller leaves the value out. Characters after a NUL are not checked, since X_CTD_SetText
// drops them anyway.
bool X_CTD_Carried(X_CTD_TABLE_DEFINITION& record, std::string_view keyword, std::string_view value)
{
    const std::string_view held = value.substr(0, value.find('\0'));
    if (held.find_first_of("\r\n") == std::string_view::npos)
        return true;
    X_CTD_RefuseValue(record, keyword, held);
    return false;
}

// Allows the add while the list holds fewer than X_CTD_MOST_ENTRIES entries, so a list ends with
// at most that many. At the limit the entry is refused with message 387 and false is returned.
bool X_CTD_HasRoom(X_CTD_TABLE_DEFINITION& record, size_t count, std::string_view keyword, std::string_view value)
{
    if (count < X_CTD_MOST_ENTRIES)
        return true;
    X_CTD_RefuseValue(record, keyword, value);
    return false;
}

namespace {

// A flag character as its text line gives it back: the line's trailing
// blanks and form feeds are dropped, so a flag read as the first character
// of a value (KSH, ENCRYPTED) is then NUL, and one read as a character with
// a blank for none (CMTCTL, NAMEFLAG, ATSIGN) is a blank.
char valueFlag(char c)
{
    return (c == ' ' || c == '\f') ? '\0' : c;
}
char blankFlag(char c)
{
    return (c == '\0' || c == '\f') ? ' ' : c;
}
// A CR or LF given as a flag would break its line, so the flag setters refuse such characters.
bool lineEnd(char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

// Replaces whatever record held with a fresh definition and fills it. A field refused for holding
// a line end stays at its default. DSN, qualifier, DB type, connection, encrypted flag and spare
// are set only when otherDatabase is nonzero.
void X_CTD_CreateTableDefinition(X_CTD_TABLE_DEFINITION_PTR& record, std::string_view internalName,
                                 std::string_view table, std::string_view description, std::string_view collection,
                                 uint16_t otherDatabase, int16_t creationValue, std::string_view dsn,
                                 std::string_view qualifier, std::string_view dbType, std::string_view connection,
                                 const char* encrypted, std::string_view spare, X_CTD_MESSAGE_FUNCTION messageText,
                                 std::string_view dataLibrary, char commitmentControl, char nameFlag, char atSign)
{
    record = std::make_unique<X_CTD_TABLE_DEFINITION>();
    X_CTD_TABLE_DEFINITION& r = *record;
    // Must be set before any field, because set and flag may issue message 387 through
    // record.messageText.
    r.messageText = messageText ? messageText : X_CTD_GetMessageText;
    // A value the text form cannot carry is left out, with a message naming it.
    auto set = [&](std::string& field, std::string_view keyword, std::string_view value, size_t width) {
        if (X_CTD_Carried(r, keyword, value))
            X_CTD_SetValue(field, value, width);
    };
    set(r.internalName, "INTERNAL=", internalName, X_CTD_NAME_LEN);
    set(r.table, "TABLE=", table, X_CTD_NAME_LEN);
    set(r.description, "DESC=", description, X_CTD_DESC_LEN);
    set(r.collection, "COLLECTION=", collection, X_CTD_NAME_LEN);
    r.otherDatabase = otherDatabase;
    r.creationValue = creationValue;
    // Refuses a CR or LF flag with a warning and leaves the field unchanged. Any other character
    // is mapped by kept; e.g. blankFlag turns '\0' into ' '.
    auto flag = [&](char& field, std::string_view keyword, char given, char (*kept)(char)) {
        if (lineEnd(given))
            X_CTD_RefuseValue(r, keyword, std::string_view(&given, 1));
        else
            field = kept(given);
    };
    if (otherDatabase) {
        set(r.dsn, "DSN=", dsn, X_CTD_NAME_LEN);
        set(r.qualifier, "QUALIFIER=", qualifier, X_CTD_NAME_LEN);
        set(r.dbType, "DBTYPE=", dbType, X_CTD_NAME_LEN);
        set(r.connection, "CONNECTION=", connection, X_CTD_CONNECTION_LEN);
        // A null encrypted pointer is read as NUL, which valueFlag keeps as NUL.
        flag(r.encrypted, "ENCRYPTED=", encrypted ? *encrypted : '\0', valueFlag);
        set(r.spare, "SPARE=", spare, X_CTD_SPARE_LEN);
    }
    set(r.dataLibrary, "DTALIB=", dataLibrary, X_CTD_NAME_LEN);
    flag(r.commitmentControl, "CMTCTL=", commitmentControl, blankFlag);
    flag(r.nameFlag, "NAMEFLAG=", nameFlag, blankFlag);
    flag(r.atSign, "ATSIGN=", atSign, blankFlag);
}

// Destroys the record and leaves the pointer null; on an already null pointer it does nothing.
void X_CTD_FreeTableDefinition(X_CTD_TABLE_DEFINITION_PTR& record)
{
    record.reset();
}

namespace {

// Shared by table and index append clauses. It checks, in order, that the text and type carry no
// line end, that the type can be read back as part of a keyword, and that the list has fewer than
// X_CTD_MAX_APPENDS entries. Each failure warns with 387 and returns false without adding
// anything. E.g. keyword "CREATE_TABLE_APPEND_" with type "DB2" forms the line key
// "CREATE_TABLE_APPEND_DB2=".
bool addClause(X_CTD_TABLE_DEFINITION& record, std::vector<X_CTD_APPEND_CLAUSE>& appends, std::string_view keyword,
               std::string_view dbmsType, std::string_view text)
{
    const std::string line = std::string(keyword) + std::string(dbmsType) + "=";
    if (!X_CTD_Carried(record, line, text) || !X_CTD_Carried(record, keyword, dbmsType))
        return false;
    // The DBMS type stands in the keyword of its line: one holding '=' or a
    // blank, or a lower-case letter (the line is matched upper-cased), or an
    // empty one would be read back as another keyword.
    const std::string_view type = dbmsType.substr(0, dbmsType.find('\0'));
    bool readable = !type.empty();
    for (char c : type)
        if (c == '=' || static_cast<unsigned char>(c) <= ' ' || (c >= 'a' && c <= 'z'))
            readable = false;
    if (!readable) {
        X_CTD_RefuseValue(record, keyword, type);
        return false;
    }
    if (appends.size() >= X_CTD_MAX_APPENDS) {
        X_CTD_RefuseValue(record, line, text);
        return false;
    }
    X_CTD_APPEND_CLAUSE clause;
    // The type is stored exactly as checked, without trimming; the text is trimmed of trailing
    // blanks and form feeds.
    X_CTD_SetText(clause.dbmsType, type, X_CTD_DBMS_NAME_LEN);
    X_CTD_SetValue(clause.text, text, X_CTD_TEXT_LEN);
    appends.push_back(std::move(clause));
    return true;
}

}  // namespace

// Adds the clause to the table's own list; addClause decides what is refused.
bool X_CTD_AddAppendClause(X_CTD_TABLE_DEFINITION& record, std::string_view dbmsType, std::string_view text)
{
    return addClause(record, record.appends, "CREATE_TABLE_APPEND_", dbmsType, text);
}

// Returns alloc whether or not the column was added, so only the message list shows a refusal. A
// column is refused for a line end in its name, internal name or description; a full column list;
// an empty name; a length or decimals above INT32_MAX; a type X_CTD_TypeNamed rejects; or a ksh of
// CR or LF.
uint16_t X_CTD_AddColumn(X_CTD_TABLE_DEFINITION& record, std::string_view name, std::string_view description, char type,
                         uint32_t length, uint32_t decimals, int notNullRequest, uint32_t autoFlag,
                         std::string_view internalName, uint32_t ignoreIfNative, char ksh, uint16_t alloc)
{
    X_CTD_COLUMN c;
    // The internal name defaults to the name, as a column of the text form
    // takes its name as its internal name until one is given.
    std::string given, internal;
    X_CTD_SetValue(given, name, X_CTD_NAME_LEN);
    X_CTD_SetValue(internal, internalName, X_CTD_NAME_LEN);
    if (internal.empty())
        internal = given;
    // X_CTD_UsesGivenNames decides which of the two becomes the column's name. Both have already
    // been trimmed and cut to X_CTD_NAME_LEN.
    X_CTD_SetText(c.name, X_CTD_UsesGivenNames(record) ? given : internal, X_CTD_NAME_LEN);
    c.internalName = internal;
    // Names the refused entry in the room warning, falling back to the raw name when the stored
    // name is empty.
    const std::string shown = c.name.empty() ? std::string(name) : c.name;
    if (!X_CTD_Carried(record, "NAME=", name) || !X_CTD_Carried(record, "INTERNAL=", internalName) ||
        !X_CTD_Carried(record, "DESC=", description) || !X_CTD_HasRoom(record, record.columns.size(), "NAME=", shown))
        return alloc;
    if (c.name.empty()) {
        X_CTD_RefuseValue(record, "NAME=", "");
        return alloc;
    }
    // The text form holds a length and decimals of at most 31 bits.
    if (length > static_cast<uint32_t>(INT32_MAX) || decimals > static_cast<uint32_t>(INT32_MAX)) {
        // Reports the first field past the limit; when both are past it, only the length is named.
        // E.g. length 3000000000 is shown as LEN=3000000000.
        X_CTD_RefuseValue(record, length > static_cast<uint32_t>(INT32_MAX) ? "LEN=" : "DEC=",
                          std::to_string(length > static_cast<uint32_t>(INT32_MAX) ? length : decimals));
        return alloc;
    }
    // a type the text cannot name would be written as UNKNOWN, and refused when read
    if (!X_CTD_TypeNamed(type)) {
        // A NUL type is shown as an empty value rather than as an embedded NUL.
        X_CTD_RefuseValue(record, "TYPE=", std::string_view(&type, type ? 1 : 0));
        return alloc;
    }
    if (lineEnd(ksh)) {
        X_CTD_RefuseValue(record, "KSH=", std::string_view(&ksh, 1));
        return alloc;
    }
    X_CTD_SetValue(c.description, description, X_CTD_DESC_LEN);
    c.type = type;
    c.length = length;
    c.decimals = decimals;
    // Only a request of exactly 1 sets the flag, so 2 or -1 leave the column nullable. autoFlag
    // and ignoreIfNative instead treat any nonzero value as set.
    c.notNull = notNullRequest == 1 ? 1 : 0;
    c.autoFlag = autoFlag ? 1 : 0;
    c.ignoreIfNative = ignoreIfNative ? 1 : 0;
    c.ksh = valueFlag(ksh);
    c.alloc = alloc;
    record.columns.push_back(std::move(c));
    // the keys' internal names are those of the columns of their names
    record.keysChanged = 1;
    return alloc;
}

// Each call adds one key column and stores the key name again, so the name given last is the one
// kept. An empty column is refused, but the key name itself may be empty.
bool X_CTD_AddPrimaryKeyColumn(X_CTD_TABLE_DEFINITION& record, std::string_view keyName, std::string_view column)
{
    if (!X_CTD_Carried(record, "NAME=", keyName) || !X_CTD_Carried(record, "COLUMN=", column) ||
        !X_CTD_HasRoom(record, record.primaryKey.size(), "COLUMN=", column))
        return false;
    X_CTD_KEY_COLUMN key;
    X_CTD_SetValue(key.column, column, X_CTD_NAME_LEN);
    if (key.column.empty()) {
        X_CTD_RefuseValue(record, "COLUMN=", "");
        return false;
    }
    X_CTD_SetValue(record.primaryKeyName, keyName, X_CTD_NAME_LEN);
    record.primaryKey.push_back(std::move(key));
    record.keysChanged = 1;
    return true;
}

// Accepts a view that has either a name or an internal name, and refuses it only when both trim to
// empty. The command texts are trimmed and cut to X_CTD_TEXT_LEN.
bool X_CTD_AddView(X_CTD_TABLE_DEFINITION& record, std::string_view name, std::string_view internalName,
                   std::string_view text, std::string_view internalText)
{
    if (!X_CTD_Carried(record, "NAME=", name) || !X_CTD_Carried(record, "INTERNAL=", internalName) ||
        !X_CTD_Carried(record, "COMMAND=", text) || !X_CTD_Carried(record, "INTCMD=", internalText) ||
        !X_CTD_HasRoom(record, record.views.size(), "NAME=", name))
        return false;
    X_CTD_VIEW v;
    X_CTD_SetValue(v.name, name, X_CTD_NAME_LEN);
    X_CTD_SetValue(v.internalName, internalName, X_CTD_NAME_LEN);
    X_CTD_SetValue(v.text, text, X_CTD_TEXT_LEN);
    X_CTD_SetValue(v.internalText, internalText, X_CTD_TEXT_LEN);
    if (v.name.empty() && v.internalName.empty()) {
        X_CTD_RefuseValue(record, "NAME=", "");
        return false;
    }
    record.views.push_back(std::move(v));
    return true;
}

// Adds an index with no keys; keys follow through X_CTD_AddIndexKey or X_CTD_AddKeyToLastIndex.
// Only uniqueRequest 1 makes it unique. Names are not checked for duplicates here.
bool X_CTD_AddIndex(X_CTD_TABLE_DEFINITION& record, std::string_view name, int uniqueRequest)
{
    if (!X_CTD_Carried(record, "NAME=", name) || !X_CTD_HasRoom(record, record.indexes.size(), "NAME=", name))
        return false;
    X_CTD_INDEX index;
    X_CTD_SetValue(index.name, name, X_CTD_NAME_LEN);
    if (index.name.empty()) {
        X_CTD_RefuseValue(record, "NAME=", "");
        return false;
    }
    index.unique = uniqueRequest == 1 ? 1 : 0;
    record.indexes.push_back(std::move(index));
    return true;
}

// The room check counts this index's own keys. Setting keysChanged makes the next
// X_CTD_ResolveKeyColumnNames fill in this key's internal name.
bool X_CTD_AddIndexKey(X_CTD_TABLE_DEFINITION& record, X_CTD_INDEX& index, std::string_view column,
                       int descendingRequest)
{
    if (!X_CTD_Carried(record, "COLUMN=", column) || !X_CTD_HasRoom(record, index.keys.size(), "COLUMN=", column))
        return false;
    X_CTD_INDEX_KEY key;
    X_CTD_SetValue(key.column, column, X_CTD_NAME_LEN);
    if (key.column.empty()) {
        X_CTD_RefuseValue(record, "COLUMN=", "");
        return false;
    }
    key.descending = descendingRequest == 1 ? 1 : 0;
    index.keys.push_back(std::move(key));
    record.keysChanged = 1;
    return true;
}

// Returns false, without a message, when no index exists yet.
bool X_CTD_AddKeyToLastIndex(X_CTD_TABLE_DEFINITION& record, std::string_view column, int descendingRequest)
{
    if (record.indexes.empty())
        return false;
    return X_CTD_AddIndexKey(record, record.indexes.back(), column, descendingRequest);
}

// Adds the clause to the first index whose stored name equals indexName exactly. Stored names are
// trimmed, so a name with trailing blanks matches none, and an unknown index gives false without a
// message.
bool X_CTD_AddIndexAppendClause(X_CTD_TABLE_DEFINITION& record, std::string_view indexName, std::string_view dbmsType,
                                std::string_view text)
{
    for (auto& index : record.indexes)
        if (index.name == indexName)
            return addClause(record, index.appends, "CREATE_INDEX_APPEND_", dbmsType, text);
    return false;
}

// Does nothing on an empty list; the index's keys and clauses are removed with it.
void X_CTD_RemoveLastIndex(X_CTD_TABLE_DEFINITION& record)
{
    if (!record.indexes.empty())
        record.indexes.pop_back();
}

// Maps a column name to its internal name only when the record uses given names. Otherwise, and
// for a null record or a name no column has, the name is returned unchanged. When several columns
// share a name, the first one wins.
std::string X_CTD_ColumnInternalName(const X_CTD_TABLE_DEFINITION* record, std::string_view name)
{
    if (record && X_CTD_UsesGivenNames(*record))
        for (const auto& c : record->columns)
            if (c.name == name)
                return c.internalName;
    return std::string(name);
}

// Returns an empty map when given names are not in use, so each key then keeps its column text as
// its internal name.
std::unordered_map<std::string, std::string> X_CTD_ColumnInternalNames(const X_CTD_TABLE_DEFINITION& record)
{
    std::unordered_map<std::string, std::string> names;
    if (X_CTD_UsesGivenNames(record))
        for (const auto& c : record.columns)
            names.emplace(c.name, c.internalName);  // the first column of a name, as the lookup finds it
    return names;
}

// Fills in the internal name of every primary-key and index key from the columns, but only when an
// adder has set keysChanged since the last run. A key naming no column keeps its column text.
// Clearing the flag makes later calls return at once until another column or key is added.
void X_CTD_ResolveKeyColumnNames(X_CTD_TABLE_DEFINITION* record)
{
    if (!record || !record->keysChanged)
        return;
    // one map of the columns' names, not a search of every column per key:
    // a record holds up to 65,535 columns and as many keys
    const auto names = X_CTD_ColumnInternalNames(*record);
    auto internal = [&](const std::string& column) {
        const auto found = names.find(column);
        return found == names.end() ? column : found->second;
    };
    for (auto& key : record->primaryKey)
        key.internalName = internal(key.column);
    for (auto& index : record->indexes)
        for (auto& key : index.keys)
            key.internalName = internal(key.column);
    record->keysChanged = 0;
}

// With useInternalNames 0 it gives the table and collection. Otherwise each is replaced by its
// internal counterpart only when that counterpart is non-empty; e.g. an empty internalName with
// table "ORDERS" still gives "ORDERS".
void X_CTD_ObjectNames(std::string& tableOut, std::string& collectionOut, const X_CTD_TABLE_DEFINITION& record,
                       int32_t useInternalNames)
{
    tableOut = record.table;
    collectionOut = record.collection;
    if (!useInternalNames)
        return;
    if (!record.internalName.empty())
        tableOut = record.internalName;
    if (!record.dataLibrary.empty())
        collectionOut = record.dataLibrary;
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

void X_CTD_AddMessage(X_CTD_TABLE_DEFINITION& record, char level, std::string_view text)
{
    // The text is cut at NUL and to X_CTD_MESSAGE_LEN. The level is stored as given, and only I, W
    // and F are counted by X_CTD_CountMessages.
    X_CTD_MESSAGE m;
    m.level = level;
    X_CTD_SetText(m.text, text, X_CTD_MESSAGE_LEN);
    record.messages.push_back(std::move(m));
}

// Reads the list through a cursor kept in the record: restart 'Y' starts again from the first
// message, and any other value continues. With fatalOnly 'Y', non-fatal messages are passed over
// and consumed. textOut stays empty once the list is exhausted.
void X_CTD_NextMessage(X_CTD_TABLE_DEFINITION& record, std::string& textOut, char restart, char fatalOnly)
{
    textOut.clear();
    if (restart == 'Y')
        record.messageCursor = 0;
    while (record.messageCursor < record.messages.size()) {
        const X_CTD_MESSAGE& m = record.messages[record.messageCursor++];
        if (fatalOnly == 'Y' && m.level != 'F')
            continue;
        textOut = m.text;
        return;
    }
}

// Returns the level of the most recent message, or 0 when there are none. Messages with levels
// other than I, W or F are counted nowhere.
char X_CTD_CountMessages(const X_CTD_TABLE_DEFINITION& record, uint16_t& information, uint16_t& warnings,
                         uint16_t& fatal)
{
    // Each count is 16-bit: it stops at its most rather than wrap, so that a
    // list of 65,536 warnings never says it holds none.
    size_t counts[3] = {};
    for (const auto& m : record.messages) {
        if (m.level == 'I')
            ++counts[0];
        else if (m.level == 'W')
            ++counts[1];
        else if (m.level == 'F')
            ++counts[2];
    }
    information = static_cast<uint16_t>(std::min<size_t>(counts[0], UINT16_MAX));
    warnings = static_cast<uint16_t>(std::min<size_t>(counts[1], UINT16_MAX));
    fatal = static_cast<uint16_t>(std::min<size_t>(counts[2], UINT16_MAX));
    return record.messages.empty() ? 0 : record.messages.back().level;
}

// Also rewinds the cursor, so the next read starts at the first message added afterwards.
void X_CTD_ClearMessages(X_CTD_TABLE_DEFINITION& record)
{
    record.messages.clear();
    record.messageCursor = 0;
}

// Looks up the format by number through the record's message function, or through the built-in
// table when none is set, and fills its placeholders in order.
void X_CTD_IssueMessage(X_CTD_TABLE_DEFINITION& record, char level, int number,
                        std::initializer_list<std::string_view> values)
{
    X_CTD_MESSAGE_FUNCTION fn = record.messageText ? record.messageText : X_CTD_GetMessageText;
    X_CTD_AddMessage(record, level, X_CTD_FormatMessage(fn(number), values));
}

static std::string messageTable(const X_CTD_TABLE_DEFINITION& r, int32_t internal)
{
    return internal ? r.internalName : r.table;
}

// An index past the last column gives an empty name, so the message is still issued.
static std::string messageColumn(const X_CTD_TABLE_DEFINITION& r, size_t column, int32_t internal)
{
    if (column >= r.columns.size())
        return {};
    return internal ? r.columns[column].internalName : r.columns[column].name;
}

// Values follow message 392's placeholder order: table, column, given type, new type.
void X_CTD_WarnTypeChanged(X_CTD_TABLE_DEFINITION& record, size_t column, std::string_view given, std::string_view now,
                           int32_t useInternalNames)
{
    X_CTD_IssueMessage(
        record, 'W', 392,
        {messageTable(record, useInternalNames), messageColumn(record, column, useInternalNames), given, now});
}

void X_CTD_WarnTypePrecision(X_CTD_TABLE_DEFINITION& record, size_t column, std::string_view given,
                             std::string_view now, int32_t useInternalNames)
{
    X_CTD_IssueMessage(
        record, 'W', 909,
        {messageTable(record, useInternalNames), messageColumn(record, column, useInternalNames), given, now});
}

// Length and decimals are read from the stored column and passed as decimal text; e.g. length 0
// with decimals 2 gives "0" and "2".
void X_CTD_FatalColumnSize(X_CTD_TABLE_DEFINITION& record, size_t column, std::string_view type,
                           int32_t useInternalNames)
{
    const X_CTD_COLUMN& c = record.columns[column];
    X_CTD_IssueMessage(record, 'F', 914,
                       {messageTable(record, useInternalNames), messageColumn(record, column, useInternalNames), type,
                        std::to_string(c.length), std::to_string(c.decimals)});
}

void X_CTD_InfoKeyAsIndex(X_CTD_TABLE_DEFINITION& record, std::string_view indexName, int32_t useInternalNames)
{
    X_CTD_IssueMessage(record, 'I', 394, {messageTable(record, useInternalNames), indexName});
}

// Warns with 393 whenever either limit is exceeded, but clamps only D and N columns, and returns 1
// only then. E.g. an N column with length 40 and decimals 5, against limits 31 and 10, becomes 31
// and 5 and returns 1.
int X_CTD_CheckPrecision(X_CTD_TABLE_DEFINITION& record, size_t column, uint32_t maxDigits, uint32_t maxDecimals,
                         int32_t useInternalNames)
{
    if (column >= record.columns.size())
        return 0;
    X_CTD_COLUMN& c = record.columns[column];
    if (c.length <= maxDigits && c.decimals <= maxDecimals)
        return 0;
    X_CTD_IssueMessage(record, 'W', 393,
                       {messageTable(record, useInternalNames), messageColumn(record, column, useInternalNames)});
    if (c.type != 'D' && c.type != 'N')
        return 0;
    c.length = std::min(c.length, maxDigits);
    c.decimals = std::min(c.decimals, maxDecimals);
    return 1;
}
