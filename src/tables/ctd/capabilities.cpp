// DBMS capability table: the database environment file, capability lookup
// with defaults, the DBMS description and the column-type settings.
#include "tables/ctd/ctd.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/dqoz/dqoz.h"

// ---------------------------------------------------------------------------
// Line reader
// ---------------------------------------------------------------------------

X_CTD_LINE_READER::~X_CTD_LINE_READER()
{
    // Closing is repeatable: X_CTD_CloseLineReader leaves fd at -1, so a reader already closed by
    // hand is not closed a second time here.
    X_CTD_CloseLineReader(*this);
}

// Any descriptor the reader already holds is closed first, so reopening a reader does not leak it.
// A null path leaves fd at -1, which X_CTD_ReadLine reports as -1 on every call.
void X_CTD_OpenLineReader(X_CTD_LINE_READER& reader, const char* path, int chunkKb, int flags, int mode)
{
    X_CTD_CloseLineReader(reader);
    // Chunk size in bytes: chunkKb 4 gives 4096, while chunkKb 0 or below gives 1024, the same as
    // chunkKb 1.
    reader.chunkSize = chunkKb < 1 ? 1024 : static_cast<size_t>(chunkKb) * 1024;
    // Setting position and inChunk to zero makes the first X_CTD_ReadLine refill the chunk before
    // taking any character.
    reader.inChunk = reader.position = 0;
    reader.lastWasCut = false;
    // a file read is opened only where a regular file has the name, never
    // waiting on a FIFO or a device
    if (!path)
        reader.fd = -1;
    else if ((flags & O_ACCMODE) == O_RDONLY)
        reader.fd = dqoz::OpenForReading(path);
    else
        reader.fd = ::open(path, flags, mode);
}

// Returns the length of the text placed in buffer: a line with its '\n' (CR LF shortened to LF), a
// last line without '\n', 0 at the end of the file, or -1 on a read error, a closed reader or
// bufferSize below 2. A line is cut at bufferSize - 1 characters, with lastWasCut set; the rest of
// it comes back on the next call.
long X_CTD_ReadLine(std::string& buffer, size_t bufferSize, X_CTD_LINE_READER& reader)
{
    buffer.clear();
    reader.lastWasCut = false;
    if (reader.fd < 0 || bufferSize < 2)
        return -1;
    // The chunk is allocated here rather than at open, because X_CTD_CloseLineReader releases it
    // and a reader may be reopened with another size.
    if (reader.chunk.size() != reader.chunkSize)
        reader.chunk.assign(reader.chunkSize, 0);
    for (;;) {
        // The chunk is used up, so the next read from the descriptor replaces it whole.
        if (reader.position >= reader.inChunk) {
            ssize_t got = ::read(reader.fd, reader.chunk.data(), reader.chunkSize);
            // A read interrupted by a signal is retried rather than reported.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                // a failed read is a failure, never the end of the file
                buffer.clear();
                return -1;
            }
            // At the end of the file, a partial last line is returned as it is; with nothing
            // collected this is 0, which ends callers that loop while the result is above 0.
            if (got == 0)
                return static_cast<long>(buffer.size());
            reader.inChunk = static_cast<size_t>(got);
            reader.position = 0;
        }
        char c = reader.chunk[reader.position++];
        if (c == '\n') {
            // Example: the bytes "AB\r\n" give "AB\n" and a result of 3, the same as the bytes
            // "AB\n".
            if (!buffer.empty() && buffer.back() == '\r')
                buffer.pop_back();
            buffer.push_back('\n');
            return static_cast<long>(buffer.size());
        }
        buffer.push_back(c);
        // Example with bufferSize 5: "ABCDE\n" returns "ABCD" with lastWasCut set, and the next
        // call returns "E\n".
        if (buffer.size() >= bufferSize - 1) {
            // A CR at the cut may still belong to a CR LF ending: the next
            // character decides, so that a line of the most characters reads
            // alike with either ending. When it is no LF, it is left for the
            // next line and the line is cut before it.
            if (buffer.size() == bufferSize - 1 && c == '\r')
                continue;
            if (buffer.size() == bufferSize) {
                buffer.pop_back();
                // The extra character was read from the current chunk, so position is at least 1
                // and stepping back lets the next call start with it.
                --reader.position;
            }
            reader.lastWasCut = true;
            return static_cast<long>(buffer.size());
        }
    }
}

