// The table-definition generator's exported entry points (dqov/tables/dqov_tables.h):
// C-linkage forms of the module's operations for the environment's table
// tools, over the opaque capability table, DBMS description, table
// definition and export-file handle. Texts come in as NUL-terminated texts
// and go out into the caller's buffers, never past their size.
#include "tables/ctd/ctd.h"

#include <algorithm>
#include <cstring>

namespace {

// Wraps the module's C++ operations in C-linkage entry points. Each entry turns NUL-terminated
// inputs into string views, with a null pointer becoming an empty view, and copies result texts
// into caller buffers through put, which returns the full length so a caller can tell when a text
// did not fit. Owned objects cross the boundary by releasing a smart pointer into the caller's
// pointer, and the Free and Close entries take them back into a smart pointer and null the
// caller's pointer. Statement entries build into a local string only when both the record and the
// DBMS description are given; otherwise they hand back an empty text. A loaded capability table or
// a created or read definition must exist before the entries that read it can produce anything.
std::string_view text(const char* value)
{
    // A null pointer gives an empty view, so the wrappers can pass caller texts on without
    // checking each one.
    return value ? std::string_view(value) : std::string_view();
}

// Copies `value` (NULs inside it included) and a closing NUL into out when
// they fit in `size` bytes, else leaves "" there; returns the value's length.
size_t put(const std::string& value, char* out, size_t size)
{
    // Nothing is written when out is null or size is zero, but the length is still returned, so a
    // caller can pass (nullptr, 0) to learn how big a buffer must be.
    if (out && size > 0) {
        // The strict less-than leaves room for the closing NUL: a 10-character text needs size 11,
        // and with size 10 the buffer gets "" instead.
        if (value.size() < size)
            std::memcpy(out, value.c_str(), value.size() + 1);
        else
            out[0] = '\0';
    }
    return value.size();
}

// The text a caller's buffer holds, to be appended to.
std::string held(const char* buffer, size_t size)
{
    // strnlen bounds the scan to size, so a buffer with no NUL in its first size bytes yields
    // those size bytes; for example, an 8-byte buffer holding "ab" and a NUL yields "ab".
    return buffer && size > 0 ? std::string(buffer, strnlen(buffer, size)) : std::string();
}

// Runs a statement builder into a text when the inputs are there and hands
// the statement to the caller's buffer.
template <class Build> size_t statement(bool ready, char* out, size_t size, Build build)
{
    // When ready is false this text stays empty and is still put, so the caller's buffer becomes
    // "" and 0 is returned.
    std::string text;
    if (ready)
        build(text);
    return put(text, out, size);
}

bool fits(const std::string& value, size_t size)
{
    // Uses the same rule as put, so this is true exactly when put wrote the value rather than "".
    return value.size() < size;
}

// The names of entries that a listing stored.
void names(const X_CTD_DBMS_ENTRY* const* entries, uint16_t count, const char** out)
{
    // Reads exactly count entries, so out must have room for count pointers; each pointer points
    // into the name string held by its entry, not into a copy.
    for (uint16_t i = 0; i < count; ++i)
        out[i] = entries[i]->name.c_str();
}

}  // namespace

// ---- capabilities ----------------------------------------------------------

extern "C" int16_t X_CTD_Load_Capabilities(const char* path, X_CTD_CAPABILITY_TABLE** table, char* error,
                                           size_t errorSize)
{
    // The error buffer is cleared first, so the caller sees "" after every early return.
    put("", error, errorSize);
    if (!table)
        return -1;
    // A table that is already loaded is left as it is and 0 is returned; to reload, the caller
    // must free it first.
    if (*table)
        return 0;
    X_CTD_CAPABILITY_TABLE_PTR loaded;
    std::string message;
    // A null path is passed on as an empty path.
    int16_t rc = X_CTD_Load_Capabilities(path ? path : "", loaded, message);
    // Unlike put, this cuts the message to fit: with errorSize 5, "bad file" becomes "bad ".
    if (!message.empty() && error && errorSize > 0) {
        // a message cut to the buffer is better than none
        size_t n = std::min(message.size(), errorSize - 1);
        std::memcpy(error, message.data(), n);
        error[n] = '\0';
    }
    *table = loaded.release();
    return rc;
}

extern "C" void X_CTD_FreeCapabilities(X_CTD_CAPABILITY_TABLE** table)
{
    if (!table)
        return;
    // Ownership goes back into a smart pointer for the module's free function, and the caller's
    // pointer is then nulled, so a repeated call hands over null rather than the freed pointer.
    X_CTD_CAPABILITY_TABLE_PTR owned(*table);
    X_CTD_FreeCapabilities(owned);
    *table = nullptr;
}

