// Values at the edges of the table-definition record: what its text form
// cannot carry is refused where it is given, with the message that names it;
// numbers past their widths are refused, never wrapped; the longest line the
// writer makes reads back whole; counts stop at their 16-bit most.
#include "support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ctdtest;

namespace {

std::string refused(const std::string& shown)
{
    return "(0387) WARNING - CTD identifier/string \"" + shown +
           "\" used out of context or invalidly. String has been ignored.";
}

std::string invalid(const std::string& line)
{
    return "(0388) WARNING - CTD identifier/string \"" + line + "\" is unknown or invalid. String has been ignored.";
}

// The record written out and read back, and the text written each time.
struct RoundTrip {
    std::string first, second;
    X_CTD_TABLE_DEFINITION_PTR back;
};

RoundTrip roundTrip(X_CTD_TABLE_DEFINITION& r, const X_CTD_CAPABILITY_TABLE* caps = nullptr,
                    const std::string& dbms = "SQLITE")
{
    TempDir dir;
    RoundTrip t;
    const std::string first = (dir.path() / "first.ctd").string(), second = (dir.path() / "second.ctd").string();
    X_CTD_WriteDefinition(first.c_str(), r);
    X_CTD_ReadDefinition(first.c_str(), t.back, nullptr, 1, 1, caps, dbms);
    X_CTD_WriteDefinition(second.c_str(), *t.back);
    t.first = readFile(first);
    t.second = readFile(second);
    return t;
}

}  // namespace

// Each value the text form cannot carry (a line end would split its line, an
// empty name reads back as no entry, a number past 31 bits as another) is
// refused where it is given: the message names it, the record does not take
// it, and what the record holds is written and read back alike.
TEST(GivenValues, WhatTheTextCannotCarryIsRefusedWhereGiven)
{
    struct Row {
        const char* what;
        std::function<void(X_CTD_TABLE_DEFINITION&)> give;
        std::string message;
        size_t columns, views, indexes, keys;
    };
    const uint32_t past = 2147483648u;
    const Row rows[] = {
        {"a column description holding CR LF",
         [](auto& r) { X_CTD_AddColumn(r, "ORDNO", "Order\r\nnumber", 'H', 9, 0, 0, 0, "ORDNO", 0, 0, 0); },
         refused("DESC=Order\\r\\nnumber"), 0, 0, 0, 0},
        {"a column name holding LF",
         [](auto& r) { X_CTD_AddColumn(r, "ORD\nNO", "", 'H', 9, 0, 0, 0, "", 0, 0, 0); }, refused("NAME=ORD\\nNO"),
         0, 0, 0, 0},
        {"a column without a name", [](auto& r) { X_CTD_AddColumn(r, "", "", 'H', 9, 0, 0, 0, "", 0, 0, 0); },
         refused("NAME="), 0, 0, 0, 0},
        {"a length past 31 bits", [&](auto& r) { X_CTD_AddColumn(r, "A", "", 'H', past, 0, 0, 0, "A", 0, 0, 0); },
         refused("LEN=2147483648"), 0, 0, 0, 0},
        {"decimals past 31 bits", [&](auto& r) { X_CTD_AddColumn(r, "A", "", 'D', 9, past, 0, 0, "A", 0, 0, 0); },
         refused("DEC=2147483648"), 0, 0, 0, 0},
        {"a KSH character that is a line end",
         [](auto& r) { X_CTD_AddColumn(r, "A", "", 'H', 9, 0, 0, 0, "A", 0, '\n', 0); }, refused("KSH=\\n"), 0, 0, 0,
         0},
        {"a type code the text names no type of",
         [](auto& r) { X_CTD_AddColumn(r, "A", "", 'Y', 9, 0, 0, 0, "A", 0, 0, 0); }, refused("TYPE=Y"), 0, 0, 0, 0},
        {"a multi-line view command",
         [](auto& r) { X_CTD_AddView(r, "V", "V", "SELECT *\nFROM T", "SELECT *\nFROM T"); },
         refused("COMMAND=SELECT *\\nFROM T"), 0, 0, 0, 0},
        {"an index name holding a CR", [](auto& r) { X_CTD_AddIndex(r, "IX\r", 0); }, refused("NAME=IX\\r"), 0, 0, 0,
         0},
        {"an index without a name", [](auto& r) { X_CTD_AddIndex(r, "  ", 0); }, refused("NAME="), 0, 0, 0, 0},
        {"a key column holding LF", [](auto& r) { X_CTD_AddPrimaryKeyColumn(r, "PK", "I\nD"); },
         refused("COLUMN=I\\nD"), 0, 0, 0, 0},
        {"an append clause holding CR LF",
         [](auto& r) { X_CTD_AddAppendClause(r, "SQLITE", " WITHOUT ROWID\r\n"); },
         refused("CREATE_TABLE_APPEND_SQLITE= WITHOUT ROWID\\r\\n"), 0, 0, 0, 0},
        {"an append clause of a lower-case DBMS name", [](auto& r) { X_CTD_AddAppendClause(r, "sqlite", " X"); },
         refused("CREATE_TABLE_APPEND_sqlite"), 0, 0, 0, 0},
        {"a description of blanks only and a tab kept",
         [](auto& r) { X_CTD_AddColumn(r, "A", "a\tb  ", 'H', 9, 0, 0, 0, "", 0, ' ', 0); }, "", 1, 0, 0, 0},
        {"an index key and a view as given",
         [](auto& r) {
             X_CTD_AddIndex(r, "IX", 1);
             X_CTD_AddKeyToLastIndex(r, "A", 1);
             X_CTD_AddView(r, "V", "", "SELECT \"A\" FROM T WHERE \"A\" = 'x\ty'", "");
         },
         "", 0, 1, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto r = newTable("ORDERS", "LIB");
        row.give(*r);
        std::vector<std::string> said = messages(*r);
        EXPECT_EQ(said, row.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.message});
        EXPECT_EQ(r->columns.size(), row.columns);
        EXPECT_EQ(r->views.size(), row.views);
        EXPECT_EQ(r->indexes.size(), row.indexes);
        EXPECT_EQ(r->indexes.empty() ? 0u : r->indexes[0].keys.size(), row.keys);
        X_CTD_ClearMessages(*r);
        RoundTrip t = roundTrip(*r);
        EXPECT_EQ(t.second, t.first);
        EXPECT_TRUE(messages(*t.back).empty()) << messages(*t.back).at(0);
    }
    // what the accepted rows kept: the description as its line carries it,
    // the internal name that defaults to the name, a blank KSH as none
    auto r = newTable("ORDERS", "LIB");
    X_CTD_AddColumn(*r, "A", "a\tb  ", 'H', 9, 0, 0, 0, "", 0, ' ', 0);
    ASSERT_EQ(r->columns.size(), 1u);
    EXPECT_EQ(r->columns[0].description, "a\tb");
    EXPECT_EQ(r->columns[0].internalName, "A");
    EXPECT_EQ(r->columns[0].ksh, '\0');

    // the definition's own values: refused ones are left empty, with their message
    X_CTD_TABLE_DEFINITION_PTR made;
    X_CTD_CreateTableDefinition(made, "ORD\r\nI", "ORDERS", "Orders\n", "LIB", 0, 0, "", "", "", "", nullptr, "",
                                nullptr, "LIB", '\n', '\0', '@');
    EXPECT_EQ(messages(*made), (std::vector<std::string>{refused("INTERNAL=ORD\\r\\nI"), refused("DESC=Orders\\n"),
                                                         refused("CMTCTL=\\n")}));
    EXPECT_EQ(made->internalName + "|" + made->description + "|" + made->commitmentControl + made->nameFlag,
              "||Y ");
}