// Frees the chunk memory and closes the descriptor, always returning 0. A second call finds fd at
// -1 and does nothing more.
int X_CTD_CloseLineReader(X_CTD_LINE_READER& reader)
{
    reader.chunk.clear();
    reader.chunk.shrink_to_fit();
    if (reader.fd >= 0)
        ::close(reader.fd);
    reader.fd = -1;
    return 0;
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

namespace {

// Does nothing when the caller passed no warning list. Otherwise the message text for the number
// gets the line, shortened to X_CTD_QUOTED_LINE_LEN characters, as its one argument.
void warn(std::vector<std::string>* warnings, int number, std::string_view line)
{
    if (!warnings)
        return;
    std::string shown(line.substr(0, X_CTD_QUOTED_LINE_LEN));
    warnings->push_back(X_CTD_FormatMessage(X_CTD_GetMessageText(number), {shown}));
}

// Only the first section whose name equals dbms is searched. A later section of the same name is
// never reached, even when the first one lacks the key. Keys are compared exactly.
const X_CTD_CAPABILITY* findCapability(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms, std::string_view key)
{
    if (!table)
        return nullptr;
    for (const auto& entry : table->entries) {
        if (entry.name != dbms)
            continue;
        for (const auto& cap : entry.capabilities)
            if (cap.key == key)
                return &cap;
        return nullptr;
    }
    return nullptr;
}

}  // namespace

// Loads only once: a table that is already set is kept, and 0 is returned without reading, so
// X_CTD_FreeCapabilities must come first to reload. Returns 0 on success, -1 when the file cannot
// be opened (table stays null) and -3 on a read error (table reset). Bad lines only add warnings.
int16_t X_CTD_Load_Capabilities(const char* path, X_CTD_CAPABILITY_TABLE_PTR& table, std::string& errorText,
                                std::vector<std::string>* warnings)
{
    errorText.clear();
    if (table)
        return 0;
    X_CTD_LINE_READER reader;
    // O_RDONLY routes the open through dqoz::OpenForReading, and chunkKb 1 reads the file 1024
    // bytes at a time.
    X_CTD_OpenLineReader(reader, path, 1, O_RDONLY, 0);
    if (reader.fd < 0) {
        errorText = X_CTD_FormatMessage("UNABLE TO FIND OR OPEN DATABASE ENVIRONMENT FILE %s.", {path ? path : ""});
        return -1;
    }
    // The table is created only after the open has succeeded, so a -1 result never leaves an empty
    // table behind.
    table = std::make_unique<X_CTD_CAPABILITY_TABLE>();
    X_CTD_DBMS_ENTRY* current = nullptr;
    std::string raw;
    long got;
    bool skippingRest = false;  // inside the remainder of an over-long line
    // A bufferSize of X_CTD_ENV_LINE_LEN + 2 lets a line of X_CTD_ENV_LINE_LEN characters plus its
    // '\n' fit uncut. The loop stops at end of file (0) or at a read error (-1), and the value of
    // got afterwards tells the two apart.
    while ((got = X_CTD_ReadLine(raw, X_CTD_ENV_LINE_LEN + 2, reader)) > 0) {
        bool cut = reader.lastWasCut;
        // The pieces of an over-long line are dropped one by one, up to and including the first
        // piece that is not cut, which is its tail.
        if (skippingRest) {
            skippingRest = cut;
            continue;
        }
        if (cut) {
            // A line longer than the format allows is refused whole rather
            // than read as several lines.
            warn(warnings, 388, X_CTD_TrimLine(raw));
            skippingRest = true;
            continue;
        }
        std::string line = X_CTD_TrimLine(raw);
        // Blank lines and lines starting with '*' are comments.
        if (line.empty() || line[0] == '*')
            continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            warn(warnings, 388, line);
            continue;
        }
        // Only the key is upper-cased; the value keeps its case, so "database_type=Foo" opens a
        // section named "Foo".
        for (size_t i = 0; i < eq; ++i)
            line[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
        if (X_CTD_KeywordDiffers(line, "DATABASE_TYPE=") == 0) {
            std::string name;
            X_CTD_SetText(name, std::string_view(line).substr(eq + 1), X_CTD_DBMS_NAME_LEN);
            // A section with an empty name is still opened after the warning, so the keys that
            // follow attach to it rather than to the previous section.
            if (name.empty())
                warn(warnings, 388, line);
            for (const auto& entry : table->entries)
                if (entry.name == name)
                    warn(warnings, 387, line);  // a second section of one name is never looked up
            // Each new section becomes current, and later keys go to it. current is taken again
            // after every push_back, so a reallocation of entries never leaves it pointing at
            // moved storage.
            table->entries.push_back(X_CTD_DBMS_ENTRY{name, {}});
            current = &table->entries.back();
            continue;
        }
        std::string_view value = std::string_view(line).substr(eq + 1);
        // A key before any DATABASE_TYPE line warns with 387, and a key with nothing after '='
        // warns with 388; neither is stored.
        if (!current || value.empty()) {
            warn(warnings, current ? 388 : 387, line);
            continue;
        }
        X_CTD_CAPABILITY cap;
        X_CTD_SetText(cap.key, std::string_view(line).substr(0, eq), X_CTD_CAP_KEY_LEN);
        X_CTD_SetText(cap.value, value, X_CTD_CAP_VALUE_LEN);
        // The number is read by the atol rules into 32 bits: one past them
        // would come back as another number (4294967297 as 1), so its line
        // is refused and the key keeps its default.
        errno = 0;
        // Text that is not a number gives 0 without ERANGE, so "YES" stores number 0 and yes 1,
        // while "25" stores number 25 and yes 0.
        const long long number = std::strtoll(cap.value.c_str(), nullptr, 10);
        if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX) {
            warn(warnings, 388, line);
            continue;
        }
        cap.number = static_cast<int32_t>(number);
        // yes is set only by an upper-case 'Y' at the start; "yes" or "1" leave it at 0.
        cap.yes = cap.value[0] == 'Y' ? 1 : 0;
        for (const auto& other : current->capabilities)
            if (other.key == cap.key) {
                warn(warnings, 387, line);  // the first value stays in force
                break;
            }
        // A duplicate key is still stored after its warning, but findCapability stops at the
        // earlier one.
        current->capabilities.push_back(std::move(cap));
    }
    int16_t result = 0;
    if (got < 0) {
        errorText =
            X_CTD_FormatMessage("FATAL ERROR DETECTED WHILE READING FROM DATABASE ENVIRONMENT FILE %s.", {path});
        result = -3;
        table.reset();  // what was read before the failure is not the file
    }
    // Closed explicitly on both paths; the reader's destructor would otherwise close it when the
    // function returns.
    X_CTD_CloseLineReader(reader);
    return result;
}