extern "C" int32_t X_CTD_GetCapabilityDefaultNo(const X_CTD_CAPABILITY_TABLE* table, const char* dbms, const char* key,
                                                char* value, size_t valueSize, int32_t* number, int32_t* yes)
{
    std::string found;
    // Null dbms or key become empty views; number and yes are passed through as the caller gave
    // them.
    int32_t rc = X_CTD_GetCapabilityDefaultNo(table, text(dbms), text(key), &found, number, yes);
    // The value buffer gets "" when the found text does not fit; the return is the lookup's
    // result, not a length.
    put(found, value, valueSize);
    return rc;
}

extern "C" void X_CTD_ListDBMS(const X_CTD_CAPABILITY_TABLE* table, uint16_t* count, const char** out)
{
    // *count sizes the entry array and is passed on by value, so it is read here and never
    // updated; out needs room for *count pointers.
    if (!count)
        return;
    // The vector starts filled with null pointers.
    std::vector<const X_CTD_DBMS_ENTRY*> entries(*count);
    X_CTD_ListDBMS(table, *count, entries.data());
    names(entries.data(), *count, out);
}

extern "C" void X_CTD_FindDBMSWithCapability(const X_CTD_CAPABILITY_TABLE* table, const char* key, const char* value,
                                             uint16_t* count, const char** out)
{
    if (!count)
        return;
    std::vector<const X_CTD_DBMS_ENTRY*> entries(*count);
    X_CTD_FindDBMSWithCapability(table, text(key), text(value), *count, entries.data());
    names(entries.data(), *count, out);
}

// ---- table definitions -----------------------------------------------------

extern "C" void X_CTD_CreateTableDefinition(X_CTD_TABLE_DEFINITION** record, const char* internalName,
                                            const char* table, const char* description, const char* collection,
                                            uint16_t otherDatabase, int16_t creationValue, const char* dsn,
                                            const char* qualifier, const char* dbType, const char* connection,
                                            const char* encrypted, const char* spare, const char* dataLibrary,
                                            char commitmentControl, char nameFlag, char atSign)
{
    if (!record)
        return;
    X_CTD_TABLE_DEFINITION_PTR made;
    // The one nullptr argument is supplied here, since the C entry does not take it from its
    // caller.
    X_CTD_CreateTableDefinition(made, text(internalName), text(table), text(description), text(collection),
                                otherDatabase, creationValue, text(dsn), text(qualifier), text(dbType),
                                text(connection), encrypted, text(spare), nullptr, text(dataLibrary), commitmentControl,
                                nameFlag, atSign);
    *record = made.release();
}

extern "C" void X_CTD_FreeTableDefinition(X_CTD_TABLE_DEFINITION** record)
{
    if (!record)
        return;
    X_CTD_TABLE_DEFINITION_PTR owned(*record);
    X_CTD_FreeTableDefinition(owned);
    *record = nullptr;
}

extern "C" void X_CTD_ReadDefinition(const char* path, X_CTD_TABLE_DEFINITION** record, int keepViews, int keepIndexes,
                                     const X_CTD_CAPABILITY_TABLE* table, const char* dbms)
{
    if (!record)
        return;
    // The caller's current record, possibly null, goes to the reader inside a smart pointer, and
    // the caller's pointer is overwritten with whatever pointer the reader leaves there.
    X_CTD_TABLE_DEFINITION_PTR owned(*record);
    X_CTD_ReadDefinition(path ? path : "", owned, nullptr, keepViews, keepIndexes, table, text(dbms));
    *record = owned.release();
}

extern "C" void X_CTD_WriteDefinition(const char* path, X_CTD_TABLE_DEFINITION* record)
{
    // With no path or no record, nothing is written and nothing is reported.
    if (path && record)
        X_CTD_WriteDefinition(path, *record);
}

extern "C" int32_t X_CTD_AddAppendClause(X_CTD_TABLE_DEFINITION* record, const char* dbmsType, const char* clause)
{
    // The boolean result becomes 1 or 0, and a null record gives 0, the same as a failed add.
    return record && X_CTD_AddAppendClause(*record, text(dbmsType), text(clause)) ? 1 : 0;
}

extern "C" uint16_t X_CTD_AddColumn(X_CTD_TABLE_DEFINITION* record, const char* name, const char* description,
                                    char type, uint32_t length, uint32_t decimals, int notNull, uint32_t autoFlag,
                                    const char* internalName, uint32_t ignoreIfNative, char ksh, uint16_t alloc)
{
    // A null record returns alloc unchanged; otherwise the module's own uint16_t result is
    // returned.
    if (!record)
        return alloc;
    return X_CTD_AddColumn(*record, text(name), text(description), type, length, decimals, notNull, autoFlag,
                           text(internalName), ignoreIfNative, ksh, alloc);
}

