// The table-definition generator's exported C entry points, used as the
// environment's table tools use them: a capability table, a table definition
// read from its text or built column by column, the statements of a table's
// life run on SQLite, the Oracle record-number block, the messages, the
// export file written and read back, and the header compiled as C.
#include "dqov/tables/dqov_tables.h"

#include "support.h"
#include "support/commands.h"
#include "tables/dbms_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace ctdtest;

namespace {

// Size of the statement buffer that the tests share; every build call gets it as its limit, and
// the returned lengths are checked against what was written into it.
constexpr size_t kOut = 8192;

// Selects the sample environment file and a DBMS for the current-DBMS calls.
void useDbms(const char* name)
{
    // SMISC_sGetDBMSTypes and SSQL_pGetDBMSInfo answer for the environment and DBMS set here, so
    // each test that uses them calls this, or SMISC_SetDBMSEnvironment directly, before asking.
    SMISC_SetDBMSEnvironment(sampleEnvironmentFile().c_str(), name);
}

// Takes the record's messages in order: the first call passes 'Y' in the fourth argument to start
// from the first message, and later calls pass 'N' to continue. The loop stops when the text comes
// back empty; the final 'N' asks for messages of every severity, not only fatal ones.
std::vector<std::string> allMessages(X_CTD_TABLE_DEFINITION* record)
{
    std::vector<std::string> out;
    // Holds the messages these tests expect; a longer message would be cut to the buffer, as the
    // truncation test below shows.
    char text[300];
    X_CTD_NextMessage(record, text, sizeof text, 'Y', 'N');
    while (text[0]) {
        out.emplace_back(text);
        X_CTD_NextMessage(record, text, sizeof text, 'N', 'N');
    }
    return out;
}

// The generator's text form of a definition: a table block with its internal name, table and
// collection; four columns; a primary key on ORDNO; an index on CUSTNO and AMOUNT with the last
// key descending; and a view over "LIB_ORDERS", the joined name the table gets on SQLite.
const char* const kOrders = "* Customer orders\n"
                            "DEFINE_TABLE\n"
                            "  INTERNAL=ORDERS_I\n"
                            "  TABLE=ORDERS\n"
                            "  COLLECTION=LIB\n"
                            "  DESC=Customer orders\n"
                            "DEFINE_COLUMNS\n"
                            "  NAME=ORDNO\n"
                            "    DESC=Order number\n"
                            "    TYPE=DECIMAL\n"
                            "    LEN=9\n"
                            "    DEC=0\n"
                            "    NOT_NULL\n"
                            "  NAME=CUSTNO\n"
                            "    TYPE=CHAR\n"
                            "    LEN=10\n"
                            "  NAME=AMOUNT\n"
                            "    TYPE=DECIMAL\n"
                            "    LEN=11\n"
                            "    DEC=2\n"
                            "  NAME=NOTE\n"
                            "    TYPE=VARCHAR\n"
                            "    LEN=60\n"
                            "DEFINE_PRIMARY_KEYS\n"
                            "  NAME=ORDERS_PK\n"
                            "  COLUMN=ORDNO\n"
                            "DEFINE_INDEX\n"
                            "  NAME=ORDCUST\n"
                            "  DEFINE_INDEX_KEYS\n"
                            "    COLUMN=CUSTNO\n"
                            "    COLUMN=AMOUNT\n"
                            "    DESCENDING\n"
                            "DEFINE_VIEW\n"
                            "  NAME=BIGORD\n"
                            "  COMMAND=SELECT \"ORDNO\", \"AMOUNT\" FROM \"LIB_ORDERS\" WHERE \"AMOUNT\" > 100\n";

// The same table without key, index and view, NOTE made a long text.
std::string changedOrders()
{
    std::string text = kOrders;
    // Erasing from DEFINE_PRIMARY_KEYS to the end drops the key, index and view blocks together,
    // because all three follow it in kOrders; if the marker were missing, find gives npos and
    // erase throws std::out_of_range.
    text.erase(text.find("DEFINE_PRIMARY_KEYS"));
    // 23 is the length of "TYPE=VARCHAR\n    LEN=60": 12 for the type, 1 for the newline, and 10
    // for the indented LEN line, so NOTE loses its length along with its type.
    text.replace(text.find("TYPE=VARCHAR\n    LEN=60"), 23, "TYPE=LONGVARCHAR");
    return text;
}

}  // namespace