void X_CTD_FreeCapabilities(X_CTD_CAPABILITY_TABLE_PTR& table)
{
    // After this, the next X_CTD_Load_Capabilities reads the file again.
    table.reset();
}

// Returns 1 and fills the outputs that are not null when the key is found in the first section
// named dbms; otherwise it returns 0 and leaves every output untouched. The helpers below rely on
// that to keep the defaults they preset.
int32_t X_CTD_sGetCapability(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms, std::string_view key,
                             std::string* valueOut, int32_t* numberOut, int32_t* yesOut)
{
    const X_CTD_CAPABILITY* cap = findCapability(table, dbms, key);
    if (!cap)
        return 0;
    if (valueOut)
        *valueOut = cap->value;
    if (numberOut)
        *numberOut = cap->number;
    if (yesOut)
        *yesOut = cap->yes;
    return 1;
}

// On a miss, the outputs are reset: an empty value, number 0, and yesDefault for the yes flag. The
// return value still tells whether the key was present.
static int32_t getWithDefault(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms, std::string_view key,
                              std::string* valueOut, int32_t* numberOut, int32_t* yesOut, int32_t yesDefault)
{
    if (X_CTD_sGetCapability(table, dbms, key, valueOut, numberOut, yesOut))
        return 1;
    if (valueOut)
        valueOut->clear();
    if (numberOut)
        *numberOut = 0;
    if (yesOut)
        *yesOut = yesDefault;
    return 0;
}

int32_t X_CTD_GetCapabilityDefaultNo(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms, std::string_view key,
                                     std::string* valueOut, int32_t* numberOut, int32_t* yesOut)
{
    return getWithDefault(table, dbms, key, valueOut, numberOut, yesOut, 0);
}

int32_t X_CTD_GetCapabilityDefaultYes(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms, std::string_view key,
                                      std::string* valueOut, int32_t* numberOut, int32_t* yesOut)
{
    return getWithDefault(table, dbms, key, valueOut, numberOut, yesOut, 1);
}