extern "C" int32_t X_CTD_AddPrimaryKeyColumn(X_CTD_TABLE_DEFINITION* record, const char* keyName,
                                             const char* column)
{
    return record && X_CTD_AddPrimaryKeyColumn(*record, text(keyName), text(column)) ? 1 : 0;
}

extern "C" int32_t X_CTD_AddView(X_CTD_TABLE_DEFINITION* record, const char* name, const char* internalName,
                                 const char* viewText, const char* internalText)
{
    return record && X_CTD_AddView(*record, text(name), text(internalName), text(viewText), text(internalText)) ? 1
                                                                                                               : 0;
}

extern "C" int32_t X_CTD_AddIndex(X_CTD_TABLE_DEFINITION* record, const char* name, int unique)
{
    return record && X_CTD_AddIndex(*record, text(name), unique) ? 1 : 0;
}

extern "C" int32_t X_CTD_AddKeyToLastIndex(X_CTD_TABLE_DEFINITION* record, const char* column, int descending)
{
    return record && X_CTD_AddKeyToLastIndex(*record, text(column), descending) ? 1 : 0;
}

extern "C" int32_t X_CTD_AddIndexAppendClause(X_CTD_TABLE_DEFINITION* record, const char* index, const char* dbmsType,
                                              const char* clause)
{
    return record && X_CTD_AddIndexAppendClause(*record, text(index), text(dbmsType), text(clause)) ? 1 : 0;
}

extern "C" void X_CTD_RemoveLastIndex(X_CTD_TABLE_DEFINITION* record)
{
    if (record)
        X_CTD_RemoveLastIndex(*record);
}

extern "C" size_t X_CTD_NextMessage(X_CTD_TABLE_DEFINITION* record, char* textOut, size_t textSize, char restart,
                                    char fatalOnly)
{
    std::string message;
    if (record)
        X_CTD_NextMessage(*record, message, restart, fatalOnly);
    // A message is cut to the caller's buffer rather than dropped: the cursor
    // has moved past it, and the length returned tells the caller it was cut.
    if (textOut && textSize > 0) {
        // The existing note explains why the message is cut; for example, with textSize 4,
        // "warning" is stored as "war" and 7 is returned.
        const size_t n = std::min(message.size(), textSize - 1);
        std::memcpy(textOut, message.data(), n);
        textOut[n] = '\0';
    }
    // A null record leaves message empty, so the buffer gets "" and 0 is returned.
    return message.size();
}

extern "C" char X_CTD_CountMessages(const X_CTD_TABLE_DEFINITION* record, uint16_t* information, uint16_t* warnings,
                                    uint16_t* fatal)
{
    // Starting at zero means a null record reports zero counts; each output pointer is optional.
    uint16_t counts[3] = {};
    // The returned char is the module's result, or 0 when there is no record.
    char last = record ? X_CTD_CountMessages(*record, counts[0], counts[1], counts[2]) : 0;
    if (information)
        *information = counts[0];
    if (warnings)
        *warnings = counts[1];
    if (fatal)
        *fatal = counts[2];
    return last;
}

extern "C" void X_CTD_ClearMessages(X_CTD_TABLE_DEFINITION* record)
{
    if (record)
        X_CTD_ClearMessages(*record);
}

// ---- statements ------------------------------------------------------------
// A missing record or DBMS description builds no statement.

extern "C" int32_t X_CTD_AppendSplitName(const X_CTD_TABLE_DEFINITION* record, const X_CTD_DBMS_INFO* dbms,
                                         char* tableOut, size_t tableSize, char* collectionOut, size_t collectionSize)
{
    // held reads what the buffers already contain, so the split name is appended to it; for
    // example, a table buffer holding "FROM " receives the name after that text.
    std::string table = held(tableOut, tableSize), collection = held(collectionOut, collectionSize);
    if (record && dbms)
        X_CTD_AppendSplitName(*record, *dbms, table, collection);
    put(table, tableOut, tableSize);
    put(collection, collectionOut, collectionSize);
    // Returns 1 only when both texts fit; a buffer whose text did not fit is set to "", which also
    // loses what it held before.
    return fits(table, tableSize) && fits(collection, collectionSize) ? 1 : 0;
}

