// The DDL of every section of the sample database environment file: run on
// the real databases of SQLite, PostgreSQL and MariaDB (the MYSQL section),
// and compared with texts derived by hand from the type and statement rules
// for the products that cannot run here.
#include "support.h"

#include <gtest/gtest.h>

using namespace ctdtest;

namespace {

// One table whose columns meet the type rules that differ most between the
// sections: TINYINT, NUMERIC with decimals, DATETIME with fractions, DATE,
// LONGVARCHAR and ALPHA longer than 50.
const char* const kOrders = "DEFINE_TABLE\n  TABLE=ORDERS\n  COLLECTION=LIB\n"
                            "DEFINE_COLUMNS\n"
                            "  NAME=ORDNO\n    TYPE=DECIMAL\n    LEN=9\n    DEC=0\n    NOT_NULL\n"
                            "  NAME=CUSTNO\n    TYPE=CHAR\n    LEN=10\n    NOT_NULL\n"
                            "  NAME=NAME\n    TYPE=ALPHA\n    LEN=60\n"
                            "  NAME=AMOUNT\n    TYPE=NUMERIC\n    LEN=11\n    DEC=2\n"
                            "  NAME=SMALL\n    TYPE=TINYINT\n"
                            "  NAME=CREATED\n    TYPE=DATETIME\n    LEN=26\n    DEC=6\n"
                            "  NAME=D\n    TYPE=DATE\n"
                            "  NAME=NOTE\n    TYPE=LONGVARCHAR\n"
                            "DEFINE_PRIMARY_KEYS\n  NAME=PK\n    COLUMN=ORDNO\n"
                            "DEFINE_INDEX\n  NAME=ORDERS_CUST\n  UNIQUE\n  DEFINE_INDEX_KEYS\n"
                            "    COLUMN=CUSTNO\n    COLUMN=ORDNO\n    DESCENDING\n";

// The texts one section is expected to build from kOrders: the CREATE TABLE, the CREATE of index
// 0, the DROP of index 0 and the primary-key drop, with the message numbers numbers() reports once
// the table has been built.
struct Expected {
    const char* section;
    const char* createTable;
    const char* createIndex;
    const char* dropIndex;
    const char* dropKey;
    // Compared in order with duplicates kept: MSACCESS expects 392 three times and 393 twice, in
    // that sequence.
    std::vector<int> messages;
};

// The column texts shared by several sections.
#define Q "\""
// The first three columns as DB2400, DB2UWO, MSSQLS and SQLANYWHERE spell them. ALPHA of 60 comes
// out as VARCHAR(60). ORACLE (NUMBER, VARCHAR2) and MSACCESS (LONG, TEXT) write theirs out in
// full.
#define ORD Q "ORDNO" Q " DECIMAL(9,0) NOT NULL," Q "CUSTNO" Q " CHAR(10) NOT NULL," Q "NAME" Q " VARCHAR(60),"
// Closes the statement with an unnamed primary-key clause. MSSQLS names its key constraint
// PK_ORDERS, so it does not use this.
#define KEY ", PRIMARY KEY(" Q "ORDNO" Q "))"
// The unique index on CUSTNO and ORDNO DESC of "LIB"."ORDERS". The caller passes the index name
// already quoted: qualified by the collection for DB2, ORACLE and SQLANYWHERE, bare for MSSQLS.
#define IDX(name)                                                                                                      \
    "CREATE UNIQUE INDEX " name " ON " Q "LIB" Q "." Q "ORDERS" Q " ( " Q "CUSTNO" Q ", " Q "ORDNO" Q " DESC)"

// Sections with no database to run on here, so their statements are compared character by
// character. MSACCESS joins collection and table into "LIB_ORDERS" and names its index bare.
// MSSQLS drops an index through table.index. ORACLE drops the key with CASCADE and leaves a blank
// after TIMESTAMP(6).
const Expected kWithoutServer[] = {
    {"DB2400",
     "CREATE TABLE \"LIB\".\"ORDERS\" (" ORD "\"AMOUNT\" DECIMAL(11,2),\"SMALL\" SMALLINT,\"CREATED\" TIMESTAMP,"
     "\"D\" DATE,\"NOTE\" CLOB(1048576)" KEY,
     IDX("\"LIB\".\"ORDERS_CUST\""),
     "DROP INDEX \"LIB\".\"ORDERS_CUST\"",
     "ALTER TABLE \"LIB\".\"ORDERS\" DROP PRIMARY KEY",
     {392}},
    {"DB2UWO",
     "CREATE TABLE \"LIB\".\"ORDERS\" (" ORD "\"AMOUNT\" DECIMAL(11,2),\"SMALL\" SMALLINT,\"CREATED\" TIMESTAMP,"
     "\"D\" DATE,\"NOTE\" CLOB(1048576)" KEY,
     IDX("\"LIB\".\"ORDERS_CUST\""),
     "DROP INDEX \"LIB\".\"ORDERS_CUST\"",
     "ALTER TABLE \"LIB\".\"ORDERS\" DROP PRIMARY KEY",
     {392, 393}},
    {"MSACCESS",
     "CREATE TABLE \"LIB_ORDERS\" (\"ORDNO\" LONG NOT NULL,\"CUSTNO\" CHAR(10) NOT NULL,\"NAME\" TEXT(60),"
     "\"AMOUNT\" DOUBLE,\"SMALL\" TINYINT,\"CREATED\" DATETIME,\"D\" DATETIME,\"NOTE\" MEMO" KEY,
     "CREATE UNIQUE INDEX \"ORDERS_CUST\" ON \"LIB_ORDERS\" ( \"CUSTNO\", \"ORDNO\" DESC)",
     "DROP INDEX \"ORDERS_CUST\"",
     "ALTER TABLE \"LIB_ORDERS\" DROP PRIMARY KEY",
     {392, 392, 393, 393, 392}},
    {"ORACLE",
     "CREATE TABLE \"LIB\".\"ORDERS\" (\"ORDNO\" NUMBER(9,0) NOT NULL,\"CUSTNO\" CHAR(10) NOT NULL,"
     "\"NAME\" VARCHAR2(60),\"AMOUNT\" NUMBER(11,2),\"SMALL\" SMALLINT,\"CREATED\" TIMESTAMP(6) ,\"D\" DATE,"
     "\"NOTE\" CLOB" KEY,
     IDX("\"LIB\".\"ORDERS_CUST\""),
     "DROP INDEX \"LIB\".\"ORDERS_CUST\"",
     "ALTER TABLE \"LIB\".\"ORDERS\" DROP PRIMARY KEY CASCADE",
     {392}},
    {"MSSQLS",
     "CREATE TABLE \"LIB\".\"ORDERS\" (" ORD "\"AMOUNT\" DECIMAL(11,2),\"SMALL\" TINYINT,\"CREATED\" DATETIME,"
     "\"D\" DATETIME,\"NOTE\" TEXT, CONSTRAINT \"PK_ORDERS\" PRIMARY KEY(\"ORDNO\"))",
     IDX("\"ORDERS_CUST\""),
     "DROP INDEX \"LIB\".\"ORDERS\".\"ORDERS_CUST\"",
     "ALTER TABLE \"LIB\".\"ORDERS\" DROP CONSTRAINT \"PK_ORDERS\"",
     {393, 392}},
    {"SQLANYWHERE",
     "CREATE TABLE \"LIB\".\"ORDERS\" (" ORD "\"AMOUNT\" DECIMAL(11,2),\"SMALL\" TINYINT,\"CREATED\" TIMESTAMP,"
     "\"D\" DATE,\"NOTE\" LONG VARCHAR" KEY,
     IDX("\"LIB\".\"ORDERS_CUST\""),
     "DROP INDEX \"LIB\".\"ORDERS_CUST\"",
     "ALTER TABLE \"LIB\".\"ORDERS\" DROP PRIMARY KEY",
     {393}},
};

#undef Q
#undef ORD
#undef KEY
#undef IDX

}  // namespace