TEST(ExportedCapabilities, LoadListFindLookUpAndFree)
{
    X_CTD_CAPABILITY_TABLE* table = nullptr;
    char error[200] = "old";
    // A path that cannot be opened returns -1, overwrites the preset "old" with a message naming
    // the path, and leaves the table pointer null.
    EXPECT_EQ(X_CTD_Load_Capabilities("/nonexistent/env.dat", &table, error, sizeof error), -1);
    EXPECT_STREQ(error, "UNABLE TO FIND OR OPEN DATABASE ENVIRONMENT FILE /nonexistent/env.dat.");
    EXPECT_EQ(table, nullptr);

    const std::string sample = sampleEnvironmentFile();
    // Success returns 0, clears the error text and hands back a table.
    ASSERT_EQ(X_CTD_Load_Capabilities(sample.c_str(), &table, error, sizeof error), 0);
    EXPECT_STREQ(error, "");
    ASSERT_NE(table, nullptr);
    X_CTD_CAPABILITY_TABLE* same = table;
    // With a table already loaded, a second load returns 0 and keeps the same pointer; the missing
    // path shows the file is not opened again.
    EXPECT_EQ(X_CTD_Load_Capabilities("/nonexistent/env.dat", &table, error, sizeof error), 0);  // already loaded
    EXPECT_EQ(table, same);

    const char* names[16] = {};
    // The count is in and out: the caller's capacity goes in, and the number of names filled comes
    // out.
    uint16_t count = 16;
    X_CTD_ListDBMS(table, &count, names);
    // The sample environment file lists these nine DBMS entries, in this order.
    ASSERT_EQ(count, 9);
    const char* const expected[] = {"DB2400",      "DB2UWO", "MSACCESS", "ORACLE",    "MSSQLS",
                                    "SQLANYWHERE", "MYSQL",  "SQLITE",   "POSTGRESQL"};
    for (int i = 0; i < 9; ++i)
        EXPECT_STREQ(names[i], expected[i]);
    // A capacity of two lists only the first two entries and reports 2.
    count = 2;
    X_CTD_ListDBMS(table, &count, names);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(names[1], "DB2UWO");

    // the capability's value is a prefix of the value asked for
    count = 16;
    // The match takes each DBMS whose DATABASE_PRODUCT value is a prefix of the value asked for;
    // only ORACLE matches here.
    X_CTD_FindDBMSWithCapability(table, "DATABASE_PRODUCT", "ORACLE", &count, names);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(names[0], "ORACLE");
    count = 16;
    // Both SQLITE and POSTGRESQL have values that are prefixes of the longer text, so they match
    // in list order, even though the asked value is not one of theirs.
    X_CTD_FindDBMSWithCapability(table, "DATABASE_PRODUCT", "USERDEFINED AND MORE", &count, names);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(names[0], "SQLITE");
    EXPECT_STREQ(names[1], "POSTGRESQL");
    count = 1;
    // A capacity of one caps the answer at one name.
    X_CTD_FindDBMSWithCapability(table, "DATABASE_PRODUCT", "USERDEFINED", &count, names);
    EXPECT_EQ(count, 1);

    char value[151] = "x";
    // These start at -1, and value starts at "x", so every check below proves the call wrote them.
    int32_t number = -1, yes = -1;
    // Returns 1 when the DBMS has the key and copies its text into value.
    EXPECT_EQ(
        X_CTD_GetCapabilityDefaultNo(table, "SQLITE", "TYPE_LONGVARCHAR_NAME", value, sizeof value, &number, &yes), 1);
    EXPECT_STREQ(value, "TEXT");
    // A numeric value also comes back parsed into number, while yes stays 0 because the value is
    // not a yes.
    EXPECT_EQ(
        X_CTD_GetCapabilityDefaultNo(table, "ORACLE", "TYPE_DECIMAL_MAX_DIGITS", value, sizeof value, &number, &yes),
        1);
    EXPECT_STREQ(value, "38");
    EXPECT_EQ(number, 38);
    EXPECT_EQ(yes, 0);
    // A yes capability sets the yes flag to 1.
    EXPECT_EQ(X_CTD_GetCapabilityDefaultNo(table, "SQLITE", "SUPPORTS_DESC_KEYS", value, sizeof value, &number, &yes),
              1);
    EXPECT_EQ(yes, 1);
    // An unknown key returns 0 and resets all three outputs to "", 0 and 0.
    EXPECT_EQ(X_CTD_GetCapabilityDefaultNo(table, "SQLITE", "NO_SUCH_KEY", value, sizeof value, &number, &yes), 0);
    EXPECT_STREQ(value, "");
    EXPECT_EQ(number, 0);
    EXPECT_EQ(yes, 0);
    // a value that does not fit leaves "" and still answers
    char small[3] = "zz";
    // "TEXT" and its terminator need 5 bytes, but small has 3, so "" is written and 1 is still
    // returned; the null number and yes pointers are accepted.
    EXPECT_EQ(
        X_CTD_GetCapabilityDefaultNo(table, "SQLITE", "TYPE_LONGVARCHAR_NAME", small, sizeof small, nullptr, nullptr),
        1);
    EXPECT_STREQ(small, "");

    // Free nulls the caller's pointer. A second free of the null pointer does nothing, and listing
    // from a null table gives a count of 0.
    X_CTD_FreeCapabilities(&table);
    EXPECT_EQ(table, nullptr);
    X_CTD_FreeCapabilities(&table);  // a null table is left alone
    count = 4;
    X_CTD_ListDBMS(nullptr, &count, names);
    EXPECT_EQ(count, 0);
}

