// Table-definition text: the sectioned keyword file that describes one table,
// read into a table-definition record and written back from one.
#include "tables/ctd/ctd.h"

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <set>

namespace {

// The longest line the writer makes is an append clause: two blanks, its
// keyword, a DBMS name of 32 characters, "=" and a text of 5,000. The reader
// takes that line whole with its CR LF (read in before the CR is dropped)
// and the terminator of the buffer, so that every line written reads back.
constexpr size_t kLongestLine = 2 + sizeof "CREATE_INDEX_APPEND_" - 1 + X_CTD_DBMS_NAME_LEN + 1 + X_CTD_TEXT_LEN;
// The three extra bytes hold the CR, the LF and the buffer's terminating null, so a line of
// exactly kLongestLine characters fits in one read.
constexpr size_t kLineBuffer = kLongestLine + 3;
// If a view text or connection length ever grew past the append line, the build fails here instead
// of letting those lines be cut short on read-back.
static_assert(kLongestLine > 2 + sizeof "COMMAND=" - 1 + X_CTD_TEXT_LEN, "the longest line is an append line");
static_assert(kLongestLine > 2 + sizeof "CONNECTION=" - 1 + X_CTD_CONNECTION_LEN, "the longest line is an append line");

// Tells which DEFINE_ block the current line belongs to; None holds until the first section
// keyword, and IndexKeys is entered only from an Index whose entry got a slot.
enum class Section { None, Table, Columns, PrimaryKey, View, Index, IndexKeys };

// Pairs a one-character column type code with the word written after TYPE=; writeLength makes the
// writer emit LEN= for that type even when the length is 0.
struct TypeName {
    char code;
    const char* name;
    bool writeLength;
    bool writeDecimals;
};

// Searched linearly in both directions; every code and every name appears once, so the first match
// is the only one.
constexpr TypeName kTypes[] = {
    {'A', "ALPHA", true, false},     {'W', "ALPHASBIN", true, false},      {'H', "CHAR", true, false},
    {'X', "FIXCHAR", true, false},   {'1', "VARCHAR", true, false},        {'3', "LONGVARCHAR", false, false},
    {'D', "DECIMAL", true, true},    {'N', "NUMERIC", true, true},         {'Q', "TINYINT", false, false},
    {'S', "SMALLINT", false, false}, {'I', "INTEGER", false, false},       {'R', "REAL", false, false},
    {'U', "DOUBLE", false, false},   {'G', "BIGINT", false, false},        {'B', "BINARY", true, false},
    {'2', "VARBINARY", true, false}, {'4', "LONGVARBINARY", false, false}, {'E', "DATE", false, false},
    {'T', "TIME", false, false},     {'Z', "DATETIME", true, true},        {'C', "UCHAR", true, false},
    {'V', "UVARCHAR", true, false},  {'L', "UCLOB", false, false},
};

// Returns a pointer into the static table, or nullptr for a code with no entry, which the writer
// turns into TYPE=UNKNOWN.
const TypeName* typeByCode(char code)
{
    for (const auto& t : kTypes)
        if (t.code == code)
            return &t;
    return nullptr;
}

// Compares whole strings exactly, so the caller must pass the value already uppercased.
const TypeName* typeByName(std::string_view upper)
{
    for (const auto& t : kTypes)
        if (upper == t.name)
            return &t;
    return nullptr;
}

}  // namespace

// Reports whether the code has a TYPE= word, using the same table the reader and writer use.
bool X_CTD_TypeNamed(char code)
{
    return typeByCode(code) != nullptr;
}