// For each section: kOrders is read under that section's rules, then the table, index 0, the drop
// of index 0 and the drop of the primary key are built, and each result is compared with the
// section's entry.
TEST(SampleSections, StatementsOfTheProductsWithoutAServer)
{
    // One capability table serves every section; dbmsInfo picks each section's settings out of it.
    auto caps = sampleCapabilities();
    for (const Expected& e : kWithoutServer) {
        SCOPED_TRACE(e.section);
        X_CTD_DBMS_INFO dbms = dbmsInfo(caps.get(), e.section);
        auto r = readText(kOrders, caps.get(), e.section);
        // The definition text has to read without any messages under every section's rules before
        // the built texts mean anything.
        ASSERT_TRUE(messages(*r).empty());
        std::string sql;
        // The same sql string is passed to every builder, and each comparison expects it to hold
        // only that builder's own statement.
        X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
        EXPECT_EQ(sql, e.createTable);
        EXPECT_EQ(numbers(*r), e.messages);
        X_CTD_BuildCreateIndex(*r, caps.get(), dbms, 0, sql);
        EXPECT_EQ(sql, e.createIndex);
        X_CTD_DropIndexStatement(*r, caps.get(), dbms, 0, sql, 1);
        EXPECT_EQ(sql, e.dropIndex);
        uint16_t count = 0;
        X_CTD_AddPrimaryKeyColumn(*r, "PK", "ORDNO");
        // With the flags 1, 0 the result splits into exactly one statement, the drop.
        // runAutoColumnTable passes 1, 1 and gets two statements, a drop and an add.
        X_CTD_BuildPrimaryKeyStatements(*r, caps.get(), dbms, nullptr, 1, 0, count, sql);
        EXPECT_EQ(X_CTD_SplitStatements(sql), std::vector<std::string>{e.dropKey});
    }
}