TEST(ExportedTableDefinition, TableLifeOnSqlite)
{
    useDbms("SQLITE");
    // caps and dbms describe the DBMS chosen just above, and every build call below takes them.
    const X_CTD_CAPABILITY_TABLE* caps = SMISC_sGetDBMSTypes();
    const X_CTD_DBMS_INFO* dbms = SSQL_pGetDBMSInfo();
    ASSERT_NE(caps, nullptr);
    TempDir dir;
    X_CTD_TABLE_DEFINITION* orders = nullptr;
    // The two 1s ask for the definition's views and indexes; the test further down reads with 0, 0
    // and gets no view.
    X_CTD_ReadDefinition(dir.file("orders.ctd", kOrders).c_str(), &orders, 1, 1, caps, "SQLITE");
    ASSERT_NE(orders, nullptr);
    // The counts start at 9 so the check shows they were zeroed; the return of 0 means no messages
    // of any severity.
    uint16_t info = 9, warnings = 9, fatal = 9;
    EXPECT_EQ(X_CTD_CountMessages(orders, &info, &warnings, &fatal), 0);
    EXPECT_EQ(info + warnings + fatal, 0);

    SqliteDatabase db;
    std::vector<char> out(kOut);
    // The return is the length written, matching strlen, so the statement is NUL-terminated within
    // the buffer.
    size_t length = X_CTD_BuildCreateTable(orders, caps, dbms, out.data(), out.size());
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::strlen(out.data()), length);
    // On SQLite, collection LIB and table ORDERS join into one name, "LIB_ORDERS".
    EXPECT_EQ(std::string(out.data()).rfind("CREATE TABLE \"LIB_ORDERS\" (\"ORDNO\" ", 0), 0u) << out.data();
    ASSERT_EQ(db.exec(out.data()), "") << out.data();
    // SQLite has no primary-key constraint here: the key becomes an index, with a message saying so
    std::vector<std::string> messages = allMessages(orders);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("(0394)", 0), 0u) << messages[0];
    // With one info message present, CountMessages returns 'I' and sets info to 1.
    EXPECT_EQ(X_CTD_CountMessages(orders, &info, &warnings, &fatal), 'I');
    EXPECT_EQ(info, 1);
    // Clearing empties the record's messages, so the count afterwards is 0.
    X_CTD_ClearMessages(orders);
    EXPECT_EQ(X_CTD_CountMessages(orders, &info, &warnings, &fatal), 0);
    EXPECT_EQ(info, 0);

    // the index of the definition and the one the primary key became
    for (uint16_t i = 0; i < 2; ++i) {
        // Index 0 and index 1 are the definition's index and the index the primary key became
        // during CREATE TABLE, so these statements only cover both once CREATE TABLE has been
        // built.
        ASSERT_GT(X_CTD_BuildCreateIndex(orders, caps, dbms, i, out.data(), out.size()), 0u);
        ASSERT_EQ(db.exec(out.data()), "") << out.data();
    }
    char name[64] = "INSERT INTO ";
    // The name is appended to the text already in the buffer, and the total length is returned: 12
    // for "INSERT INTO " plus 12 for "\"LIB_ORDERS\"" gives 24.
    EXPECT_EQ(X_CTD_AppendCreateName(orders, caps, dbms, name, sizeof name), 24u);
    EXPECT_STREQ(name, "INSERT INTO \"LIB_ORDERS\"");
    char table[40] = "T:", collection[40] = "C:";
    // The table piece and the collection piece go to separate buffers, each appended to its
    // prefix. The call returns 1, and the collection buffer keeps its "C:" untouched.
    EXPECT_EQ(X_CTD_AppendSplitName(orders, dbms, table, sizeof table, collection, sizeof collection), 1);
    EXPECT_STREQ(table, "T:\"LIB_ORDERS\"");  // collections emulated: no collection piece
    EXPECT_STREQ(collection, "C:");
    const std::string insert = std::string(name) + " (\"ORDNO\", \"CUSTNO\", \"AMOUNT\", \"NOTE\") VALUES ";
    ASSERT_EQ(db.exec(insert + "(1, 'C1', 150.25, 'first')"), "");
    ASSERT_EQ(db.exec(insert + "(2, 'C2', 50, 'second')"), "");
    // A second row with ORDNO 1 is refused by the unique index the key became.
    EXPECT_NE(db.exec(insert + "(1, 'C9', 1, '')"), "");  // the key's unique index holds

    // a statement that does not fit is not written
    char tiny[12] = "unchanged";
    // tiny has 12 bytes. The call returns the full length the statement needs, leaves "" in the
    // buffer, and with the large buffer returns that same length.
    size_t viewLength = X_CTD_BuildCreateView(orders, caps, dbms, 0, tiny, sizeof tiny);
    EXPECT_GT(viewLength, sizeof tiny);
    EXPECT_STREQ(tiny, "");
    EXPECT_EQ(X_CTD_BuildCreateView(orders, caps, dbms, 0, out.data(), out.size()), viewLength);
    ASSERT_EQ(db.exec(out.data()), "") << out.data();
    // Only order 1, with AMOUNT 150.25, is above 100.
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM \"LIB_BIGORD\""), 1);

    // no collection commands, no identity statement, no primary-key statements on SQLite
    char create[200] = "x", grantCollection[200] = "x", grantTable[200] = "x";
    // Returns 1 and empties all three outputs; the last argument is the size shared by the three
    // buffers.
    EXPECT_EQ(X_CTD_BuildCollectionCommands(orders, caps, dbms, create, grantCollection, grantTable, 200), 1);
    EXPECT_STREQ(create, "");
    EXPECT_STREQ(grantCollection, "");
    EXPECT_STREQ(grantTable, "");
    EXPECT_EQ(X_CTD_BuildIdentityColumnStatement(orders, caps, dbms, out.data(), out.size()), 0u);
    uint16_t count = 7;
    // The fourth argument may be null. The call returns 0 and sets the statement count, preset to
    // 7, to 0.
    EXPECT_EQ(X_CTD_BuildPrimaryKeyStatements(orders, caps, dbms, nullptr, 1, 1, &count, out.data(), out.size()), 0u);
    EXPECT_EQ(count, 0);

    // Save the rows, drop view, indexes and table, create the changed table and refill it.
    ASSERT_GT(X_CTD_BuildTableCopy(orders, caps, dbms, "SAV", out.data(), out.size()), 0u);
    ASSERT_EQ(db.exec(out.data()), "") << out.data();
    // 22 is "DROP VIEW " (10) plus "\"LIB_BIGORD\"" (12).
    EXPECT_EQ(X_CTD_DropViewStatement(orders, caps, dbms, 0, out.data(), out.size()), 22u);
    EXPECT_STREQ(out.data(), "DROP VIEW \"LIB_BIGORD\"");
    ASSERT_EQ(db.exec(out.data()), "");
    for (uint16_t i = 0; i < 2; ++i) {
        // SQLite drops indexes with their table: only an explicit request builds the statement
        EXPECT_EQ(X_CTD_DropIndexStatement(orders, caps, dbms, i, out.data(), out.size(), 0), 0u);
        // A last argument of 0 returns 0 without a statement; 1 builds the DROP INDEX anyway, so
        // it is executed here.
        ASSERT_GT(X_CTD_DropIndexStatement(orders, caps, dbms, i, out.data(), out.size(), 1), 0u);
        ASSERT_EQ(db.exec(out.data()), "") << out.data();
    }
    // A null suffix names the table itself, not a copy.
    X_CTD_DropPrefixedTableStatement(orders, caps, dbms, nullptr, out.data(), out.size());
    EXPECT_STREQ(out.data(), "DROP TABLE \"LIB_ORDERS\"");
    ASSERT_EQ(db.exec(out.data()), "");

    X_CTD_TABLE_DEFINITION* changed = nullptr;
    X_CTD_ReadDefinition(dir.file("changed.ctd", changedOrders()).c_str(), &changed, 1, 1, caps, "SQLITE");
    ASSERT_NE(changed, nullptr);
    ASSERT_GT(X_CTD_BuildCreateTable(changed, caps, dbms, out.data(), out.size()), 0u);
    ASSERT_EQ(db.exec(out.data()), "") << out.data();
    // Fills the new table from the "SAV" copy using the old definition's columns. NOTE moves from
    // VARCHAR to long text and keeps its value, and the query below checks it.
    ASSERT_GT(X_CTD_BuildInsertFromCopy(changed, orders, caps, dbms, "SAV", out.data(), out.size()), 0u);
    ASSERT_EQ(db.exec(out.data()), "") << out.data();
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM \"LIB_ORDERS\" WHERE \"NOTE\" = 'first' AND \"AMOUNT\" = 150.25"), 1);
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM \"LIB_ORDERS\""), 2);
    // an old definition with fewer columns than the new one builds nothing
    X_CTD_TABLE_DEFINITION* narrow = nullptr;
    // A hand-built old definition with only ORDNO, one column against the changed definition's
    // four.
    X_CTD_CreateTableDefinition(&narrow, "ORDERS_I", "ORDERS", "", "LIB", 0, 0, "", "", "", "", nullptr, "", "LIB", 'Y',
                                ' ', '@');
    X_CTD_AddColumn(narrow, "ORDNO", "", 'D', 9, 0, 1, 0, "ORDNO", 0, ' ', 0);
    std::strcpy(out.data(), "x");
    // The buffer is preset to "x" so the check shows it was emptied when nothing is built and 0 is
    // returned.
    EXPECT_EQ(X_CTD_BuildInsertFromCopy(changed, narrow, caps, dbms, "SAV", out.data(), out.size()), 0u);
    EXPECT_STREQ(out.data(), "");
    X_CTD_FreeTableDefinition(&narrow);
    // 27 is "DROP TABLE " (11) plus "\"LIB_ORDERS_SAV\"" (16).
    EXPECT_EQ(X_CTD_DropPrefixedTableStatement(orders, caps, dbms, "SAV", out.data(), out.size()), 27u);
    EXPECT_STREQ(out.data(), "DROP TABLE \"LIB_ORDERS_SAV\"");
    ASSERT_EQ(db.exec(out.data()), "");

    // The definition written out and read back writes the same text again.
    const std::string first = (dir.path() / "first.ctd").string(), second = (dir.path() / "second.ctd").string();
    // Written, read back and written again; matching files show that writing what was read
    // reproduces the same text.
    X_CTD_WriteDefinition(first.c_str(), orders);
    X_CTD_TABLE_DEFINITION* back = nullptr;
    X_CTD_ReadDefinition(first.c_str(), &back, 1, 1, caps, "SQLITE");
    X_CTD_WriteDefinition(second.c_str(), back);
    EXPECT_EQ(readFile(second), readFile(first));
    // Written lines are indented and end in "\r\n".
    EXPECT_NE(readFile(first).find("  TABLE=ORDERS\r\n"), std::string::npos);
    // read without its views and indexes, the definition has none to build
    X_CTD_ReadDefinition(first.c_str(), &back, 0, 0, caps, "SQLITE");
    // Read with 0, 0 in place of 1, 1, the definition has no view 0, so the build returns 0.
    EXPECT_EQ(X_CTD_BuildCreateView(back, caps, dbms, 0, out.data(), out.size()), 0u);

    X_CTD_FreeTableDefinition(&back);
    X_CTD_FreeTableDefinition(&changed);
    // Free sets the caller's pointer to null.
    X_CTD_FreeTableDefinition(&orders);
    EXPECT_EQ(orders, nullptr);
    // a missing record builds nothing
    EXPECT_EQ(X_CTD_BuildCreateTable(nullptr, caps, dbms, out.data(), out.size()), 0u);
    // A null record returns 0 and leaves "" in the buffer.
    EXPECT_STREQ(out.data(), "");
}