namespace {

// Parses the definition text one line at a time: line() is called for each line in file order,
// then finish() once at the end. It tracks the current section, whether the current column, view
// or index got a slot, and which keywords the current entry has already given.
class Reader {
public:
    Reader(X_CTD_TABLE_DEFINITION& r, const X_CTD_CAPABILITY_TABLE* caps, std::string_view dbms) : r_(r)
    {
        // The rule applies only when a capability table is given and it flags CREATE_RRNO_INDEXES
        // for this DBMS.
        rrnoRule_ = caps && X_CTD_YesFlag(caps, dbms, "CREATE_RRNO_INDEXES", 0) != 0;
        // The name is cut to X_CTD_DBMS_NAME_LEN, so the append keywords built from it match what
        // the writer can put out; for "ORA" they are "CREATE_TABLE_APPEND_ORA=" and
        // "CREATE_INDEX_APPEND_ORA=".
        std::string name(dbms.substr(0, X_CTD_DBMS_NAME_LEN));
        dbms_ = name;
        tableAppend_ = "CREATE_TABLE_APPEND_" + name + "=";
        indexAppend_ = "CREATE_INDEX_APPEND_" + name + "=";
    }

    void line(const std::string& text);
    // Used for each further piece of a line longer than the read buffer; it quotes at most
    // X_CTD_QUOTED_LINE_LEN characters of the piece.
    void rejectPiece(const std::string& text)
    {
        X_CTD_IssueMessage(r_, 'W', 388, {text.substr(0, X_CTD_QUOTED_LINE_LEN)});
    }
    // The last index has no following DEFINE_INDEX to trigger the rule, so it is applied here.
    void finish() { applyRrnoRule(); }

private:
    void applyRrnoRule();
    bool keyword(std::string_view kw) const
    {
        // A keyword ending in '=' is matched through X_CTD_KeywordDiffers against the uppercased
        // line, which still carries its value; a bare flag keyword such as NOT_NULL must be the
        // whole uppercased line.
        if (kw.back() == '=')
            return X_CTD_KeywordDiffers(upper_, kw) == 0;
        return upper_ == kw;
    }
    // Warning 387 covers a known keyword that is in the wrong section, has no open entry, or is
    // repeated for the same entry.
    void outOfContext() { X_CTD_IssueMessage(r_, 'W', 387, {line_.substr(0, X_CTD_QUOTED_LINE_LEN)}); }
    void unknown() { X_CTD_IssueMessage(r_, 'W', 388, {line_.substr(0, X_CTD_QUOTED_LINE_LEN)}); }
    // Clearing seen_ lets every keyword be given once more for the new entry.
    void enter(Section s)
    {
        section_ = s;
        seen_.clear();
    }
    // True when the keyword was not yet given for the entry being filled.
    bool firstTime(std::string_view kw)
    {
        // The first occurrence wins: a repeat raises the 387 warning and its value is ignored.
        if (seen_.insert(std::string(kw)).second)
            return true;
        outOfContext();
        return false;
    }
    bool tableKeyword(std::string_view kw);
    bool columnKeyword(std::string_view kw);