extern "C" size_t X_CTD_AppendCreateName(const X_CTD_TABLE_DEFINITION* record, const X_CTD_CAPABILITY_TABLE* table,
                                         const X_CTD_DBMS_INFO* dbms, char* out, size_t outSize)
{
    // The statement is appended to the buffer's current text. If the result does not fit, the
    // buffer is emptied, and the returned length includes the earlier contents.
    std::string statement = held(out, outSize);
    if (record && dbms)
        X_CTD_AppendCreateName(*record, table, *dbms, statement);
    return put(statement, out, outSize);
}

extern "C" size_t X_CTD_BuildCreateTable(X_CTD_TABLE_DEFINITION* record, const X_CTD_CAPABILITY_TABLE* table,
                                         const X_CTD_DBMS_INFO* dbms, char* out, size_t outSize)
{
    // Unlike the Append entries, the builder starts from an empty text, so whatever the buffer
    // held before is replaced.
    return statement(record && dbms, out, outSize,
                     [&](std::string& text) { X_CTD_BuildCreateTable(*record, table, *dbms, text); });
}

extern "C" size_t X_CTD_BuildIdentityColumnStatement(X_CTD_TABLE_DEFINITION* record,
                                                     const X_CTD_CAPABILITY_TABLE* table, const X_CTD_DBMS_INFO* dbms,
                                                     char* out, size_t outSize)
{
    return statement(record && dbms, out, outSize,
                     [&](std::string& text) { X_CTD_BuildIdentityColumnStatement(*record, table, *dbms, text); });
}

extern "C" size_t X_CTD_BuildPrimaryKeyStatements(const X_CTD_TABLE_DEFINITION* record,
                                                  const X_CTD_CAPABILITY_TABLE* table, const X_CTD_DBMS_INFO* dbms,
                                                  const char* constraint, int drop, int add, uint16_t* count, char* out,
                                                  size_t outSize)
{
    std::string statements;
    uint16_t made = 0;
    if (record && dbms)
        X_CTD_BuildPrimaryKeyStatements(*record, table, *dbms, constraint, drop, add, made, statements);
    if (count)
        *count = made;
    // the buffer holds every statement with its own NUL; the length counts all but the last NUL
    if (!statements.empty() && statements.back() == '\0')
        statements.pop_back();
    return put(statements, out, outSize);
}

extern "C" size_t X_CTD_BuildOracleRrnoBlock(const X_CTD_TABLE_DEFINITION* record, const void* unused,
                                             const X_CTD_DBMS_INFO* dbms, char* out, size_t outSize)
{
    // Only this entry checks for an empty result before calling put.
    std::string block;
    if (record && dbms)
        X_CTD_BuildOracleRrnoBlock(*record, unused, *dbms, block);
    // no block leaves the caller's buffer as it was
    return block.empty() ? 0 : put(block, out, outSize);
}

extern "C" size_t X_CTD_BuildCreateIndex(X_CTD_TABLE_DEFINITION* record, const X_CTD_CAPABILITY_TABLE* table,
                                         const X_CTD_DBMS_INFO* dbms, uint16_t index, char* out, size_t outSize)
{
    return statement(record && dbms, out, outSize,
                     [&](std::string& text) { X_CTD_BuildCreateIndex(*record, table, *dbms, index, text); });
}

extern "C" size_t X_CTD_BuildCreateView(const X_CTD_TABLE_DEFINITION* record, const X_CTD_CAPABILITY_TABLE* table,
                                        const X_CTD_DBMS_INFO* dbms, uint16_t view, char* out, size_t outSize)
{
    return statement(record && dbms, out, outSize,
                     [&](std::string& text) { X_CTD_BuildCreateView(*record, table, *dbms, view, text); });
}

extern "C" size_t X_CTD_DropPrefixedTableStatement(const X_CTD_TABLE_DEFINITION* record,
                                                   const X_CTD_CAPABILITY_TABLE* table, const X_CTD_DBMS_INFO* dbms,
                                                   const char* suffix, char* out, size_t outSize)
{
    return statement(record && dbms, out, outSize,
                     [&](std::string& text) { X_CTD_DropPrefixedTableStatement(*record, table, *dbms, suffix, text); });
}

extern "C" size_t X_CTD_DropViewStatement(const X_CTD_TABLE_DEFINITION* record, const X_CTD_CAPABILITY_TABLE* table,
                                          const X_CTD_DBMS_INFO* dbms, uint16_t view, char* out, size_t outSize)
{
    return statement(record && dbms, out, outSize,
                     [&](std::string& text) { X_CTD_DropViewStatement(*record, table, *dbms, view, text); });
}