TEST(ExportedTableDefinition, RecordBuiltByHandOnOracle)
{
    useDbms("ORACLE");
    const X_CTD_CAPABILITY_TABLE* caps = SMISC_sGetDBMSTypes();
    const X_CTD_DBMS_INFO* dbms = SSQL_pGetDBMSInfo();
    X_CTD_TABLE_DEFINITION* r = nullptr;
    // The encrypted flag is passed by pointer; the other tests pass null there.
    const char encrypted = 'N';
    X_CTD_CreateTableDefinition(&r, "ORDERS_I", "ORDERS", "Orders", "LIB", 0, 0, "", "", "", "", &encrypted, "", "LIB",
                                'Y', ' ', '@');
    ASSERT_NE(r, nullptr);
    // The plain columns return 0 and X_RRNO returns 7, the value of each call's last argument.
    EXPECT_EQ(X_CTD_AddColumn(r, "ORDNO", "Order number", 'D', 9, 0, 1, 0, "ORDNO", 0, ' ', 0), 0);
    // TOTAL asks for 40 digits with 2 decimals, which is more than Oracle's
    // TYPE_DECIMAL_MAX_DIGITS of 38 seen in the capability test.
    EXPECT_EQ(X_CTD_AddColumn(r, "TOTAL", "Total", 'D', 40, 2, 0, 0, "TOTAL", 0, ' ', 0), 0);
    EXPECT_EQ(X_CTD_AddColumn(r, "X_RRNO", "", 'I', 0, 0, 0, 1, "X_RRNO", 0, ' ', 7), 7);
    X_CTD_AddPrimaryKeyColumn(r, "ORDERS_PK", "ORDNO");
    // The clause is kept for ORACLE only and is returned in CREATE TABLE below; 1 means it was
    // attached.
    EXPECT_EQ(X_CTD_AddAppendClause(r, "ORACLE", " TABLESPACE USERS"), 1);
    X_CTD_AddIndex(r, "BYTOTAL", 1);
    X_CTD_AddKeyToLastIndex(r, "TOTAL", 1);
    EXPECT_EQ(X_CTD_AddIndexAppendClause(r, "BYTOTAL", "ORACLE", " TABLESPACE IDX"), 1);
    // An index name that is not in the record returns 0 and attaches nothing.
    EXPECT_EQ(X_CTD_AddIndexAppendClause(r, "NOSUCH", "ORACLE", " X"), 0);
    X_CTD_AddIndex(r, "DROPPED", 0);
    // RemoveLastIndex removes only DROPPED, the index added last, so BYTOTAL stays as index 0.
    X_CTD_RemoveLastIndex(r);
    X_CTD_AddView(r, "BIG", "BIG_I", "SELECT \"ORDNO\" FROM \"LIB\".\"ORDERS\"", "");

    std::vector<char> out(kOut);
    ASSERT_GT(X_CTD_BuildCreateTable(r, caps, dbms, out.data(), out.size()), 0u);
    const std::string create = out.data();
    // On Oracle the collection qualifies the table as "LIB"."ORDERS" instead of being joined into
    // its name.
    EXPECT_EQ(create.rfind("CREATE TABLE \"LIB\".\"ORDERS\" (", 0), 0u) << create;
    EXPECT_NE(create.find(" TABLESPACE USERS"), std::string::npos) << create;
    // TOTAL's 40 digits are beyond Oracle's 38: a warning, and the column is cut to 38
    EXPECT_NE(create.find("\"TOTAL\" NUMBER(38,2)"), std::string::npos) << create;
    uint16_t info = 0, warnings = 0, fatal = 0;
    X_CTD_CountMessages(r, &info, &warnings, &fatal);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(fatal, 0);
    char text[300] = "x";
    // 'Y' in the last argument asks for fatal messages only; there are none, so "" comes back.
    X_CTD_NextMessage(r, text, sizeof text, 'Y', 'Y');  // no fatal message
    EXPECT_STREQ(text, "");
    X_CTD_NextMessage(r, text, sizeof text, 'Y', 'N');
    EXPECT_EQ(std::string(text).rfind("(0393)", 0), 0u) << text;

    char table[40] = "", collection[5] = "";
    // "\"LIB\"" is 5 characters plus the terminator, one more than collection's 5 bytes, so the
    // call returns 0 and leaves it empty while the table piece is still appended.
    EXPECT_EQ(X_CTD_AppendSplitName(r, dbms, table, sizeof table, collection, sizeof collection), 0);
    EXPECT_STREQ(table, "\"ORDERS\"");
    EXPECT_STREQ(collection, "");  // "LIB" and its delimiters need 6 bytes
    char wide[6] = "";
    // The table buffer is emptied again because the call appends to what it holds.
    table[0] = '\0';
    EXPECT_EQ(X_CTD_AppendSplitName(r, dbms, table, sizeof table, wide, sizeof wide), 1);
    EXPECT_STREQ(wide, "\"LIB\"");

    // only the index added last was removed
    ASSERT_GT(X_CTD_BuildCreateIndex(r, caps, dbms, 0, out.data(), out.size()), 0u);
    // The index was added with its key descending, and its ORACLE clause follows the key list.
    EXPECT_NE(std::string(out.data()).find("\"TOTAL\" DESC"), std::string::npos) << out.data();
    EXPECT_NE(std::string(out.data()).find(" TABLESPACE IDX"), std::string::npos) << out.data();
    // CREATE TABLE added the record-number indexes (CREATE_RRNO_INDEXES=Y, X_RRNO the last column): the
    // unique index's keys and X_RRNO as "BYTOTALR", the primary key's and X_RRNO as "ORDERS_PR"
    ASSERT_GT(X_CTD_BuildCreateIndex(r, caps, dbms, 1, out.data(), out.size()), 0u);
    // BYTOTALR is BYTOTAL with an R added, and its keys are BYTOTAL's plus X_RRNO.
    EXPECT_STREQ(out.data(), "CREATE INDEX \"LIB\".\"BYTOTALR\" ON \"LIB\".\"ORDERS\" ( \"TOTAL\" DESC, \"X_RRNO\")");
    ASSERT_GT(X_CTD_BuildCreateIndex(r, caps, dbms, 2, out.data(), out.size()), 0u);
    // ORDERS_PR is built from ORDERS_PK, and its keys are the key column plus X_RRNO.
    EXPECT_STREQ(out.data(), "CREATE INDEX \"LIB\".\"ORDERS_PR\" ON \"LIB\".\"ORDERS\" ( \"ORDNO\", \"X_RRNO\")");
    // No index 3 exists, so nothing is built.
    EXPECT_EQ(X_CTD_BuildCreateIndex(r, caps, dbms, 3, out.data(), out.size()), 0u);

    uint16_t count = 0;
    // Returns the statements packed one after another, each closed by its NUL, and sets count to
    // how many there are.
    size_t keys = X_CTD_BuildPrimaryKeyStatements(r, caps, dbms, nullptr, 1, 1, &count, out.data(), out.size());
    ASSERT_EQ(count, 2);
    // two statements, each closed by its NUL
    const std::string dropKey(out.data());
    const std::string addKey(out.data() + dropKey.size() + 1);
    // The length covers both statements and the NUL between them, but not the final NUL.
    EXPECT_EQ(dropKey.size() + 1 + addKey.size(), keys);
    EXPECT_EQ(dropKey, "ALTER TABLE \"LIB\".\"ORDERS\" DROP PRIMARY KEY CASCADE");
    EXPECT_EQ(addKey, "ALTER TABLE \"LIB\".\"ORDERS\" ADD PRIMARY KEY (\"ORDNO\")");

    // The record-number block: T the qualified table, B the internal name and the column.
    const std::string t = "\"LIB\".\"ORDERS\"";
    // The second argument may be null. The returned length equals the text's strlen.
    size_t block = X_CTD_BuildOracleRrnoBlock(r, nullptr, dbms, out.data(), out.size());
    const std::string rrno = out.data();
    EXPECT_EQ(rrno.size(), block);
    EXPECT_EQ(rrno.rfind("DECLARE CursorId INTEGER;ret INTEGER;MaxRRNO  NUMERIC;NextSeq  NUMERIC;BEGIN /* Set each "
                         "column to a unique value */UPDATE " +
                             t +
                             " SET \"X_RRNO\"=ROWNUM;/* Determine the maximum value assigned to use in Sequence "
                             "*/SELECT MAX(\"X_RRNO\") INTO MaxRRNO  FROM " +
                             t + ";IF MaxRRNO IS NULL",
                         0),
              0u)
        << rrno;
    // The sequence and trigger names join the internal name ORDERS_I and the column X_RRNO, giving
    // ORDERS_IX_RRNO, then add _SEQ or _TRG.
    EXPECT_NE(rrno.find("'CREATE SEQUENCE \"LIB\".\"ORDERS_IX_RRNO_SEQ\" START WITH ' || NextSeq"), std::string::npos);
    EXPECT_NE(rrno.find("'CREATE OR REPLACE TRIGGER \"LIB\".\"ORDERS_IX_RRNO_TRG\" BEFORE INSERT ON " + t +
                        " FOR EACH ROW BEGIN SELECT \"ORDERS_IX_RRNO_SEQ\".NEXTVAL INTO :new.\"X_RRNO\" FROM DUAL;"),
              std::string::npos);
    const std::string end = "WHEN OTHERS THEN DBMS_SQL.CLOSE_CURSOR(CursorId ); RAISE;END;";
    ASSERT_GT(rrno.size(), end.size());
    EXPECT_EQ(rrno.substr(rrno.size() - end.size()), end);

    // Another product leaves the caller's buffer as it was.
    useDbms("SQLITE");
    // After switching the DBMS to SQLite, the buffer is preset so the check shows the call returns
    // 0 without touching it.
    std::strcpy(out.data(), "kept");
    EXPECT_EQ(X_CTD_BuildOracleRrnoBlock(r, nullptr, SSQL_pGetDBMSInfo(), out.data(), out.size()), 0u);
    EXPECT_STREQ(out.data(), "kept");
    X_CTD_FreeTableDefinition(&r);
}