// A number of the definition text past what its field holds is refused with
// message 388, never read as the number it wraps to; one at the edge is kept.
TEST(GivenValues, NumbersOfTheTextPastTheirWidthsAreRefused)
{
    struct Row {
        const char* line;
        bool kept;
        uint32_t length, decimals;
        uint16_t alloc;
    };
    const Row rows[] = {
        {"LEN=2147483647", true, 2147483647u, 0, 0}, {"LEN=2147483648", false, 0, 0, 0},
        {"LEN=4294967297", false, 0, 0, 0},          {"LEN=-1", false, 0, 0, 0},
        {"DEC=2147483647", true, 0, 2147483647u, 0}, {"DEC=4294967296", false, 0, 0, 0},
        {"ALLOC=65535", true, 0, 0, 65535},          {"ALLOC=65536", false, 0, 0, 0},
        {"ALLOC=70000", false, 0, 0, 0},             {"ALLOC=-1", false, 0, 0, 0},
        {"LEN=12 chars", true, 12, 0, 0},  // the atol rules: the leading number
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        auto r = readText(std::string("DEFINE_TABLE\nTABLE=T\nDEFINE_COLUMNS\nNAME=A\nTYPE=CHAR\n") + row.line + "\n");
        ASSERT_EQ(r->columns.size(), 1u);
        EXPECT_EQ(r->columns[0].length, row.length);
        EXPECT_EQ(r->columns[0].decimals, row.decimals);
        EXPECT_EQ(r->columns[0].alloc, row.alloc);
        EXPECT_EQ(messages(*r), row.kept ? std::vector<std::string>{} : std::vector<std::string>{invalid(row.line)});
    }
    // a length of 31 bits is written whole into its type text
    Env db("DB", "TYPE_VARCHAR_MAX_DIGITS=2147483647\nTYPE_DECIMAL_MAX_DIGITS=2147483647\n");
    auto r = newTable("T", "");
    X_CTD_AddColumn(*r, "A", "", '1', 2147483647u, 0, 0, 0, "A", 0, 0, 0);
    X_CTD_AddColumn(*r, "B", "", 'D', 100000, 70000, 0, 0, "B", 0, 0, 0);
    std::string sql;
    X_CTD_BuildCreateTable(*r, db.caps.get(), db.dbms, sql);
    EXPECT_EQ(sql, "CREATE TABLE \"T\" (\"A\" VARCHAR(2147483647),\"B\" DECIMAL(100000,70000))");
}