extern "C" size_t X_CTD_DropIndexStatement(const X_CTD_TABLE_DEFINITION* record, const X_CTD_CAPABILITY_TABLE* table,
                                           const X_CTD_DBMS_INFO* dbms, uint16_t index, char* out, size_t outSize,
                                           int always)
{
    return statement(record && dbms, out, outSize,
                     [&](std::string& text) { X_CTD_DropIndexStatement(*record, table, *dbms, index, text, always); });
}

extern "C" size_t X_CTD_BuildTableCopy(const X_CTD_TABLE_DEFINITION* record, const X_CTD_CAPABILITY_TABLE* table,
                                       const X_CTD_DBMS_INFO* dbms, const char* suffix, char* out, size_t outSize)
{
    // Unlike the other builders, this one also needs an output buffer before anything is built;
    // the builder receives a pointer to the text.
    return statement(record && dbms && out, out, outSize,
                     [&](std::string& text) { X_CTD_BuildTableCopy(*record, table, *dbms, suffix, &text); });
}

extern "C" size_t X_CTD_BuildInsertFromCopy(X_CTD_TABLE_DEFINITION* newRecord, const X_CTD_TABLE_DEFINITION* oldRecord,
                                            const X_CTD_CAPABILITY_TABLE* table, const X_CTD_DBMS_INFO* dbms,
                                            const char* suffix, char* out, size_t outSize)
{
    // the old record is read column by column for every new one
    const bool ready = newRecord && oldRecord && dbms && out && oldRecord->columns.size() >= newRecord->columns.size();
    // When ready is false, the old record's columns are never read and the caller gets "" and 0.
    return statement(ready, out, outSize, [&](std::string& text) {
        X_CTD_BuildInsertFromCopy(*newRecord, *oldRecord, table, *dbms, suffix, &text);
    });
}

extern "C" int32_t X_CTD_BuildCollectionCommands(X_CTD_TABLE_DEFINITION* record, const X_CTD_CAPABILITY_TABLE* table,
                                                 const X_CTD_DBMS_INFO* dbms, char* create, char* grantCollection,
                                                 char* grantTable, size_t bufferSize)
{
    // All three commands share bufferSize; each buffer gets its own text, or "" when that text
    // does not fit.
    std::string commands[3];
    if (record && dbms)
        X_CTD_BuildCollectionCommands(*record, table, *dbms, commands[0], commands[1], commands[2]);
    put(commands[0], create, bufferSize);
    put(commands[1], grantCollection, bufferSize);
    put(commands[2], grantTable, bufferSize);
    // Returns 1 only when all three commands fit.
    return fits(commands[0], bufferSize) && fits(commands[1], bufferSize) && fits(commands[2], bufferSize) ? 1 : 0;
}

// ---- export file -----------------------------------------------------------

extern "C" int X_CTD_OpenExportFile(const char* path, X_CTD_EXPORT_FILE** handle, int mode)
{
    // A null handle pointer gives 0 without opening anything.
    if (!handle)
        return 0;
    // The handle pointer is an output: what it held before is the caller's
    // (an open file of its own, or nothing set at all), never read here.
    X_CTD_EXPORT_FILE_PTR opened;
    // A null path is passed on as an empty path.
    int rc = X_CTD_OpenExportFile(path ? path : "", opened, mode);
    *handle = opened.release();
    return rc;
}

extern "C" X_CTD_EXPORT_FIELD* X_CTD_ExportRecord(X_CTD_EXPORT_FILE* handle, uint16_t** code, uint16_t** fieldCount)
{
    // A null handle returns nullptr and leaves *code and *fieldCount untouched.
    if (!handle)
        return nullptr;
    // The caller receives pointers into the handle itself, so values read or set through them are
    // the handle's own. They last only as long as the handle, which CloseExportFile frees.
    if (code)
        *code = &handle->recordCode;
    if (fieldCount)
        *fieldCount = &handle->fieldCount;
    return handle->fields;
}

extern "C" int32_t X_CTD_WriteExportRecord(X_CTD_EXPORT_FILE* handle)
{
    // A null handle gives 2 without reading or writing anything.
    return handle ? X_CTD_WriteExportRecord(*handle) : 2;
}

extern "C" int32_t X_CTD_ReadExportRecord(X_CTD_EXPORT_FILE* handle)
{
    return handle ? X_CTD_ReadExportRecord(*handle) : 2;
}

extern "C" int32_t X_CTD_CloseExportFile(X_CTD_EXPORT_FILE** handle)
{
    // A null handle pointer gives 1.
    if (!handle)
        return 1;
    // The caller's pointer is nulled before the close runs, so it never holds the freed handle;
    // owned releases the handle when this function returns.
    X_CTD_EXPORT_FILE_PTR owned(*handle);
    *handle = nullptr;
    return X_CTD_CloseExportFile(owned);
}