    // The record being filled, held by reference; the reader owns no part of it.
    X_CTD_TABLE_DEFINITION& r_;
    bool rrnoRule_ = false;
    // Set when a column named as the RRNO column is read, under the rule only.
    bool hasRrnoColumn_ = false;
    std::string dbms_;
    std::string tableAppend_, indexAppend_;
    Section section_ = Section::None;
    // Keywords already given since the last enter() or the last key COLUMN= line.
    std::set<std::string> seen_;
    // line_ is the trimmed text, upper_ its uppercase copy used for matching, value_ the text
    // after the first '=' in its original case.
    std::string line_, upper_, value_;
    // False after an entry was refused for lack of room, so that entry's lines warn instead of
    // landing on the previous entry.
    bool columnOpen_ = false, viewOpen_ = false, indexOpen_ = false;
};

void Reader::applyRrnoRule()
{
    // Runs only under the rule, for a table with an RRNO column that is not in another database,
    // and only while the last index's keys section is still current.
    if (!rrnoRule_ || !hasRrnoColumn_ || r_.otherDatabase || section_ != Section::IndexKeys || r_.indexes.empty())
        return;
    const X_CTD_INDEX& last = r_.indexes.back();
    if (last.unique || (last.keys.size() == 1 && last.name.size() == 21))
        return;
    // a definition written back from one read before already holds the
    // key: an index never names a column twice
    for (const X_CTD_INDEX_KEY& key : last.keys)
        if (X_CTD_IsRrnoColumn(key.column, r_.atSign))
            return;
    // Adds the key named by X_CTD_RrnoKeyName as the last key of the index, after the keys read
    // from the text.
    X_CTD_AddKeyToLastIndex(r_, X_CTD_RrnoKeyName(r_), 0);
}

bool Reader::tableKeyword(std::string_view kw)
{
    // Table-level keywords are valid only inside DEFINE_TABLE and only once each.
    if (section_ != Section::Table) {
        outOfContext();
        return false;
    }
    return firstTime(kw);
}

bool Reader::columnKeyword(std::string_view kw)
{
    // Column keywords need an open column: a NAME= that got room must come first.
    if (section_ != Section::Columns || !columnOpen_) {
        outOfContext();
        return false;
    }
    return firstTime(kw);
}

void Reader::line(const std::string& raw)
{
    line_ = X_CTD_TrimLine(raw);
    // Blank lines and lines starting with '*' are skipped before any matching.
    if (line_.empty() || line_[0] == '*')
        return;
    upper_ = line_;
    for (char& c : upper_)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Only the first '=' splits the line, so a value may itself hold '='. For example,
    // "COMMAND=SELECT * FROM T WHERE A=1" gives the value "SELECT * FROM T WHERE A=1".
    size_t eq = line_.find('=');
    value_ = eq == std::string::npos ? std::string() : line_.substr(eq + 1);

    // Section keywords.
    if (upper_ == "DEFINE_TABLE")
        return enter(Section::Table);
    if (upper_ == "DEFINE_COLUMNS")
        return enter(Section::Columns);
    if (upper_ == "DEFINE_PRIMARY_KEYS")
        return enter(Section::PrimaryKey);
    // Outside an open column this flag is dropped with no warning, unlike other column keywords.
    if (upper_ == "IGNORE_IF_NATIVE") {
        if (section_ == Section::Columns && columnOpen_)
            r_.columns.back().ignoreIfNative = 1;
        return;
    }
    if (upper_ == "DEFINE_VIEW") {
        enter(Section::View);
        // past the most views the lines of this one are refused, not given to the last
        viewOpen_ = X_CTD_HasRoom(r_, r_.views.size(), "", line_);
        if (viewOpen_)
            r_.views.emplace_back();
        return;
    }
    if (upper_ == "DEFINE_INDEX") {
        // The previous index is finished first, while its keys section is still the current one.
        applyRrnoRule();
        enter(Section::Index);
        indexOpen_ = X_CTD_HasRoom(r_, r_.indexes.size(), "", line_);
        if (indexOpen_)
            r_.indexes.emplace_back();
        return;
    }
    if (upper_ == "DEFINE_INDEX_KEYS") {
        // A keys section is accepted only after a DEFINE_INDEX that got a slot.
        if (section_ != Section::Index || !indexOpen_)
            return outOfContext();
        return enter(Section::IndexKeys);
    }

    // X_CTD_SetValue stores value_ into the field, bounded by the given width.
    auto cut = [&](std::string& field, size_t width) { X_CTD_SetValue(field, value_, width); };
    // An empty value gives '\0', which the writer's chr writes as nothing, so a '\0' in ENCRYPTED
    // or KSH comes back unchanged.
    auto first = [&]() { return value_.empty() ? '\0' : value_[0]; };
    // A flag character written as a blank comes back as an empty value.
    auto flag = [&]() { return value_.empty() ? ' ' : value_[0]; };

    // INTERNAL= names a different thing in each section: the table, the open column, the last
    // index key, the last primary key column or the open view.
    if (keyword("INTERNAL=")) {
        switch (section_) {
        case Section::Table:
            if (firstTime("INTERNAL="))
                cut(r_.internalName, X_CTD_NAME_LEN);
            return;
        case Section::Columns:
            // an empty internal name leaves the column's name as its internal one
            if (columnKeyword("INTERNAL=") && !value_.empty())
                cut(r_.columns.back().internalName, X_CTD_NAME_LEN);
            return;
        case Section::IndexKeys:
            // It needs a key already opened by a COLUMN= line in this index.
            if (!indexOpen_ || r_.indexes.back().keys.empty())
                return outOfContext();
            if (firstTime("INTERNAL="))
                cut(r_.indexes.back().keys.back().internalName, X_CTD_NAME_LEN);
            return;
        case Section::PrimaryKey:
            if (r_.primaryKey.empty())
                return outOfContext();
            if (firstTime("INTERNAL="))
                cut(r_.primaryKey.back().internalName, X_CTD_NAME_LEN);
            return;
        case Section::View:
            if (!viewOpen_)
                return outOfContext();
            if (firstTime("INTERNAL="))
                cut(r_.views.back().internalName, X_CTD_NAME_LEN);
            return;
        default: return outOfContext();
        }
    }
    if (keyword("TABLE=")) {
        if (tableKeyword("TABLE="))
            cut(r_.table, X_CTD_NAME_LEN);
        return;
    }
    if (keyword("DTALIB=")) {
        if (tableKeyword("DTALIB="))
            cut(r_.dataLibrary, X_CTD_NAME_LEN);
        return;
    }
    if (keyword("COLLECTION=")) {
        // COLLECTION= sets both the collection and the library. The writer puts DTALIB= after it,
        // so on read-back the DTALIB= line decides the library.
        if (tableKeyword("COLLECTION=")) {
            cut(r_.collection, X_CTD_NAME_LEN);
            cut(r_.dataLibrary, X_CTD_NAME_LEN);
        }
        return;
    }
    if (keyword("DESC=")) {
        // Inside DEFINE_TABLE, DESC= is the table's description; anywhere else it must belong to
        // an open column.
        if (section_ == Section::Table) {
            if (firstTime("DESC="))
                cut(r_.description, X_CTD_DESC_LEN);
        } else if (columnKeyword("DESC=")) {
            cut(r_.columns.back().description, X_CTD_DESC_LEN);
        }
        return;
    }
    if (keyword("CMTCTL=")) {
        if (tableKeyword("CMTCTL="))
            r_.commitmentControl = flag();
        return;
    }
    // A bare flag keyword can only turn its field on; when it is absent, the value from record
    // creation stays.
    if (keyword("CHAR_TO_BINARY")) {
        if (tableKeyword("CHAR_TO_BINARY"))
            r_.charToBinary = 1;
        return;
    }
    if (keyword("ALTER")) {
        // ALTER marks a table in another database. The writer then emits the DSN-to-ENCRYPTED
        // group, and the RRNO rule is skipped for it.
        if (tableKeyword("ALTER"))
            r_.otherDatabase = 1;
        return;
    }
    if (keyword("DSN=")) {
        if (tableKeyword("DSN="))
            cut(r_.dsn, X_CTD_NAME_LEN);
        return;
    }
    if (keyword("QUALIFIER=")) {
        if (tableKeyword("QUALIFIER="))
            cut(r_.qualifier, X_CTD_NAME_LEN);
        return;
    }
    if (keyword("DBTYPE=")) {
        if (tableKeyword("DBTYPE="))
            cut(r_.dbType, X_CTD_NAME_LEN);
        return;
    }
    if (keyword("CONNECTION=")) {
        if (tableKeyword("CONNECTION="))
            cut(r_.connection, X_CTD_CONNECTION_LEN);
        return;
    }
    if (keyword("ENCRYPTED=")) {
        if (tableKeyword("ENCRYPTED="))
            r_.encrypted = first();
        return;
    }
    if (keyword("SPARE=")) {
        if (tableKeyword("SPARE="))
            cut(r_.spare, X_CTD_SPARE_LEN);
        return;
    }
    if (keyword("NAME=")) {
        switch (section_) {
        case Section::Columns: {
            // An empty column name is refused with 388, and no column is opened.
            if (value_.empty())
                return unknown();
            // When there is no room, the column's following lines warn 387 instead of changing the
            // previous column.
            if (!X_CTD_HasRoom(r_, r_.columns.size(), "NAME=", value_)) {
                columnOpen_ = false;
                return;
            }
            enter(Section::Columns);
            seen_.insert("NAME=");
            X_CTD_COLUMN c;
            cut(c.name, X_CTD_NAME_LEN);
            // The internal name starts out equal to the name; a non-empty INTERNAL= replaces it.
            cut(c.internalName, X_CTD_NAME_LEN);
            // The test uses r_.atSign, so ATSIGN= must come before the columns, as it does in the
            // writer's table section.
            if (rrnoRule_ && X_CTD_IsRrnoColumn(c.name, r_.atSign))
                hasRrnoColumn_ = true;
            r_.columns.push_back(std::move(c));
            columnOpen_ = true;
            return;
        }
        case Section::PrimaryKey:
            // The primary key name holds once per section, and each later COLUMN= is added under
            // it.
            if (firstTime("NAME="))
                cut(r_.primaryKeyName, X_CTD_NAME_LEN);
            return;
        case Section::View:
            if (!viewOpen_)
                return outOfContext();
            if (firstTime("NAME="))
                cut(r_.views.back().name, X_CTD_NAME_LEN);
            return;
        case Section::Index:
            if (!indexOpen_)
                return outOfContext();
            // An index with an empty name is refused with 388.
            if (value_.empty())
                return unknown();
            if (firstTime("NAME="))
                cut(r_.indexes.back().name, X_CTD_NAME_LEN);
            return;
        default: return outOfContext();
        }
    }
    if (keyword("TYPE=")) {
        if (!columnKeyword("TYPE="))
            return;
        // The type is looked up in the uppercased copy, so "TYPE=Varchar" is found as VARCHAR and
        // stored as code '1'.
        std::string upperValue = upper_.substr(upper_.find('=') + 1);
        const TypeName* t = typeByName(upperValue);
        if (!t) {
            // Forgetting the refused TYPE= lets a later valid TYPE= for the same column be taken.
            seen_.erase("TYPE=");
            return unknown();
        }
        r_.columns.back().type = t->code;
        return;
    }
    // A number of the C atol rules, refused (388) when it is empty or lies
    // outside what its field holds: the text form holds a length and
    // decimals of 0 to 2,147,483,647 and an allocation of 0 to 65,535, and
    // a value past them would come back as another number.
    auto number = [&](std::string_view kw, long long most, auto apply) {
        if (!columnKeyword(kw))
            return;
        // strtoll stops at the first non-digit, so "LEN=12ab" gives 12. An empty value would also
        // give 0, so it is refused separately. A refused value is dropped from seen_ so it may be
        // given again; for example, ALLOC=70000 exceeds 65,535 and leaves alloc unchanged.
        const long long v = std::strtoll(value_.c_str(), nullptr, 10);
        if (value_.empty() || v < 0 || v > most) {
            seen_.erase(std::string(kw));
            return unknown();
        }
        apply(v);
    };
    if (keyword("LEN="))
        return number("LEN=", INT32_MAX, [&](long long v) { r_.columns.back().length = static_cast<uint32_t>(v); });
    if (keyword("NOT_NULL")) {
        if (columnKeyword("NOT_NULL"))
            r_.columns.back().notNull = 1;
        return;
    }
    if (keyword("AUTO")) {
        if (columnKeyword("AUTO"))
            r_.columns.back().autoFlag = 1;
        return;
    }
    if (keyword("COLUMN=")) {
        // An empty key column is refused with 388 in the key sections; in any other section
        // COLUMN= is out of context.
        if (value_.empty() && (section_ == Section::PrimaryKey || section_ == Section::IndexKeys))
            return unknown();
        if (section_ == Section::PrimaryKey) {
            std::string keyName = r_.primaryKeyName;
            // The internal name is set only when the add reports success, since otherwise back()
            // would be an earlier key.
            if (X_CTD_AddPrimaryKeyColumn(r_, keyName, value_))
                r_.primaryKey.back().internalName = r_.primaryKey.back().column;
        } else if (section_ == Section::IndexKeys && indexOpen_) {
            if (X_CTD_AddKeyToLastIndex(r_, value_, 0))
                r_.indexes.back().keys.back().internalName = r_.indexes.back().keys.back().column;
        } else {
            return outOfContext();
        }
        // Each key starts fresh, so every key may give its own INTERNAL= and DESCENDING once.
        seen_.clear();
        return;
    }
    if (keyword("DEC="))
        return number("DEC=", INT32_MAX, [&](long long v) { r_.columns.back().decimals = static_cast<uint32_t>(v); });
    if (keyword("UNIQUE")) {
        // UNIQUE belongs to the index header, before DEFINE_INDEX_KEYS, which is where the writer
        // puts it.
        if (section_ != Section::Index || !indexOpen_)
            return outOfContext();
        if (firstTime("UNIQUE"))
            r_.indexes.back().unique = 1;
        return;
    }
    if (keyword("DESCENDING")) {
        // DESCENDING applies to the most recent key read by COLUMN=.
        if (section_ != Section::IndexKeys || !indexOpen_ || r_.indexes.back().keys.empty())
            return outOfContext();
        if (firstTime("DESCENDING"))
            r_.indexes.back().keys.back().descending = 1;
        return;
    }
    if (keyword("COMMAND=")) {
        if (section_ != Section::View || !viewOpen_)
            return outOfContext();
        if (firstTime("COMMAND="))
            cut(r_.views.back().text, X_CTD_TEXT_LEN);
        return;
    }
    if (keyword("INTCMD=")) {
        if (section_ != Section::View || !viewOpen_)
            return outOfContext();
        if (firstTime("INTCMD="))
            cut(r_.views.back().internalText, X_CTD_TEXT_LEN);
        return;
    }
    if (keyword("ALLOC="))
        return number("ALLOC=", UINT16_MAX, [&](long long v) { r_.columns.back().alloc = static_cast<uint16_t>(v); });
    // Only append lines for this DBMS match; lines naming another DBMS match neither append
    // keyword and end at the final 388 warning.
    if (keyword(tableAppend_)) {
        if (section_ != Section::Table)
            return outOfContext();
        X_CTD_AddAppendClause(r_, dbms_, value_);  // a clause refused says so itself
        return;
    }
    if (keyword(indexAppend_)) {
        // Index append lines are taken before and after the index's keys, so
        // that a text written by this module reads back whole.
        if ((section_ != Section::Index && section_ != Section::IndexKeys) || !indexOpen_)
            return outOfContext();
        // The clause is attached by index name, the name given by the index's NAME= line.
        std::string indexName = r_.indexes.back().name;
        X_CTD_AddIndexAppendClause(r_, indexName, dbms_, value_);  // a clause refused says so itself
        return;
    }
    if (keyword("KSH=")) {
        // Stores only the first character of the value; an empty value gives '\0'.
        if (columnKeyword("KSH="))
            r_.columns.back().ksh = first();
        return;
    }
    if (keyword("NAMEFLAG=")) {
        if (tableKeyword("NAMEFLAG="))
            r_.nameFlag = flag();
        return;
    }
    if (keyword("ATSIGN=")) {
        if (tableKeyword("ATSIGN="))
            r_.atSign = flag();
        return;
    }
    // Any line left unmatched, including an append for another DBMS, is reported with 388.
    unknown();
}

}  // namespace