// The longest line the writer makes, an append clause of 5,000 characters
// for a DBMS name of 32, reads back whole.
TEST(GivenValues, TheLongestLineWrittenReadsBackWhole)
{
    const std::string dbms(32, 'D');
    auto caps = capabilitiesFrom("DATABASE_TYPE=" + dbms + "\n");
    for (const char* kind : {"table", "index"}) {
        SCOPED_TRACE(kind);
        auto r = newTable("T", "LIB");
        X_CTD_AddColumn(*r, "A", "", 'H', 1, 0, 0, 0, "A", 0, 0, 0);
        const std::string clause = " " + std::string(4998, 'x') + "y";
        if (std::string(kind) == "table") {
            ASSERT_TRUE(X_CTD_AddAppendClause(*r, dbms, clause));
        } else {
            ASSERT_TRUE(X_CTD_AddIndex(*r, "IX", 0));
            ASSERT_TRUE(X_CTD_AddKeyToLastIndex(*r, "A", 0));
            ASSERT_TRUE(X_CTD_AddIndexAppendClause(*r, "IX", dbms, clause));
        }
        RoundTrip t = roundTrip(*r, caps.get(), dbms);
        const std::string line = "  CREATE_" + std::string(kind == std::string("table") ? "TABLE" : "INDEX") +
                                 "_APPEND_" + dbms + "=" + clause + "\r\n";
        EXPECT_EQ(line.size(), 5057u);
        EXPECT_NE(t.first.find(line), std::string::npos);
        EXPECT_EQ(t.second, t.first);
        EXPECT_TRUE(messages(*t.back).empty()) << messages(*t.back).at(0);
        const auto& appends = std::string(kind) == "table" ? t.back->appends : t.back->indexes.at(0).appends;
        ASSERT_EQ(appends.size(), 1u);
        EXPECT_EQ(appends[0].text, clause);
    }
}

// A definition that names no table builds no statement that names "": CREATE
// TABLE says so with a fatal message, as for a table without columns.
TEST(GivenValues, ATableWithoutANameBuildsNoStatement)
{
    auto caps = sampleCapabilities();
    for (const char* section : {"SQLITE", "ORACLE", "MSSQLS", "MYSQL"}) {
        SCOPED_TRACE(section);
        X_CTD_DBMS_INFO dbms = dbmsInfo(caps.get(), section);
        auto r = newTable("", "LIB");
        r->internalName.clear();
        X_CTD_AddColumn(*r, "ID", "", 'I', 0, 0, 1, 1, "ID", 0, 0, 0);
        X_CTD_AddPrimaryKeyColumn(*r, "PK", "ID");
        X_CTD_AddIndex(*r, "IX", 0);
        X_CTD_AddKeyToLastIndex(*r, "ID", 0);
        X_CTD_AddView(*r, "V", "V", "SELECT \"ID\" FROM X", "SELECT \"ID\" FROM X");
        std::string sql = "old";
        X_CTD_BuildCreateTable(*r, caps.get(), dbms, sql);
        EXPECT_EQ(sql, "");
        EXPECT_EQ(messages(*r), std::vector<std::string>{
                                    "(0912) FATAL - The table definition names no table, so no table can be created."});
        X_CTD_BuildCreateIndex(*r, caps.get(), dbms, 0, sql);
        EXPECT_EQ(sql, "");
        X_CTD_BuildCreateView(*r, caps.get(), dbms, 0, sql);
        EXPECT_EQ(sql, "");
        X_CTD_DropTableStatement(*r, caps.get(), dbms, sql);
        EXPECT_EQ(sql, "");
        uint16_t count = 9;
        X_CTD_BuildPrimaryKeyStatements(*r, caps.get(), dbms, nullptr, 1, 1, count, sql);
        EXPECT_EQ(count, 0);
        X_CTD_BuildOracleRrnoBlock(*r, nullptr, dbms, sql);
        EXPECT_EQ(sql, "");
        X_CTD_BuildTableCopy(*r, caps.get(), dbms, "SAV", &sql);
        EXPECT_EQ(sql, "");
    }
}