TEST(ExportedExportFile, RecordsWrittenCompressedAndReadBack)
{
    TempDir dir;
    const std::string path = (dir.path() / "orders.exp").string();
    X_CTD_EXPORT_FILE* out = nullptr;
    // Mode 3 opens for writing with compression; the header check below finds COMP, while mode 2
    // in the last test writes NORM, and mode 1 reads.
    ASSERT_EQ(X_CTD_OpenExportFile(path.c_str(), &out, 3), 1);
    uint16_t* code = nullptr;
    uint16_t* fieldCount = nullptr;
    // Returns the handle's field array and points code and fieldCount into the handle's current
    // record. The caller fills all three and then calls WriteExportRecord, so the same array is
    // reused for the second record.
    X_CTD_EXPORT_FIELD* fields = X_CTD_ExportRecord(out, &code, &fieldCount);
    ASSERT_NE(fields, nullptr);
    *code = 17;
    *fieldCount = 2;
    fields[0].length = 6;
    std::memcpy(fields[0].data, "ORDERS", 6);
    fields[1].length = 500;
    // 500 identical bytes form a run that the compressed mode can shrink.
    std::memset(fields[1].data, ' ', 500);  // a run that compresses
    ASSERT_EQ(X_CTD_WriteExportRecord(out), 0);
    *code = 18;
    *fieldCount = 1;
    fields[0].length = 3;
    std::memcpy(fields[0].data, "LIB", 3);
    ASSERT_EQ(X_CTD_WriteExportRecord(out), 0);
    // Close writes an end record with code 999, returns 1 and nulls the caller's pointer.
    ASSERT_EQ(X_CTD_CloseExportFile(&out), 1);
    EXPECT_EQ(out, nullptr);
    const std::string file = readFile(path);
    // The file starts with a 26-byte header that ends in the mode tag.
    EXPECT_EQ(file.substr(0, 26), "VELMORK731EXPORTFILE=COMP=");
    // Written plainly, the 500 blanks alone would exceed 100 bytes, so the small size shows the
    // run was compressed.
    EXPECT_LT(file.size(), 100u);  // the 500 blanks are one repeat item

    X_CTD_EXPORT_FILE* in = nullptr;
    ASSERT_EQ(X_CTD_OpenExportFile(path.c_str(), &in, 1), 1);
    // The field array and pointers are fetched again because they belong to the new handle.
    fields = X_CTD_ExportRecord(in, &code, &fieldCount);
    // Each record read returns 0 and overwrites code, fieldCount and fields in place.
    ASSERT_EQ(X_CTD_ReadExportRecord(in), 0);
    EXPECT_EQ(*code, 17);
    ASSERT_EQ(*fieldCount, 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields[0].data), fields[0].length), "ORDERS");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields[1].data), fields[1].length), std::string(500, ' '));
    ASSERT_EQ(X_CTD_ReadExportRecord(in), 0);
    EXPECT_EQ(*code, 18);
    ASSERT_EQ(*fieldCount, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields[0].data), fields[0].length), "LIB");
    ASSERT_EQ(X_CTD_ReadExportRecord(in), 0);  // the end record the close wrote
    EXPECT_EQ(*code, 999);
    EXPECT_EQ(*fieldCount, 0);
    // Past the end record, the read returns 1.
    EXPECT_EQ(X_CTD_ReadExportRecord(in), 1);  // end of file
    EXPECT_EQ(X_CTD_CloseExportFile(&in), 1);

    // A file with another header is refused; the handle is released by the close all the same.
    X_CTD_EXPORT_FILE* wrong = nullptr;
    // An unknown mode tag makes the open return 0, but a handle is still set, so the close below
    // is still needed to release it.
    EXPECT_EQ(X_CTD_OpenExportFile(dir.file("wrong.exp", "VELMORK731EXPORTFILE=ZZZZ=xxxx").c_str(), &wrong, 1), 0);
    X_CTD_CloseExportFile(&wrong);
    EXPECT_EQ(wrong, nullptr);
    EXPECT_EQ(X_CTD_CloseExportFile(&wrong), 1);  // a null handle
    // A null handle gives 2 from the read and null from ExportRecord.
    EXPECT_EQ(X_CTD_ReadExportRecord(nullptr), 2);
    EXPECT_EQ(X_CTD_ExportRecord(nullptr, &code, &fieldCount), nullptr);
}