// Example: with missing 1 and no such key, 1 comes back; a key of "N" gives 0 whatever missing is.
int32_t X_CTD_YesFlag(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms, std::string_view key, int32_t missing)
{
    int32_t yes = missing;
    X_CTD_sGetCapability(table, dbms, key, nullptr, nullptr, &yes);
    return yes;
}

namespace {

// Number and value text of a key, or `missing` when the DBMS has no such key.
int32_t numberOr(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms, std::string_view key, int32_t missing)
{
    // number keeps missing unless the key exists, in which case the stored number replaces it.
    int32_t number = missing;
    X_CTD_sGetCapability(table, dbms, key, nullptr, &number, nullptr);
    return number;
}

// missing is a copy that is overwritten only on a hit, so it doubles as the result.
std::string textOr(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms, std::string_view key,
                   std::string missing)
{
    X_CTD_sGetCapability(table, dbms, key, &missing, nullptr, nullptr);
    return missing;
}

}  // namespace

// On entry, count is the capacity of out; on return, it is the number of entries written. Every
// section is listed in file order, including ones that repeat a name.
void X_CTD_ListDBMS(const X_CTD_CAPABILITY_TABLE* table, uint16_t& count, const X_CTD_DBMS_ENTRY** out)
{
    uint16_t capacity = count;
    count = 0;
    if (!table)
        return;
    for (const auto& entry : table->entries) {
        if (count >= capacity)
            break;
        out[count++] = &entry;
    }
}

// An entry matches when the given value starts with its stored value: a stored "ORA" matches
// "ORACLE". Capacity is checked before each capability, so the search stops once out is full. A
// section holding the key twice can be listed twice.
void X_CTD_FindDBMSWithCapability(const X_CTD_CAPABILITY_TABLE* table, std::string_view key, std::string_view value,
                                  uint16_t& count, const X_CTD_DBMS_ENTRY** out)
{
    uint16_t capacity = count;
    count = 0;
    if (!table)
        return;
    for (const auto& entry : table->entries)
        for (const auto& cap : entry.capabilities) {
            if (count >= capacity)
                return;
            if (cap.key == key && value.substr(0, cap.value.size()) == cap.value)
                out[count++] = &entry;
        }
}

// Exact, case-sensitive comparison; the first matching position goes to index. On no match, 0 is
// returned and index is left unchanged.
template <size_t N> static int32_t indexOf(const char* const (&names)[N], std::string_view name, uint16_t& index)
{
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            index = static_cast<uint16_t>(i);
            return 1;
        }
    return 0;
}

int32_t X_CTD_GetCategoryIndex(std::string_view name, uint16_t& index)
{
    return indexOf(X_CTD_CATEGORY_NAMES, name, index);
}

int32_t X_CTD_GetProductIndex(std::string_view name, uint16_t& index)
{
    return indexOf(X_CTD_PRODUCT_NAMES, name, index);
}

// X_CTD_NO_PRODUCT when the DBMS has no DATABASE_PRODUCT key or its text is not a known product
// name.
int16_t X_CTD_ProductCode(const X_CTD_CAPABILITY_TABLE* table, std::string_view dbms)
{
    std::string product;
    uint16_t index = 0;
    if (!X_CTD_sGetCapability(table, dbms, "DATABASE_PRODUCT", &product, nullptr, nullptr))
        return X_CTD_NO_PRODUCT;
    if (!X_CTD_GetProductIndex(product, index))
        return X_CTD_NO_PRODUCT;
    return static_cast<int16_t>(index);
}

// Returns 0 on an exact match, or when the line begins with the keyword up to and including its
// '='. Example: "DATABASE_TYPE=X" against "DATABASE_TYPE=" gives 0. A keyword without '=' needs an
// exact match.
int32_t X_CTD_KeywordDiffers(std::string_view line, std::string_view keyword)
{
    if (line == keyword)
        return 0;
    size_t eq = keyword.find('=');
    if (eq == std::string_view::npos)
        return 1;
    return line.substr(0, eq + 1) == keyword.substr(0, eq + 1) ? 0 : 1;
}

// ---------------------------------------------------------------------------
// DBMS description
// ---------------------------------------------------------------------------