// Every list of the record holds at most 65,535 entries (its count is
// 16-bit): the next is refused with its message, and the statements and the
// text see every entry taken.
TEST(GivenValues, ListsStopAtTheirSixteenBitMost)
{
    auto r = newTable("T", "");
    for (size_t i = 0; i < 65535; ++i)
        X_CTD_AddColumn(*r, "C" + std::to_string(i), "", 'I', 0, 0, 0, 0, "", 0, 0, 0);
    EXPECT_TRUE(messages(*r).empty());
    X_CTD_AddColumn(*r, "C65535", "", 'I', 0, 0, 0, 0, "", 0, 0, 0);
    EXPECT_EQ(r->columns.size(), 65535u);
    EXPECT_EQ(messages(*r), std::vector<std::string>{refused("NAME=C65535")});
    for (size_t i = 0; i < 65536; ++i)
        X_CTD_AddKeyToLastIndex(*r, "C1", 0);  // no index: nothing
    X_CTD_AddIndex(*r, "IX", 0);
    for (size_t i = 0; i < 65536; ++i)
        X_CTD_AddKeyToLastIndex(*r, "C" + std::to_string(i % 65535), 0);
    EXPECT_EQ(r->indexes[0].keys.size(), 65535u);
    auto said = messages(*r);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1], refused("COLUMN=C0"));
    Env db("DB", "");
    std::string sql;
    X_CTD_BuildCreateTable(*r, db.caps.get(), db.dbms, sql);
    EXPECT_EQ(sql.rfind("\"C65534\" INTEGER)"), sql.size() - 17);
    X_CTD_ClearMessages(*r);
    RoundTrip t = roundTrip(*r);
    EXPECT_EQ(t.second, t.first);
    EXPECT_EQ(t.back->columns.size(), 65535u);
    EXPECT_EQ(t.back->indexes.at(0).keys.size(), 65535u);
    EXPECT_TRUE(messages(*t.back).empty());
}