// A C program of the environment's table tools compiles against the header.
TEST(ExportedHeader, CompilesAsC)
{
    // The program uses the header's types and entry points as a C caller would. It is only checked
    // for syntax, never linked or run, so its file names and arguments do not matter.
    TempDir dir;
    const std::string program = dir.file("tool.c", R"(#include "dqov/tables/dqov_tables.h"
#include <stdio.h>

int main(int argc, char** argv)
{
    X_CTD_CAPABILITY_TABLE* caps = NULL;
    X_CTD_TABLE_DEFINITION* record = NULL;
    X_CTD_EXPORT_FILE* file = NULL;
    uint16_t* code = NULL;
    uint16_t* count = NULL;
    X_CTD_EXPORT_FIELD* fields;
    char error[256], statement[4096], text[300];
    uint16_t info, warnings, fatal;
    if (argc < 3 || X_CTD_Load_Capabilities(argv[1], &caps, error, sizeof error) != 0)
        return 1;
    X_CTD_ReadDefinition(argv[2], &record, 1, 1, caps, "SQLITE");
    if (X_CTD_BuildCreateTable(record, SMISC_sGetDBMSTypes(), SSQL_pGetDBMSInfo(), statement, sizeof statement) <
        sizeof statement)
        puts(statement);
    X_CTD_CountMessages(record, &info, &warnings, &fatal);
    X_CTD_NextMessage(record, text, sizeof text, 'Y', 'N');
    if (X_CTD_OpenExportFile("out.exp", &file, 2)) {
        fields = X_CTD_ExportRecord(file, &code, &count);
        *code = 1;
        *count = 1;
        fields[0].length = 0;
        X_CTD_WriteExportRecord(file);
    }
    X_CTD_CloseExportFile(&file);
    X_CTD_FreeTableDefinition(&record);
    X_CTD_FreeCapabilities(&caps);
    return QV_Remove_Function_Objects("C", "DEM", "FN00001") != 0;
}
)");
    // -Werror with -pedantic and -Wall -Wextra under C99 turns any warning from the header into a
    // failure; DQOV_SOURCE_DIR locates the include directory.
    const std::string command = "gcc -x c -std=c99 -pedantic -Wall -Wextra -Werror -fsyntax-only -I '" +
                                std::string(DQOV_SOURCE_DIR) + "/include' '" + program + "'";
    const testsupport::CommandResult ran = testsupport::runCommand(command, testsupport::Errors::WithOutput);
    EXPECT_EQ(ran.status, 0) << ran.out;
    // Errors::WithOutput gathers the compiler's messages into out, so an empty out means no
    // warning at all.
    EXPECT_EQ(ran.out, "");
}