// Rebuilds the record from scratch and fills it from the file. On an open failure it reports 336
// and on a read error 242; in either case finish() is not run and the record keeps only what was
// parsed. Views and indexes are dropped afterwards unless the keep flags are non-zero.
void X_CTD_ReadDefinition(const char* path, X_CTD_TABLE_DEFINITION_PTR& record, X_CTD_MESSAGE_FUNCTION messageText,
                          int keepViews, int keepIndexes, const X_CTD_CAPABILITY_TABLE* table,
                          std::string_view dbmsName)
{
    X_CTD_FreeTableDefinition(record);
    X_CTD_CreateTableDefinition(record, "", "", "", "", 0, 0, "", "", "", "", nullptr, "", messageText, "", 'Y', ' ',
                                '@');
    // Creation can leave the pointer empty, and then there is nothing to fill or report into.
    if (!record)
        return;
    X_CTD_TABLE_DEFINITION& r = *record;
    const std::string shownPath = path ? path : "";
    X_CTD_LINE_READER reader;
    X_CTD_OpenLineReader(reader, path, 1, O_RDONLY, 0);
    if (reader.fd < 0) {
        X_CTD_IssueMessage(r, 'F', 336, {shownPath, "read"});
        return;
    }
    Reader parser(r, table, dbmsName);
    std::string raw;
    long got;
    bool continuation = false;
    // Each read takes at most kLineBuffer bytes. The loop ends on 0 at end of file or on a
    // negative result, which is handled as a read error below.
    while ((got = X_CTD_ReadLine(raw, kLineBuffer, reader)) > 0) {
        // The rest of an over-long line is refused rather than read as
        // keywords of its own.
        if (continuation)
            parser.rejectPiece(raw);
        else
            parser.line(raw);
        // A line cut at the buffer size makes every following piece of it go to rejectPiece, until
        // a piece ends the line.
        continuation = reader.lastWasCut;
    }
    X_CTD_CloseLineReader(reader);
    if (got < 0) {
        X_CTD_IssueMessage(r, 'F', 242, {shownPath});
        return;
    }
    // The RRNO rule runs before the keep flags clear anything, so its warnings and checks still
    // apply.
    parser.finish();
    if (!keepViews)
        r.views.clear();
    if (!keepIndexes)
        r.indexes.clear();
}