// A length or decimals of a type whose line the text writes only when it
// matters to the type are written too when they are not 0: read back as 0
// they changed the statement (a LONGVARBINARY's default length, a check).
TEST(GivenValues, EveryLengthAndDecimalsReadBackAsGiven)
{
    struct Row {
        char type;
        uint32_t length, decimals;
        const char* lines;  // the lines written after TYPE= (and KSH=, of no KSH character)
    };
    const Row rows[] = {
        {'4', 10, 0, "    LEN=10\r\n"},       {'4', 0, 0, ""},
        {'L', 2000, 0, "    LEN=2000\r\n"},   {'H', 10, 3, "    LEN=10\r\n    DEC=3\r\n"},
        {'I', 0, 0, ""},                      {'D', 9, 0, "    LEN=9\r\n    DEC=0\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.type) + " " + std::to_string(row.length));
        auto r = newTable("T", "");
        X_CTD_AddColumn(*r, "A", "", row.type, row.length, row.decimals, 0, 0, "A", 0, 0, 0);
        RoundTrip t = roundTrip(*r);
        const size_t type = t.first.find("    TYPE=");
        ASSERT_NE(type, std::string::npos);
        const size_t end = t.first.find("\r\n", type) + 2;
        EXPECT_EQ(t.first.substr(end), std::string(row.lines) + "    KSH=\r\n");
        EXPECT_EQ(t.back->columns.at(0).length, row.length);
        EXPECT_EQ(t.back->columns.at(0).decimals, row.decimals);
        EXPECT_EQ(t.second, t.first);
    }
}

// The statements of a table the native DBMS and the names' limits leave
// without a name or a column: none that names what cannot be there.
TEST(GivenValues, StatementsNameNothingTheDatabaseCannotHold)
{
    auto caps = sampleCapabilities();
    X_CTD_DBMS_INFO sqlite = dbmsInfo(caps.get(), "SQLITE");
    // every column provided by the native DBMS: as empty as no column (884)
    auto native = newTable("T", "LIB");
    X_CTD_AddColumn(*native, "A", "", 'H', 1, 0, 0, 0, "A", 1, 0, 0);
    std::string sql;
    X_CTD_BuildCreateTable(*native, caps.get(), sqlite, sql);
    EXPECT_EQ(sql, "");
    EXPECT_EQ(messages(*native), std::vector<std::string>{"FATAL - Empty table, T, cannot be created."});
    // the refill names none of the native DBMS's own columns, as CREATE TABLE
    auto refill = newTable("T", "LIB");
    X_CTD_AddColumn(*refill, "A", "", 'H', 1, 0, 0, 0, "A", 0, 0, 0);
    X_CTD_AddColumn(*refill, "B", "", 'H', 1, 0, 0, 0, "B", 1, 0, 0);
    X_CTD_BuildInsertFromCopy(*refill, *refill, caps.get(), sqlite, "SAV", &sql);
    EXPECT_EQ(sql, "INSERT INTO \"LIB_T\" ( \"A\" ) SELECT \"A\"  FROM \"LIB_T_SAV\"");
    // a table without a name: no qualified name, no collection command
    auto unnamed = newTable("", "LIB");
    X_CTD_DBMS_INFO db2 = dbmsInfo(caps.get(), "DB2400");
    std::string name = "X ", table, collection, commands[3];
    X_CTD_AppendCreateName(*unnamed, caps.get(), db2, name);
    X_CTD_AppendSplitName(*unnamed, db2, table, collection);
    X_CTD_BuildCollectionCommands(*unnamed, caps.get(), db2, commands[0], commands[1], commands[2]);
    EXPECT_EQ(name + "|" + table + "|" + collection + "|" + commands[0] + commands[1] + commands[2], "X |||");
    // a copy whose name passes the longest name the DBMS takes (PostgreSQL's 63)
    X_CTD_DBMS_INFO pg = dbmsInfo(caps.get(), "POSTGRESQL");
    auto longest = newTable(std::string(60, 'T'), "LIB");
    X_CTD_AddColumn(*longest, "A", "", 'H', 1, 0, 0, 0, "A", 0, 0, 0);
    X_CTD_BuildTableCopy(*longest, caps.get(), pg, "SA", &sql);
    EXPECT_EQ(sql, "SELECT * INTO \"LIB\".\"" + std::string(60, 'T') + "_SA\" FROM \"LIB\".\"" + std::string(60, 'T') +
                       "\"");
    X_CTD_BuildTableCopy(*longest, caps.get(), pg, "SAV", &sql);
    EXPECT_EQ(sql, "");
    X_CTD_DropPrefixedTableStatement(*longest, caps.get(), pg, "SAV", sql);
    EXPECT_EQ(sql, "");
    X_CTD_BuildInsertFromCopy(*longest, *longest, caps.get(), pg, "SAV", &sql);
    EXPECT_EQ(sql, "");
    // the key's constraint name counts among the names: PK_ and 61 characters pass 63
    auto keyed = newTable(std::string(61, 'K'), "LIB");
    X_CTD_AddColumn(*keyed, "A", "", 'H', 1, 0, 1, 0, "A", 0, 0, 0);
    X_CTD_AddPrimaryKeyColumn(*keyed, "PK", "A");
    X_CTD_BuildCreateTable(*keyed, caps.get(), pg, sql);
    EXPECT_EQ(numbers(*keyed), std::vector<int>{911});
}

// A name made from another that its field cannot hold is refused (911), not
// cut to the name it was made from: the key index of a table of 128
// characters was named as the table.
TEST(GivenValues, NamesMadeFromLongestNamesAreRefused)
{
    auto caps = sampleCapabilities();
    X_CTD_DBMS_INFO sqlite = dbmsInfo(caps.get(), "SQLITE");
    const std::string longest(128, 'T');
    auto r = newTable(longest, "");
    X_CTD_AddColumn(*r, "A", "", 'H', 1, 0, 1, 0, "A", 0, 0, 0);
    X_CTD_AddPrimaryKeyColumn(*r, "PK", "A");
    std::string sql;
    X_CTD_BuildCreateTable(*r, caps.get(), sqlite, sql);
    EXPECT_EQ(numbers(*r), (std::vector<int>{911, 389}));
    EXPECT_TRUE(r->indexes.empty());
    auto fits = newTable(std::string(126, 'T'), "");
    X_CTD_AddColumn(*fits, "A", "", 'H', 1, 0, 1, 0, "A", 0, 0, 0);
    X_CTD_AddPrimaryKeyColumn(*fits, "PK", "A");
    X_CTD_BuildCreateTable(*fits, caps.get(), sqlite, sql);
    EXPECT_EQ(numbers(*fits), std::vector<int>{394});
    ASSERT_EQ(fits->indexes.size(), 1u);
    EXPECT_EQ(fits->indexes[0].name, std::string(126, 'T') + "_P");
}