namespace {

// Every type of the table-definition text, with a view and two indexes.
const char* const kLifeTable =
    "DEFINE_TABLE\n  TABLE=ORDERS\n  COLLECTION=@LIB@\n"
    "DEFINE_COLUMNS\n"
    "  NAME=ORDNO\n    TYPE=DECIMAL\n    LEN=9\n    DEC=0\n    NOT_NULL\n"
    "  NAME=CUSTNO\n    TYPE=CHAR\n    LEN=10\n    NOT_NULL\n"
    "  NAME=NAME\n    TYPE=ALPHA\n    LEN=60\n"
    "  NAME=AMOUNT\n    TYPE=NUMERIC\n    LEN=11\n    DEC=2\n"
    "  NAME=NOTE\n    TYPE=LONGVARCHAR\n"
    "  NAME=PIC\n    TYPE=LONGVARBINARY\n"
    "  NAME=BIN\n    TYPE=BINARY\n    LEN=16\n"
    "  NAME=CREATED\n    TYPE=DATETIME\n    LEN=26\n    DEC=6\n"
    "  NAME=SMALL\n    TYPE=TINYINT\n"
    "  NAME=QTY\n    TYPE=INTEGER\n"
    "  NAME=BIG\n    TYPE=BIGINT\n"
    "  NAME=RATE\n    TYPE=DOUBLE\n"
    "  NAME=R\n    TYPE=REAL\n"
    "  NAME=D\n    TYPE=DATE\n"
    "  NAME=T\n    TYPE=TIME\n"
    "  NAME=UC\n    TYPE=UCHAR\n    LEN=5\n"
    "  NAME=UV\n    TYPE=UVARCHAR\n    LEN=50\n"
    "  NAME=UL\n    TYPE=UCLOB\n"
    "  NAME=X_RRNO\n    TYPE=INTEGER\n"
    "DEFINE_PRIMARY_KEYS\n  NAME=ORDERS_PK\n    COLUMN=ORDNO\n"
    "DEFINE_VIEW\n  NAME=BIG_ORDERS\n"
    "  COMMAND=SELECT \"ORDNO\", \"CUSTNO\", \"AMOUNT\" FROM OLD WHERE \"AMOUNT\" > 100\n"
    "DEFINE_INDEX\n  NAME=ORDERS_CUST\n  UNIQUE\n  DEFINE_INDEX_KEYS\n    COLUMN=CUSTNO\n    COLUMN=ORDNO\n"
    "    DESCENDING\n"
    "DEFINE_INDEX\n  NAME=ORDERS_NAME\n  DEFINE_INDEX_KEYS\n    COLUMN=NAME\n";

// The text of the first message at level 'F', or an empty string when there is none. Asserting it
// empty shows the whole message when a build fails.
std::string fatal(X_CTD_TABLE_DEFINITION& r)
{
    for (const auto& m : r.messages)
        if (m.level == 'F')
            return m.text;
    return "";
}

// The whole life of a table on one database, as the DBMS section builds it.
void runTableLife(Database& db, const std::string& section, const std::string& library, bool alterKeys)
{
    // Builds collection, table, indexes, view, an added column, a copy-and-recreate with changed
    // columns, and the final drops, all from one record. Each statement is run on db and its
    // result checked before the next step.
    auto caps = sampleCapabilities();
    X_CTD_DBMS_INFO dbms = dbmsInfo(caps.get(), section);
    std::string text = kLifeTable;
    // Replaces the five characters "@LIB@", so each database gets the collection its caller names.
    text.replace(text.find("@LIB@"), 5, library);
    auto r = readText(text, caps.get(), section);
    // gtest evaluates the streamed text only when the assertion fails, so front() is only called
    // on a list that is not empty.
    ASSERT_TRUE(messages(*r).empty()) << messages(*r).front();

    std::string create, grantCollection, grantTable, sql;
    // A section that needs no collection or grant statements leaves the matching string empty. The
    // collection statements run before the table; the table grant runs after the table exists.
    X_CTD_BuildCollectionCommands(*r, caps.get(), dbms, create, grantCollection, grantTable);
    for (const std::string* s : {&create, &grantCollection}) {
        if (!s->empty()) {
            ASSERT_EQ(db.exec(*s), "") << *s;
        }
    }
    X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
    ASSERT_EQ(fatal(*r), "");
    ASSERT_EQ(db.exec(sql), "") << sql;
    if (!grantTable.empty()) {
        ASSERT_EQ(db.exec(grantTable), "") << grantTable;
    }
    // At least the two indexes of the text. The section's record-number rules may add more, and
    // every one present is built and run.
    ASSERT_GE(r->indexes.size(), 2u);
    for (uint16_t i = 0; i < r->indexes.size(); ++i) {
        X_CTD_BuildCreateIndex(*r, caps.get(), dbms, i, sql);
        ASSERT_EQ(db.exec(sql), "") << sql;
    }
    std::string table;
    // The table's name as the section writes it in CREATE TABLE, so the plain INSERTs and SELECTs
    // below reach the same table. On SQLite, for instance, it is the joined "LIBV_CUST" form seen
    // further on.
    X_CTD_AppendCreateName(*r, caps.get(), dbms, table);
    const std::string insert = "INSERT INTO " + table + " (\"ORDNO\", \"CUSTNO\", \"AMOUNT\") VALUES ";
    ASSERT_EQ(db.exec(insert + "(1, 'C1', 150.25)"), "");
    ASSERT_EQ(db.exec(insert + "(2, 'C2', 50)"), "");
    // A second row with ORDNO 1 must be refused. Row 2 passes, so exactly rows 1 and 2 exist from
    // here on.
    EXPECT_NE(db.exec(insert + "(1, 'C9', 1)"), "");  // the primary key holds
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM " + table + " WHERE \"AMOUNT\" = 150.25"), 1);

    // Drops the primary key and adds it again; every caller passes true.
    if (alterKeys) {
        uint16_t count = 0;
        X_CTD_BuildPrimaryKeyStatements(*r, caps.get(), dbms, nullptr, 1, 1, count, sql);
        for (const std::string& s : X_CTD_SplitStatements(sql))
            ASSERT_EQ(db.exec(s), "") << s;
        EXPECT_NE(db.exec(insert + "(1, 'C9', 1)"), "");  // the key is back
    }

    X_CTD_BuildCreateView(*r, caps.get(), dbms, 0, sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
    // Cuts the view's name out of its statement: "CREATE VIEW " is 12 characters, so the name runs
    // from offset 12 up to " AS ". Only row 1 (150.25) meets AMOUNT > 100, hence a count of 1.
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM " + sql.substr(12, sql.find(" AS ") - 12)), 1);

    // EXTRA, of length 20, is marked both altered and new, so the add builder, given the last
    // column's index, makes exactly one statement for it. The UPDATE then shows the column exists.
    X_CTD_AddColumn(*r, "EXTRA", "", '1', 20, 0, 0, 0, "EXTRA", 0, 0, 0);
    r->columns.back().alter = r->columns.back().newColumn = 1;
    uint16_t count = 0;
    X_CTD_BuildColumnAddStatements(*r, caps.get(), dbms, static_cast<uint16_t>(r->columns.size() - 1), count, sql);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(db.exec(X_CTD_SplitStatements(sql).at(0)), "") << sql;
    EXPECT_EQ(db.exec("UPDATE " + table + " SET \"EXTRA\" = 'x'"), "");

    // Copy, drop, create with a changed and a new column, refill from the copy.
    X_CTD_BuildTableCopy(*r, caps.get(), dbms, "SAV", &sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
    X_CTD_DropViewStatement(*r, caps.get(), dbms, 0, sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
    for (uint16_t i = 0; i < r->indexes.size(); ++i) {
        X_CTD_DropIndexStatement(*r, caps.get(), dbms, i, sql, 1);
        ASSERT_EQ(db.exec(sql), "") << sql;
    }
    X_CTD_DropTableStatement(*r, caps.get(), dbms, sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
    // A copy of the record as the table was before the changes; the insert-from-copy builder
    // matches the new columns against it.
    X_CTD_TABLE_DEFINITION old = *r;
    // The indexes were dropped above and are not built again, so the recreated table gets none.
    r->indexes.clear();
    r->columns[9].type = 'D';  // QTY becomes DECIMAL(9,0)
    r->columns[9].length = 9;
    // LATER has no column in the old record, so the refill leaves it NULL, while EXTRA comes over
    // from the copy. Both surviving rows must match, hence 2.
    X_CTD_AddColumn(*r, "LATER", "", 'I', 0, 0, 0, 0, "LATER", 0, 0, 0);
    X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
    X_CTD_BuildInsertFromCopy(*r, old, caps.get(), dbms, "SAV", &sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
    EXPECT_EQ(db.number("SELECT COUNT(*) FROM " + table + " WHERE \"EXTRA\" = 'x' AND \"LATER\" IS NULL"), 2);
    // The copy is dropped and then the table; the final SELECT has to fail, which shows the table
    // is gone.
    X_CTD_DropPrefixedTableStatement(*r, caps.get(), dbms, "SAV", sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
    X_CTD_DropTableStatement(*r, caps.get(), dbms, sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
    EXPECT_NE(db.exec("SELECT 1 FROM " + table), "");
}

}  // namespace

TEST(SampleSections, TableLifeOnSqlite)
{
    SqliteDatabase db;
    runTableLife(db, "SQLITE", "LIBS", true);
}

TEST(SampleSections, TableLifeOnPostgres)
{
    PostgresDatabase db;
    ASSERT_EQ(db.connectError(), "");
    // Cleanup is given the statement that drops the LIBP schema, together with everything in it.
    Cleanup schema(db, "DROP SCHEMA IF EXISTS \"LIBP\" CASCADE");
    runTableLife(db, "POSTGRESQL", "LIBP", true);
}

TEST(SampleSections, TableLifeOnMariaDB)
{
    MariaDatabase db;
    ASSERT_EQ(db.connectError(), "");
    // Under the MYSQL section a collection is a database, so the database itself is what Cleanup
    // drops.
    Cleanup database(db, "DROP DATABASE IF EXISTS \"LIBM\"");
    runTableLife(db, "MYSQL", "LIBM", true);
}

// The views of a table on the native SQLite section, run: each selects the
// rows and columns its command asks for, and a view of columns the native
// table does not hold gets no statement.
TEST(SampleSections, ViewsKeepTheirClausesOnSqlite)
{
    SqliteDatabase db;
    auto caps = sampleCapabilities();
    X_CTD_DBMS_INFO dbms = dbmsInfo(caps.get(), "SQLITE");
    // A and B go into the native table. X_UPID, added with the flag set, is left out: the INSERT
    // below gives two values per row.
    auto r = newTable("CUST", "LIBV");
    X_CTD_AddColumn(*r, "A", "", 'H', 5, 0, 0, 0, "A", 0, 0, 0);
    X_CTD_AddColumn(*r, "B", "", 'H', 5, 0, 0, 0, "B", 0, 0, 0);
    X_CTD_AddColumn(*r, "X_UPID", "", 'I', 0, 0, 0, 0, "X_UPID", 1, 0, 0);
    std::string sql;
    X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
    // A holds 'a', 'z', 'z'. So A > 'm' keeps 2 rows, A < 'm' keeps 1, GROUP BY A makes 2 groups,
    // and the unfiltered subquery view keeps all 3.
    ASSERT_EQ(db.exec("INSERT INTO \"LIBV_CUST\" VALUES ('a', 'b'), ('z', 'y'), ('z', 'x')"), "");
    const struct {
        const char* command;
        long rows;  // -1: no view
    } views[] = {
        {"SELECT A, B FROM OLDT WHERE A > 'm'", 2},
        {"SELECT A, B FROM OLDT WHERE(A > 'm')", 2},
        {"SELECT A, B FROM OLDT\tWHERE A > 'm'", 2},
        {"SELECT A, COUNT(*) AS N FROM OLDT GROUP BY A", 2},
        {"SELECT O.A FROM OLDT O WHERE O.A < 'm'", 1},
        {"SELECT 'X FROM Y' AS C, A FROM OLDT WHERE A < 'm'", 1},
        {"SELECT A, (SELECT MAX(B) FROM \"LIBV_CUST\") AS M FROM OLDT", 3},
        {"SELECT X_UPID FROM OLDT", -1},
        {"SELECT DISTINCT X_UPID FROM OLDT", -1},
        {"SELECT X_UPID, A FROM OLDT WHERE A = 'z'", 2},
    };
    // Each view is added and then built by its own index i, so view i sits at position i of the
    // record. On this section view Vi is created as "LIBV_Vi".
    for (size_t i = 0; i < std::size(views); ++i) {
        const std::string name = "V" + std::to_string(i);
        X_CTD_AddView(*r, name, name, views[i].command, "");
        X_CTD_BuildCreateView(*r, caps.get(), dbms, static_cast<uint16_t>(i), sql);
        if (views[i].rows < 0) {
            EXPECT_EQ(sql, "") << views[i].command;
            continue;
        }
        ASSERT_EQ(db.exec(sql), "") << sql;
        EXPECT_EQ(db.number("SELECT COUNT(*) FROM \"LIBV_" + name + "\""), views[i].rows) << sql;
    }
}

TEST(SampleSections, NamesWithDelimitersOnPostgres)
{
    PostgresDatabase db;
    ASSERT_EQ(db.connectError(), "");
    // A double quote inside a name is written doubled: the schema L"Q is "L""Q" in SQL.
    Cleanup schema(db, "DROP SCHEMA IF EXISTS \"L\"\"Q\" CASCADE");
    auto caps = sampleCapabilities();
    X_CTD_DBMS_INFO dbms = dbmsInfo(caps.get(), "POSTGRESQL");
    auto r = newTable("WEIRD\"NAME", "L\"Q");
    X_CTD_AddColumn(*r, "A\"B", "", 'H', 5, 0, 0, 0, "A\"B", 0, 0, 0);
    std::string sql;
    ASSERT_EQ(db.exec("CREATE SCHEMA \"L\"\"Q\""), "");
    // The build has to double the quotes in the table, schema and column names too, or the CREATE
    // and the DROP would not run.
    X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
    X_CTD_DropTableStatement(*r, caps.get(), dbms, sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
}

namespace {

// The smallest sizes a column takes run on the database of the section; a
// column below them (a length of 0, more decimals than digits) is named by
// a fatal message and given no type text, which no database would take.
void runSmallestSizes(Database& db, const std::string& section, const std::string& collection)
{
    auto caps = sampleCapabilities();
    X_CTD_DBMS_INFO dbms = dbmsInfo(caps.get(), section);
    const std::string head = "DEFINE_TABLE\n  TABLE=SIZES\n  COLLECTION=" + collection + "\nDEFINE_COLUMNS\n";
    // Each column at its smallest size: length 1 for the character types, DECIMAL(5,5) with all
    // digits as decimals, and NUMERIC(1).
    auto r = readText(head +
                          "  NAME=C1\n    TYPE=CHAR\n    LEN=1\n"
                          "  NAME=V1\n    TYPE=VARCHAR\n    LEN=1\n"
                          "  NAME=A1\n    TYPE=ALPHA\n    LEN=1\n"
                          "  NAME=D55\n    TYPE=DECIMAL\n    LEN=5\n    DEC=5\n"
                          "  NAME=N1\n    TYPE=NUMERIC\n    LEN=1\n",
                      caps.get(), section);
    std::string create, grantCollection, grantTable, sql;
    X_CTD_BuildCollectionCommands(*r, caps.get(), dbms, create, grantCollection, grantTable);
    // Only the collection create runs here; this table uses no grants.
    if (!create.empty())
        ASSERT_EQ(db.exec(create), "") << create;
    X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
    ASSERT_EQ(fatal(*r), "");
    ASSERT_EQ(db.exec(sql), "") << sql;
    X_CTD_DropTableStatement(*r, caps.get(), dbms, sql);
    ASSERT_EQ(db.exec(sql), "") << sql;

    // C0 has no LEN, so its length is 0. D59 asks for 9 decimals out of 5 digits.
    auto below = readText(head +
                              "  NAME=C0\n    TYPE=CHAR\n"
                              "  NAME=D59\n    TYPE=DECIMAL\n    LEN=5\n    DEC=9\n",
                          caps.get(), section);
    X_CTD_BuildCreateTable(*below, caps.get(), dbms, sql);
    // Each of these columns is written as its name and a blank with no type: ("C0" ,"D59" ).
    EXPECT_NE(sql.find(" (\"C0\" ,\"D59\" )"), std::string::npos) << sql;
    std::vector<int> fatals;
    for (const auto& m : below->messages)
        if (m.level == 'F')
            fatals.push_back(std::atoi(m.text.c_str() + 1));
    // One fatal message for each column below the limits. The statement is never run.
    EXPECT_EQ(fatals, (std::vector<int>{914, 914}));
}

}  // namespace

TEST(SampleSections, SmallestSizesOnSqlite)
{
    SqliteDatabase db;
    runSmallestSizes(db, "SQLITE", "LIBZ");
}

TEST(SampleSections, SmallestSizesOnPostgres)
{
    PostgresDatabase db;
    ASSERT_EQ(db.connectError(), "");
    Cleanup schema(db, "DROP SCHEMA IF EXISTS \"LIBZ\" CASCADE");
    runSmallestSizes(db, "POSTGRESQL", "LIBZ");
}

TEST(SampleSections, SmallestSizesOnMariaDB)
{
    MariaDatabase db;
    ASSERT_EQ(db.connectError(), "");
    Cleanup database(db, "DROP DATABASE IF EXISTS \"LIBZ\"");
    runSmallestSizes(db, "MYSQL", "LIBZ");
}

namespace {

// A table whose AUTO column is no key (or leads the primary key, `keys`),
// in a collection named by a word of SQL: created, filled, its primary key
// dropped and added again, and dropped on the database of the section.
void runAutoColumnTable(Database& db, const std::string& section, const std::string& collection,
                        const std::string& keys = "    COLUMN=CODE\n")
{
    auto caps = sampleCapabilities();
    X_CTD_DBMS_INFO dbms = dbmsInfo(caps.get(), section);
    // SEQ is INTEGER with AUTO. The collection is a word of SQL, so the built statements only run
    // if they quote it.
    const std::string text = "DEFINE_TABLE\n  TABLE=COUNTED\n  COLLECTION=" + collection +
                             "\n"
                             "DEFINE_COLUMNS\n"
                             "  NAME=CODE\n    TYPE=CHAR\n    LEN=4\n    NOT_NULL\n"
                             "  NAME=SEQ\n    TYPE=INTEGER\n    AUTO\n"
                             "  NAME=NOTE\n    TYPE=ALPHA\n    LEN=20\n"
                             "DEFINE_PRIMARY_KEYS\n  NAME=PK\n" + keys;
    auto r = readText(text, caps.get(), section);
    ASSERT_TRUE(messages(*r).empty()) << messages(*r).front();
    ASSERT_EQ(r->columns.at(1).autoFlag, 1u);
    std::string create, grantCollection, grantTable, sql;
    X_CTD_BuildCollectionCommands(*r, caps.get(), dbms, create, grantCollection, grantTable);
    ASSERT_FALSE(create.empty());
    ASSERT_EQ(db.exec(create), "") << create;
    X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
    ASSERT_EQ(fatal(*r), "");
    ASSERT_EQ(db.exec(sql), "") << sql;
    std::string table;
    X_CTD_AppendCreateName(*r, caps.get(), dbms, table);
    // SEQ is left out of the INSERT, so the database fills it: 1 and 2 for the two rows.
    ASSERT_EQ(db.exec("INSERT INTO " + table + " (\"CODE\", \"NOTE\") VALUES ('A', 'x'), ('B', 'y')"), "");
    // the AUTO column numbers the rows
    EXPECT_EQ(db.number("SELECT MAX(\"SEQ\") FROM " + table), 2);
    uint16_t count = 0;
    // Drops and adds the primary key again (count 2). The next row still gets the following
    // number, 3, so numbering survives the key change.
    X_CTD_BuildPrimaryKeyStatements(*r, caps.get(), dbms, nullptr, 1, 1, count, sql);
    ASSERT_EQ(count, 2);
    for (const std::string& statement : X_CTD_SplitStatements(sql))
        ASSERT_EQ(db.exec(statement), "") << statement;
    EXPECT_EQ(db.exec("INSERT INTO " + table + " (\"CODE\", \"NOTE\") VALUES ('C', 'z')"), "");
    EXPECT_EQ(db.number("SELECT MAX(\"SEQ\") FROM " + table), 3);
    X_CTD_DropTableStatement(*r, caps.get(), dbms, sql);
    ASSERT_EQ(db.exec(sql), "") << sql;
}

}  // namespace

TEST(SampleSections, AutoColumnThatIsNoKeyOnMariaDB)
{
    MariaDatabase db;
    ASSERT_EQ(db.connectError(), "");
    // Cleanup is given the statement that drops the database named SELECT.
    Cleanup database(db, "DROP DATABASE IF EXISTS \"SELECT\"");
    runAutoColumnTable(db, "MYSQL", "SELECT");
}

TEST(SampleSections, AutoColumnLeadingTheKeyOnMariaDB)
{
    MariaDatabase db;
    ASSERT_EQ(db.connectError(), "");
    Cleanup database(db, "DROP DATABASE IF EXISTS \"SELECT\"");
    // Nothing between these two calls drops the SELECT database, only the table. The second
    // collection create therefore has to succeed while that database still exists.
    runAutoColumnTable(db, "MYSQL", "SELECT", "    COLUMN=SEQ\n    COLUMN=CODE\n");
    runAutoColumnTable(db, "MYSQL", "SELECT", "    COLUMN=SEQ\n");
}

TEST(SampleSections, NamesLongerThanTheServerTakesAreRefused)
{
    // Nothing runs on a database here; only the fatal message of each section's table build is
    // checked.
    auto caps = sampleCapabilities();
    const std::string long64(64, 'N');
    const std::string text = "DEFINE_TABLE\n  TABLE=T\n  COLLECTION=LIB\n"
                             "DEFINE_COLUMNS\n  NAME=" +
                             long64 + "\n    TYPE=CHAR\n    LEN=4\n";
    for (const char* section : {"POSTGRESQL", "MYSQL", "SQLITE"}) {
        SCOPED_TRACE(section);
        X_CTD_DBMS_INFO dbms = dbmsInfo(caps.get(), section);
        auto r = readText(text, caps.get(), section);
        std::string sql;
        X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
        if (std::string(section) == "POSTGRESQL")  // 63 characters at most: the name would be cut
            EXPECT_EQ(fatal(*r), "(0911) FATAL - Table T uses the name " + long64 +
                                     ", which is longer than the 63 characters the current DBMS accepts.");
        else  // MariaDB takes 64, SQLite has no limit
            EXPECT_EQ(fatal(*r), "");
    }
}

namespace {

// A table whose last column is the record number, with a primary key, a
// unique and a plain index: read with the record-number rule of
// POSTGRESQL (CREATE_RRNO_INDEXES=Y) and written back three times over.
const char* const kNumberedTable =
    "DEFINE_TABLE\n  TABLE=NUMBERED\n  COLLECTION=@LIB@\n"
    "DEFINE_COLUMNS\n"
    "  NAME=ORDNO\n    TYPE=INTEGER\n    NOT_NULL\n"
    "  NAME=CUSTNO\n    TYPE=CHAR\n    LEN=8\n"
    "  NAME=NAME\n    TYPE=ALPHA\n    LEN=20\n"
    "  NAME=X_RRNO\n    TYPE=INTEGER\n"
    "DEFINE_PRIMARY_KEYS\n  NAME=PK\n    COLUMN=ORDNO\n"
    "DEFINE_INDEX\n  NAME=NUMBERED_CUST\n  UNIQUE\n  DEFINE_INDEX_KEYS\n    COLUMN=CUSTNO\n"
    "DEFINE_INDEX\n  NAME=NUMBERED_NAME\n  DEFINE_INDEX_KEYS\n    COLUMN=NAME\n    DESCENDING\n";

// An index's keys as text, each column name followed by " DESC" when descending, so they can be
// compared as a list.
std::vector<std::string> keysOf(const X_CTD_INDEX& index)
{
    std::vector<std::string> out;
    // Keys stay in index order, so a key added at the end shows up last.
    for (const auto& k : index.keys)
        out.push_back(k.column + (k.descending ? " DESC" : ""));
    return out;
}

// Counts every match of what in text. The search restarts one past each match, so overlapping
// matches count too: "aa" occurs twice in "aaa".
size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Each read adds the record number to the plain index once: the second and
// third reads of the written text find it there and leave it; the DDL the
// section builds from the third record runs on its database, every index
// naming the record number once.
void runRecordNumberRoundTrips(Database& db, const std::string& section, const std::string& library)
{
    auto caps = sampleCapabilities();
    std::string text = kNumberedTable;
    text.replace(text.find("@LIB@"), 5, library);
    // The text is always read with the POSTGRESQL rules; the section passed in decides only the
    // DDL built afterwards.
    auto r = readText(text, caps.get(), "POSTGRESQL");
    TempDir dir;
    const std::string path = (dir.path() / "numbered.ctd").string();
    // Each round checks the record, writes it, and reads it back into the same record. The unique
    // index must keep only CUSTNO, and the plain index must end in X_RRNO exactly once.
    for (int round = 1; round <= 3; ++round) {
        ASSERT_EQ(r->indexes.size(), 2u) << round;
        EXPECT_EQ(keysOf(r->indexes[0]), std::vector<std::string>{"CUSTNO"}) << round;
        EXPECT_EQ(keysOf(r->indexes[1]), (std::vector<std::string>{"NAME DESC", "X_RRNO"})) << round;
        X_CTD_WriteDefinition(path.c_str(), *r);
        // The record-number column is declared as NAME=X_RRNO, so COLUMN=X_RRNO can appear in the
        // written text only as an index key, and exactly once.
        EXPECT_EQ(occurrences(readFile(path), "COLUMN=X_RRNO"), 1u) << round;
        X_CTD_ReadDefinition(path.c_str(), r, nullptr, 1, 1, caps.get(), "POSTGRESQL");
    }
    ASSERT_EQ(fatal(*r), "");

    X_CTD_DBMS_INFO dbms = dbmsInfo(caps.get(), section);
    std::string create, grantCollection, grantTable, sql;
    X_CTD_BuildCollectionCommands(*r, caps.get(), dbms, create, grantCollection, grantTable);
    for (const std::string* s : {&create, &grantCollection}) {
        if (!s->empty()) {
            ASSERT_EQ(db.exec(*s), "") << *s;
        }
    }
    X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
    ASSERT_EQ(fatal(*r), "");
    ASSERT_EQ(db.exec(sql), "") << sql;
    ASSERT_GE(r->indexes.size(), 2u);
    for (uint16_t i = 0; i < r->indexes.size(); ++i) {
        X_CTD_BuildCreateIndex(*r, caps.get(), dbms, i, sql);
        // MariaDB refuses an index naming a column twice, and the record number may already be
        // among the keys.
        EXPECT_LE(occurrences(sql, "X_RRNO"), 1u) << sql;
        ASSERT_EQ(db.exec(sql), "") << sql;
    }

    // Built again from the same record, and from the definition written
    // back after the build and read again, the table gets the indexes the
    // first build gave it and none of them twice: each runs on the database.
    const size_t made = r->indexes.size();
    for (int again = 1; again <= 2; ++again) {
        SCOPED_TRACE(again == 1 ? "the same record" : "written back and read again");
        if (again == 2) {
            X_CTD_WriteDefinition(path.c_str(), *r);
            X_CTD_ReadDefinition(path.c_str(), r, nullptr, 1, 1, caps.get(), "POSTGRESQL");
        }
        // Dropping the table also drops its indexes on these databases, so indexes of the same
        // names can be created again.
        X_CTD_DropTableStatement(*r, caps.get(), dbms, sql);
        ASSERT_EQ(db.exec(sql), "") << sql;
        X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
        ASSERT_EQ(fatal(*r), "");
        ASSERT_EQ(db.exec(sql), "") << sql;
        ASSERT_EQ(r->indexes.size(), made);
        for (uint16_t i = 0; i < r->indexes.size(); ++i) {
            X_CTD_BuildCreateIndex(*r, caps.get(), dbms, i, sql);
            ASSERT_EQ(db.exec(sql), "") << sql;
        }
    }
}

}  // namespace

TEST(RecordNumberIndexes, RoundTripsOnSqlite)
{
    SqliteDatabase db;
    runRecordNumberRoundTrips(db, "SQLITE", "LIBN");
}

// PostgreSQL's own rule adds the record-number indexes of the unique index
// and of the primary key (NUMBERED_CUSTR, NUMBERED_PR) beside the table's.
TEST(RecordNumberIndexes, RoundTripsOnPostgres)
{
    PostgresDatabase db;
    ASSERT_EQ(db.connectError(), "");
    Cleanup schema(db, "DROP SCHEMA IF EXISTS \"LIBN\" CASCADE");
    runRecordNumberRoundTrips(db, "POSTGRESQL", "LIBN");
}

// MariaDB refuses an index that names a column twice.
TEST(RecordNumberIndexes, RoundTripsOnMariaDB)
{
    MariaDatabase db;
    ASSERT_EQ(db.connectError(), "");
    Cleanup database(db, "DROP DATABASE IF EXISTS \"LIBN\"");
    runRecordNumberRoundTrips(db, "MYSQL", "LIBN");
}