// A message longer than the caller's buffer is cut to it, never lost: the
// length returned tells the caller it was cut, and the next call gives the
// next message.
TEST(ExportedTableDefinition, AMessageIsCutToTheBufferNeverLost)
{
    TempDir dir;
    X_CTD_TABLE_DEFINITION* r = nullptr;
    // With a null capability table the file is still read. LEN=5 before DEFINE_TABLE and the
    // unknown NAMEX=1 each add a warning, and the record is created anyway.
    X_CTD_ReadDefinition(dir.file("bad.ctd", "LEN=5\nDEFINE_TABLE\nNAMEX=1\n").c_str(), &r, 1, 1, nullptr, "SQLITE");
    ASSERT_NE(r, nullptr);
    const std::string first = "(0387) WARNING - CTD identifier/string \"LEN=5\" used out of context or invalidly. "
                              "String has been ignored.";
    const std::string second = "(0388) WARNING - CTD identifier/string \"NAMEX=1\" is unknown or invalid. String "
                               "has been ignored.";
    char small[20] = "old";
    // 20 bytes hold the first 19 characters and the terminator; the full length is returned so the
    // caller can tell the text was cut.
    EXPECT_EQ(X_CTD_NextMessage(r, small, sizeof small, 'Y', 'N'), first.size());
    EXPECT_EQ(std::string(small), first.substr(0, 19));
    char whole[300] = "old";
    EXPECT_EQ(X_CTD_NextMessage(r, whole, sizeof whole, 'N', 'N'), second.size());
    EXPECT_EQ(std::string(whole), second);
    // After the last message the call returns 0 and writes "".
    EXPECT_EQ(X_CTD_NextMessage(r, whole, sizeof whole, 'N', 'N'), 0u);
    EXPECT_STREQ(whole, "");
    // 'Y' starts again from the first message; a size of 1 leaves room only for the terminator, so
    // "" is written while the full length is still returned.
    EXPECT_EQ(X_CTD_NextMessage(r, small, 1, 'Y', 'N'), first.size());  // room for the terminator only
    EXPECT_STREQ(small, "");
    // A null buffer of size 0 gets only the length, and the call still moves on to the next
    // message.
    EXPECT_EQ(X_CTD_NextMessage(r, nullptr, 0, 'N', 'N'), second.size());  // no buffer: the length alone
    X_CTD_FreeTableDefinition(&r);
}