// Writes the record in the order the reader accepts: table keywords, columns, primary key, views,
// then indexes, one CR LF line each with 0, 2 or 4 blanks of indent. Key column names are resolved
// first. Any write or close failure is reported as 234 after the whole file is written.
void X_CTD_WriteDefinition(const char* path, X_CTD_TABLE_DEFINITION& r)
{
    X_CTD_ResolveKeyColumnNames(&r);
    const std::string shownPath = path ? path : "";
    std::FILE* f = path ? std::fopen(path, "wb") : nullptr;
    if (!f) {
        X_CTD_IssueMessage(r, 'F', 336, {shownPath, "write"});
        return;
    }
    // The indent is decoration only; the reader trims it off.
    auto put = [&](int indent, std::string_view text) {
        std::string line(static_cast<size_t>(indent), ' ');
        line.append(text);
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), f);
    };
    // A '\0' character is written as an empty value, which the reader's first() turns back into
    // '\0'.
    auto chr = [](char c) { return c ? std::string(1, c) : std::string(); };
    put(0, "DEFINE_TABLE");
    put(2, "INTERNAL=" + r.internalName);
    put(2, "TABLE=" + r.table);
    put(2, "COLLECTION=" + r.collection);
    put(2, "DTALIB=" + r.dataLibrary);
    put(2, "DESC=" + r.description);
    put(2, "CMTCTL=" + chr(r.commitmentControl));
    put(2, "NAMEFLAG=" + chr(r.nameFlag));
    put(2, "ATSIGN=" + chr(r.atSign));
    // Table appends must stay inside DEFINE_TABLE, because the reader refuses them in any other
    // section.
    for (const auto& clause : r.appends)
        put(2, "CREATE_TABLE_APPEND_" + clause.dbmsType + "=" + clause.text);
    // The other-database keywords are written only after ALTER, since the reader stores them
    // whatever the flag.
    if (r.otherDatabase) {
        put(2, "ALTER");
        put(2, "DSN=" + r.dsn);
        put(2, "QUALIFIER=" + r.qualifier);
        put(2, "DBTYPE=" + r.dbType);
        put(2, "CONNECTION=" + r.connection);
        put(2, "SPARE=" + r.spare);
        put(2, "ENCRYPTED=" + chr(r.encrypted));
    }
    // DEFINE_COLUMNS is left out when there are no columns.
    if (!r.columns.empty())
        put(0, "DEFINE_COLUMNS");
    for (auto& c : r.columns) {
        // NAME= comes first for each column because on read it opens the column that the following
        // lines fill.
        put(2, "NAME=" + c.name);
        put(2, "INTERNAL=" + c.internalName);
        put(4, "DESC=" + c.description);
        const TypeName* t = typeByCode(c.type);
        // A code missing from the type table, such as 'F', is written as TYPE=UNKNOWN.
        put(4, std::string("TYPE=") + (t ? t->name : "UNKNOWN"));
        // A length or decimals of another type are written too when they
        // are not 0: read back as 0 they would change its statement (the
        // default length of a LONGVARBINARY, its precision check).
        if ((t && t->writeLength) || c.type == 'F' || c.length != 0)
            put(4, "LEN=" + std::to_string(static_cast<long>(c.length)));
        // This changes the record itself. For example, length 26 gives 6 decimals, and lengths 19
        // and 20 give 0.
        if (c.type == 'Z') {
            // Fractional-second digits: none for the 19-character form, and
            // never fewer than none for a shorter length.
            c.decimals = c.length > 20 ? c.length - 20 : 0;
        }
        // DEC= is always written for DECIMAL, NUMERIC and DATETIME, and for any other type only
        // when it is non-zero.
        if (c.type == 'D' || c.type == 'N' || c.type == 'Z' || c.decimals != 0)
            put(4, "DEC=" + std::to_string(c.decimals));
        if (c.notNull)
            put(4, "NOT_NULL");
        if (c.autoFlag)
            put(4, "AUTO");
        // IGNORE_IF_NATIVE is left out for a table in another database.
        if (c.ignoreIfNative && !r.otherDatabase)
            put(4, "IGNORE_IF_NATIVE");
        // A blank KSH is the value a column already has when no line sets it, so it is not
        // written.
        if (c.ksh != ' ')
            put(4, "KSH=" + chr(c.ksh));
        if (c.alloc)
            put(4, "ALLOC=" + std::to_string(c.alloc));
    }
    if (!r.primaryKey.empty()) {
        put(0, "DEFINE_PRIMARY_KEYS");
        // NAME= comes before the keys, because the reader adds each key under the name current
        // when its COLUMN= line is read.
        put(2, "NAME=" + r.primaryKeyName);
        for (const auto& key : r.primaryKey) {
            put(4, "COLUMN=" + key.column);
            put(4, "INTERNAL=" + key.internalName);
        }
    }
    for (const auto& v : r.views) {
        put(0, "DEFINE_VIEW");
        put(2, "NAME=" + v.name);
        put(2, "INTERNAL=" + v.internalName);
        put(2, "COMMAND=" + v.text);
        put(2, "INTCMD=" + v.internalText);
    }
    for (const auto& index : r.indexes) {
        put(0, "DEFINE_INDEX");
        put(2, "NAME=" + index.name);
        // UNIQUE is written before DEFINE_INDEX_KEYS, the only place the reader accepts it.
        if (index.unique)
            put(2, "UNIQUE");
        if (!index.keys.empty())
            put(2, "DEFINE_INDEX_KEYS");
        for (const auto& key : index.keys) {
            put(4, "COLUMN=" + key.column);
            put(4, "INTERNAL=" + key.internalName);
            if (key.descending)
                put(4, "DESCENDING");
        }
        // Index appends come after the keys; the reader takes them in both the index and the keys
        // section.
        for (const auto& clause : index.appends)
            put(2, "CREATE_INDEX_APPEND_" + clause.dbmsType + "=" + clause.text);
    }
    // The stream's error flag is read before fclose, which can itself fail while flushing buffered
    // data.
    bool failed = std::ferror(f) != 0;
    if (std::fclose(f) != 0)
        failed = true;
    if (failed)
        X_CTD_IssueMessage(r, 'F', 234, {shownPath});
}