int32_t X_CTD_FillDBMSInfo(const X_CTD_CAPABILITY_TABLE* table, X_CTD_DBMS_INFO& d, std::string& errorText)
{
    // Everything is looked up under d.name. An empty category or product gives index 1 or 0. A
    // name that is not in the lists leaves the index as the caller set it. The result is always 0.
    errorText.clear();
    const std::string dbms = d.name;
    auto yes = [&](const char* key, int32_t missing) { return X_CTD_YesFlag(table, dbms, key, missing); };
    auto num = [&](const char* key, int32_t missing) { return numberOr(table, dbms, key, missing); };
    auto text = [&](const char* key) { return textOr(table, dbms, key, ""); };
    auto lower = [](std::string v) {
        for (char& c : v)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return v;
    };
    uint16_t index = 0;
    d.categoryName = text("DATABASE_CATEGORY");
    if (d.categoryName.empty())
        d.categoryIndex = 1;
    else if (X_CTD_GetCategoryIndex(d.categoryName, index))
        d.categoryIndex = static_cast<int16_t>(index);
    d.productName = text("DATABASE_PRODUCT");
    if (d.productName.empty())
        d.productIndex = 0;
    else if (X_CTD_GetProductIndex(d.productName, index))
        d.productIndex = static_cast<int16_t>(index);
    d.collectionsSupported = yes("SUPPORTS_COLLECTIONS", 1);
    // Emulated when the key is absent, as for a DBMS the table does not
    // list: the one switch that names the tables and views of every
    // statement, the drops and copies as the creates.
    d.emulateCollections = yes("EMULATE_COLLECTIONS", 1);
    d.collectionsOnIndexes = yes("SUPPORTS_COLLECTIONS_IDX", 1);
    d.descKeysSupported = yes("SUPPORTS_DESC_KEYS", 1);
    d.userDatabaseDll = lower(text("USER_DATABASE_DLL"));
    d.repositoryDatabaseDll = lower(text("REPOSITORY_DATABASE_DLL"));
    d.rcOk = num("DBMS_RETCODE_OK", 0);
    d.rcDuplicateRow = num("DBMS_RETCODE_DUPLICATE_ROW", 0);
    // The second and third duplicate-row codes fall back to the first one when absent, rather than
    // to 0.
    d.rcDuplicateRow2 = num("DBMS_RETCODE_DUPLICATE_ROW_2", d.rcDuplicateRow);
    d.rcDuplicateRow3 = num("DBMS_RETCODE_DUPLICATE_ROW_3", d.rcDuplicateRow);
    d.rcRowNotFound = num("DBMS_RETCODE_ROW_NOT_FOUND", 0);
    d.rcTableNotExist = num("DBMS_RETCODE_TABLE_DOES_NOT_EXIST", 0);
    d.rcTableNotExist2 = num("DBMS_RETCODE_TABLE_DOES_NOT_EXIST_2", 0);
    d.rcTableExists = num("DBMS_RETCODE_TABLE_ALREADY_EXISTS", 0);
    d.rcIndexExists = num("DBMS_RETCODE_INDEX_ALREADY_EXISTS", 0);
    d.rcIndexExists2 = num("DBMS_RETCODE_INDEX_ALREADY_EXISTS_2", 0);
    d.rcViewExists = num("DBMS_RETCODE_VIEW_ALREADY_EXISTS", 0);
    d.rcInsuffPrivileges = num("DBMS_RETCODE_INSUFF_PRIVILEGES", 0);
    d.rcUserExists = num("DBMS_RETCODE_USER_ALREADY_EXISTS", 0);
    d.rcRowLocked = num("DBMS_RETCODE_ROW_LOCKED", 0);
    d.mixedModeCommitment = yes("MIXED_MODE_COMMITMENT", 0);
    d.indexDroppedWithTable = yes("INDEX_DROPPED_WITH_TABLE", 1);
    d.rcIndexNotExist = num("DBMS_RETCODE_INDEX_DOES_NOT_EXIST", 0);
    d.rcColumnExists = num("DBMS_RETCODE_COLUMN_ALREADY_EXISTS", 0);
    d.rcColumnDecreasePrecision = num("DBMS_RETCODE_COLUMN_DECREASE_PRECISION", 0);
    d.charNativeName = text("TYPE_CHAR_NATIVE_NAME");
    d.developmentDatabaseDll = lower(text("DEVELOPMENT_DATABASE_DLL"));
    d.useInternalNames = yes("USE_INTERNAL_NAMES", 0);
    d.ignoreNativeSupport = yes("IGNORE_NATIVE_SUPPORT", 1);
    d.nativeCommitment = yes("NATIVE_COMMITMENT", 0);
    d.velmoDefinedDb = yes("SUPPORTS_VELMO_DEFINED_DB", 0);
    d.allocBehaviour = yes("SUPPORTS_ALLOC_BEHAVIOUR", 1);
    d.kshBehaviour = yes("SUPPORTS_KSH_BEHAVIOUR", 0);
    d.datetimeMaxDigits = num("TYPE_DATETIME_MAX_DIGITS", 19);
    d.nativeDatetimeOnly = yes("NATIVE_DATETIME_ONLY", 0);
    // Unless NATIVE_DATETIME_ONLY starts with 'Y', both literal flags are forced to 1, and the two
    // DATE/TIME keys are not read at all.
    if (d.nativeDatetimeOnly == 0) {
        d.dateAsDatetimeLiteral = 1;
        d.timeAsDatetimeLiteral = 1;
    } else {
        d.dateAsDatetimeLiteral = yes("DATE_AS_DATETIME_LITERAL", 0);
        d.timeAsDatetimeLiteral = yes("TIME_AS_DATETIME_LITERAL", 0);
    }
    d.singleConnection = yes("USE_SINGLE_CONNECTION", 1);
    d.lockType = text("LOCK_TYPE");
    d.lockTimeout = num("LOCK_TIMEOUT", 0);
    d.cmdLockTimeout = text("CMD_LOCK_TIMEOUT");
    // Delimiter and separator are fixed here, not read from the table.
    d.delimiter = '"';
    d.separator = '.';
    return 0;
}