// With internal names, the primary-key statements name the key's column by
// the column's internal name whether or not CREATE TABLE ran first.
TEST(ExportedTableDefinition, KeyStatementsNameTheInternalColumnBeforeCreateTable)
{
    TempDir dir;
    std::string env = readFile(sampleEnvironmentFile());
    // 27 is the length of "DATABASE_PRODUCT=SQLSERVER\n" (17 + 9 + 1). The replacement adds
    // USE_INTERNAL_NAMES=Y right after that line; if the line were missing, find gives npos and
    // replace throws.
    env.replace(env.find("DATABASE_PRODUCT=SQLSERVER\n"), 27, "DATABASE_PRODUCT=SQLSERVER\nUSE_INTERNAL_NAMES=Y\n");
    SMISC_SetDBMSEnvironment(dir.file("env.dat", env).c_str(), "MSSQLS");
    const X_CTD_CAPABILITY_TABLE* caps = SMISC_sGetDBMSTypes();
    const X_CTD_DBMS_INFO* dbms = SSQL_pGetDBMSInfo();
    X_CTD_TABLE_DEFINITION* r = nullptr;
    X_CTD_CreateTableDefinition(&r, "ORDERS_I", "ORDERS", "", "LIB", 0, 0, "", "", "", "", nullptr, "", "LIB", 'Y', ' ',
                                '@');
    // The column's internal name, ID_I, is the name the statements below must use.
    X_CTD_AddColumn(r, "ID", "", 'I', 0, 0, 1, 0, "ID_I", 0, 0, 0);
    EXPECT_EQ(X_CTD_AddPrimaryKeyColumn(r, "PK", "ID"), 1);
    EXPECT_EQ(X_CTD_AddIndex(r, "BYID", 0), 1);
    EXPECT_EQ(X_CTD_AddKeyToLastIndex(r, "ID", 1), 1);
    std::vector<char> out(kOut);
    uint16_t count = 0;
    // No CREATE TABLE has run on this record. With 0 in the fifth argument only the ADD statement
    // comes, so count is 1.
    X_CTD_BuildPrimaryKeyStatements(r, caps, dbms, nullptr, 0, 1, &count, out.data(), out.size());
    EXPECT_EQ(count, 1);
    // The table also appears under its internal name ORDERS_I, and the constraint name is PK_
    // followed by that internal name.
    EXPECT_STREQ(out.data(), "ALTER TABLE \"LIB\".\"ORDERS_I\" ADD CONSTRAINT \"PK_ORDERS_I\" PRIMARY KEY (\"ID_I\")");
    X_CTD_BuildCreateIndex(r, caps, dbms, 0, out.data(), out.size());
    EXPECT_STREQ(out.data(), "CREATE INDEX \"BYID\" ON \"LIB\".\"ORDERS_I\" ( \"ID_I\" DESC)");
    // a column added after the key gives the key its internal name too
    X_CTD_TABLE_DEFINITION* later = nullptr;
    // The key is added before its column exists, and the first key build runs in that state; its
    // output is not checked.
    X_CTD_CreateTableDefinition(&later, "T_I", "T", "", "", 0, 0, "", "", "", "", nullptr, "", "", 'Y', ' ', '@');
    X_CTD_AddPrimaryKeyColumn(later, "PK", "A");
    X_CTD_BuildPrimaryKeyStatements(later, caps, dbms, nullptr, 0, 1, &count, out.data(), out.size());
    X_CTD_AddColumn(later, "A", "", 'I', 0, 0, 1, 0, "A_I", 0, 0, 0);
    X_CTD_BuildPrimaryKeyStatements(later, caps, dbms, nullptr, 0, 1, &count, out.data(), out.size());
    // Built again once the column exists, the statement uses the column's internal name A_I.
    EXPECT_STREQ(out.data(), "ALTER TABLE \"T_I\" ADD CONSTRAINT \"PK_T_I\" PRIMARY KEY (\"A_I\")");
    X_CTD_FreeTableDefinition(&later);
    X_CTD_FreeTableDefinition(&r);
}

// The handle pointer of an open is its output: whatever it held is not read
// (a variable never set, a handle still open), and a file still open in the
// caller's copy stays the caller's, closed by its own close with its end record.
TEST(ExportedExportFile, OpenSetsTheHandleWithoutReadingIt)
{
    TempDir dir;
    const std::string firstPath = (dir.path() / "first.exp").string();
    const std::string secondPath = (dir.path() / "second.exp").string();
    // A non-null value that no open returned; the open must only write through the pointer, never
    // read or close what it held.
    X_CTD_EXPORT_FILE* handle = reinterpret_cast<X_CTD_EXPORT_FILE*>(static_cast<uintptr_t>(0x1234));
    ASSERT_EQ(X_CTD_OpenExportFile(firstPath.c_str(), &handle, 2), 1);
    X_CTD_EXPORT_FILE* first = handle;
    // The variable is reused for a second open while the first file stays open through the copy in
    // first.
    ASSERT_EQ(X_CTD_OpenExportFile(secondPath.c_str(), &handle, 2), 1);
    // Two open handles in turn are different.
    EXPECT_NE(handle, first);
    uint16_t* code = nullptr;
    uint16_t* fieldCount = nullptr;
    X_CTD_EXPORT_FIELD* fields = X_CTD_ExportRecord(first, &code, &fieldCount);
    *code = 12;
    *fieldCount = 1;
    fields[0].length = 2;
    std::memcpy(fields[0].data, "AB", 2);
    EXPECT_EQ(X_CTD_WriteExportRecord(first), 0);
    // Each handle is closed by its own close, and each file gets its own end record.
    EXPECT_EQ(X_CTD_CloseExportFile(&first), 1);
    EXPECT_EQ(X_CTD_CloseExportFile(&handle), 1);
    // header, the record (code 12, a field of two bytes) and the end record (999, no field)
    const std::string header = "VELMORK731EXPORTFILE=NORM=";
    // The second literal starts at "AB" because "\x02AB" would read A and B as more hex digits;
    // the length 18 (10 + 2 + 6) is passed because the bytes contain NULs.
    EXPECT_EQ(readFile(firstPath), header + std::string("\x00\x00\x00\x08\x00\x12\x00\x00\x00\x02"
                                                        "AB\x00\x00\x00\x02\x09\x99",
                                                        18));
    // The second file holds only the header and the six-byte end record.
    EXPECT_EQ(readFile(secondPath), header + std::string("\x00\x00\x00\x02\x09\x99", 6));
}