// ---------------------------------------------------------------------------
// Column-type settings
// ---------------------------------------------------------------------------

int X_CTD_SetDefaultCapabilities(const X_CTD_TABLE_DEFINITION& record, std::unique_ptr<X_CTD_TYPE_SETTINGS>& out,
                                 const X_CTD_CAPABILITY_TABLE* table, const X_CTD_DBMS_INFO& dbms)
{
    // Any previous settings in out are replaced by a new object, and the result is always 1.
    out = std::make_unique<X_CTD_TYPE_SETTINGS>();
    X_CTD_TYPE_SETTINGS& s = *out;
    const std::string& n = dbms.name;
    auto text = [&](const std::string& key, const std::string& missing) { return textOr(table, n, key, missing); };
    auto num = [&](const std::string& key, int32_t missing) { return numberOr(table, n, key, missing); };
    auto yes = [&](const std::string& key, int32_t missing) { return X_CTD_YesFlag(table, n, key, missing); };

    s.alphaAsFixed = yes("CREATE_ALPHA_AS_FIXED", 0);
    // TINYINT has a name of its own like its neighbours: without one its
    // columns would be written without a type.
    static constexpr const char* defaultNames[X_CTD_TYPE_COUNT] = {
        "CHAR",    "VARCHAR",   "LONGVARCHAR", nullptr, "DECIMAL",  "TINYINT", "SMALLINT",
        "INTEGER", nullptr,     "DOUBLE",      "REAL",  "DATE",     "TIME",    "TIMESTAMP",
        "BINARY",  "VARBINARY", "BINARY",      "NCHAR", "NVARCHAR", "NCLOB"};
    // DECIMAL first, so that NUMERIC and BIGINT can copy the name it settles on.
    s.name[T_DECIMAL] = text("TYPE_DECIMAL_NAME", "DECIMAL");
    // A type whose default name is null takes whatever name DECIMAL settled on, table value or
    // default. Support flags for the types before T_UCHAR default to 1.
    for (int t = 0; t < X_CTD_TYPE_COUNT; ++t) {
        std::string kw = X_CTD_TYPE_KEYWORDS[t];
        if (t != T_DECIMAL)
            s.name[t] = text("TYPE_" + kw + "_NAME", defaultNames[t] ? defaultNames[t] : s.name[T_DECIMAL]);
        if (t < T_UCHAR)
            s.supported[t] = yes("SUPPORTS_TYPE_" + kw, 1);
    }
    // T_UCHAR, T_UVARCHAR and T_UCLOB read the same keys as CHAR, VARCHAR and LONGVARCHAR, but
    // default to 0. Example: with SUPPORTS_TYPE_CHAR absent, T_CHAR is supported and T_UCHAR is
    // not.
    s.supported[T_UCHAR] = yes("SUPPORTS_TYPE_CHAR", 0);
    s.supported[T_UVARCHAR] = yes("SUPPORTS_TYPE_VARCHAR", 0);
    s.supported[T_UCLOB] = yes("SUPPORTS_TYPE_LONGVARCHAR", 0);
    s.binaryAppend = text("TYPE_BINARY_APPEND", "");
    s.varbinaryAppend = text("TYPE_VARBINARY_APPEND", "");
    s.kshAppend = text("KSH_EOJ_APPEND", "");
    s.notNullSupported = yes("SUPPORTS_NOT_NULL", 1);
    static constexpr X_CTD_TYPE limited[] = {T_CHAR,      T_VARCHAR,       T_LONGVARCHAR, T_DECIMAL, T_SMALLINT,
                                             T_INTEGER,   T_DOUBLE,        T_NUMERIC,     T_BIGINT,  T_BINARY,
                                             T_VARBINARY, T_LONGVARBINARY, T_DATETIME};
    // NUMERIC takes DECIMAL's limits when it has none of its own, as it takes
    // its name (DECIMAL comes first in the list).
    for (X_CTD_TYPE t : limited) {
        // Defaults: 255 for the binary types, 19 for DATETIME, DECIMAL's value for NUMERIC, and 0
        // otherwise. NUMERIC can copy DECIMAL's value only because DECIMAL comes earlier in
        // limited.
        int32_t missing = (t == T_BINARY || t == T_VARBINARY || t == T_LONGVARBINARY) ? 255
                          : t == T_DATETIME                                           ? 19
                          : t == T_NUMERIC                                            ? s.maxDigits[T_DECIMAL]
                                                                                      : 0;
        s.maxDigits[t] = num(std::string("TYPE_") + X_CTD_TYPE_KEYWORDS[t] + "_MAX_DIGITS", missing);
    }
    // Decimals are read in a second pass with the same rule: NUMERIC copies DECIMAL's value, and
    // everything else defaults to 0.
    for (X_CTD_TYPE t : limited)
        s.maxDecimals[t] = num(std::string("TYPE_") + X_CTD_TYPE_KEYWORDS[t] + "_MAX_DECIMALS",
                               t == T_NUMERIC ? s.maxDecimals[T_DECIMAL] : 0);
    s.lvcRequiresLen = yes("TYPE_LONGVARCHAR_REQUIRES_LEN", 0);
    s.lvcDefaultLen = text("TYPE_LONGVARCHAR_DEFAULT_LEN", "0");
    s.lvbRequiresLen = yes("TYPE_LONGVARBINARY_REQUIRES_LEN", 0);
    s.lvbDefaultLen = text("TYPE_LONGVARBINARY_DEFAULT_LEN", "0");
    s.datetimeAppend = text("TYPE_DATETIME_APPEND", "");
    s.charToBinary = static_cast<int32_t>(record.charToBinary);
    // The record's flag survives only when IGNORE_CHAR_TO_BINARY exists and does not start with
    // 'Y'. Example: a key absent or "Y" clears it, while "N" keeps it.
    if (s.charToBinary) {
        int32_t ignoreYes = 0;
        bool keep =
            X_CTD_sGetCapability(table, n, "IGNORE_CHAR_TO_BINARY", nullptr, nullptr, &ignoreYes) && ignoreYes == 0;
        if (!keep)
            s.charToBinary = 0;
    }
    s.ucharAppend = text("TYPE_UCHAR_APPEND", "");
    s.uvarcharAppend = text("TYPE_UVARCHAR_APPEND", "");
    s.uclobAppend = text("TYPE_UCLOB_APPEND", "");
    // These three types have no entry in limited, so their digit limits are read here, with a
    // default of 0.
    for (X_CTD_TYPE t : {T_UCHAR, T_UVARCHAR, T_UCLOB})
        s.maxDigits[t] = num(std::string("TYPE_") + X_CTD_TYPE_KEYWORDS[t] + "_MAX_DIGITS", 0);
    s.uclobRequiresLen = yes("TYPE_UCLOB_REQUIRES_LEN", 0);
    s.uclobDefaultLen = text("TYPE_UCLOB_DEFAULT_LEN", "0");
    return 1;
}
