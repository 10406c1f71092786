// Statement texts of the table-definition generator, compared with texts
// derived by hand from the naming, type and statement rules.
#include "support.h"

#include <gtest/gtest.h>

using namespace ctdtest;

namespace {

// Builds a one-column table T in LIB whose column is first added as 'H' and then given the
// requested type code directly, so any code can be tried. The column always sits at index 0, which
// is the column definition() writes. The length, decimals and alloc arguments go straight to the
// column record.
X_CTD_TABLE_DEFINITION_PTR oneColumn(char type, uint32_t length, uint32_t decimals = 0, uint16_t alloc = 0)
{
    auto r = newTable("T", "LIB");
    // Judging by the other calls in this file, the two arguments after decimals carry the NOT NULL
    // and AUTO flags, and the one after the internal name marks a column as ignored where the DBMS
    // provides it natively. All three are 0 here, so the bare column needs no key, default or
    // identity clause.
    X_CTD_AddColumn(*r, "NAME", "", 'H', length, decimals, 0, 0, "NAME_I", 0, 0, alloc);
    r->columns.at(0).type = type;  // also a code no adder takes (a text's column without TYPE=)
    return r;
}

// Definition form of column 0 on a DBMS of the keys, with its product code.
std::string definition(const Env& env, X_CTD_TABLE_DEFINITION& r, std::string* literal = nullptr, int16_t product = -2)
{
    // s starts out empty and is dereferenced below. The test therefore relies on
    // X_CTD_SetDefaultCapabilities to fill it from the capabilities and DBMS of env, and it must
    // be called first.
    std::unique_ptr<X_CTD_TYPE_SETTINGS> s;
    X_CTD_SetDefaultCapabilities(r, s, env.caps.get(), env.dbms);
    std::string out;
    // -2 is this helper's sentinel for "take the product from the environment's keys". Tests pass
    // a product such as X_CTD_ORACLE to get that product's form of the default literal regardless
    // of the keys.
    if (product == -2)
        product = X_CTD_ProductCode(env.caps.get(), env.dbms.name);
    // When literal is non-null it receives the column's default literal as the tests read it
    // afterwards, for example '' for a character column in general and ' ' under X_CTD_ORACLE.
    X_CTD_AppendColumnDefinition(r, env.dbms, *s, out, product, "T", 0, 1, literal, nullptr);
    return out;
}

}  // namespace

// Covers the three ways a table is named under emulated collections. A repository work table stays
// bare, a user table gets the collection folded in with an underscore, and a table of another
// database is qualified with a period.
TEST(QualifiedNames, CollectionRules)
{
    // The second Env argument is capability text of KEY=VALUE lines. These two keys make the DBMS
    // fold the collection into the table name instead of writing a schema.
    Env emulated("E", "SUPPORTS_COLLECTIONS=N\nEMULATE_COLLECTIONS=Y\n");
    auto r = newTable("DC_W31", "QV_DTA");
    auto name = [&](int32_t useCollections) {
        std::string out;
        X_CTD_AppendQualifiedName(emulated.dbms, *r, out, useCollections);
        return out;
    };
    // Trace under emulation: DC_W31 in QV_DTA keeps its bare name, while ORDERS in the same
    // collection becomes "QV_DTA_ORDERS" on the next check.
    EXPECT_EQ(name(0), "\"DC_W31\"");
    r->table = "ORDERS";
    EXPECT_EQ(name(0), "\"QV_DTA_ORDERS\"");
    // otherDatabase overrides the emulation, so the collection is written as a real qualifier,
    // "QV_DTA"."ORDERS", even on this DBMS.
    r->otherDatabase = 1;
    EXPECT_EQ(name(0), "\"QV_DTA\".\"ORDERS\"");
    // With the collection emptied and useCollections 1, nothing is left to qualify with, so only
    // the delimited table name remains.
    r->collection.clear();
    EXPECT_EQ(name(1), "\"ORDERS\"");

    Env plain("P", "");
    auto t = newTable("ORDERS", "LIB");
    std::string expanded;
    // Template expansion writes names undelimited. The expected text shows that >T< already yields
    // LIB.ORDERS, so ">C<.>T<" gives LIB.LIB.ORDERS. A marker the expander does not know, such as
    // >x<, is copied unchanged.
    X_CTD_ExpandTemplate(*t, plain.dbms, "GRANT ALL ON >C<.>T< TO PUBLIC >x<", expanded);
    EXPECT_EQ(expanded, "GRANT ALL ON LIB.LIB.ORDERS TO PUBLIC >x<");
    // emulated: the repository's work table keeps its bare name, as CREATE TABLE writes it
    expanded.clear();
    r->table = "DC_W31";
    r->otherDatabase = 0;
    r->collection = "QV_DTA";
    // Under emulation the same repository table expands to its bare name here too, matching what
    // CREATE TABLE writes for it.
    X_CTD_ExpandTemplate(*r, emulated.dbms, "GRANT ALL ON >T<", expanded);
    EXPECT_EQ(expanded, "GRANT ALL ON DC_W31");
    std::string text = "a.b 'c.d' e.f";
    // Only characters outside single-quoted literals are replaced: "a.b" and "e.f" change, while
    // the period inside 'c.d' stays.
    X_CTD_ReplaceOutsideQuotes(text, '.', '_');
    EXPECT_EQ(text, "a_b 'c.d' e_f");

    X_CTD_AddColumn(*t, "A", "", 'H', 1, 0, 0, 0, "A", 0, 0, 0);
    // B is added with the native flag set, which is what RemoveNativeColumns and IncludeColumn
    // react to below.
    X_CTD_AddColumn(*t, "B", "", 'H', 1, 0, 0, 0, "B", 1, 0, 0);
    std::string list = "SELECT A, B, C FROM";
    // B and the comma that joined it are blanked in place rather than cut. "SELECT A, B, C FROM"
    // and "SELECT A   , C FROM" are both 19 characters, so any offsets into the text stay valid.
    X_CTD_RemoveNativeColumns(*t, list, 0, '"');
    EXPECT_EQ(list, "SELECT A   , C FROM");
    X_CTD_DBMS_INFO native = plain.dbms;
    // With ignoreNativeSupport cleared, the DBMS is treated as providing native columns itself.
    // IncludeColumn then answers 0 for the native B, while the plain environment answers 1. A name
    // the table does not have, Z, answers 0 either way.
    native.ignoreNativeSupport = 0;
    EXPECT_EQ(X_CTD_IncludeColumn(t.get(), &native, "B"), 0);
    EXPECT_EQ(X_CTD_IncludeColumn(t.get(), &plain.dbms, "B"), 1);
    EXPECT_EQ(X_CTD_IncludeColumn(t.get(), &plain.dbms, "Z"), 0);
}

// The split form: the delimited collection apart, the rest as the qualified
// form writes it; both outputs are appended to.
TEST(QualifiedNames, SplitNameKeepsTheCollectionApart)
{
    // Three collection modes side by side: real schemas, collections folded into the table name,
    // and neither, where the collection is simply dropped.
    Env supported("S", "SUPPORTS_COLLECTIONS=Y\n");
    Env emulated("E", "SUPPORTS_COLLECTIONS=N\nEMULATE_COLLECTIONS=Y\n");
    Env neither("N", "SUPPORTS_COLLECTIONS=N\nEMULATE_COLLECTIONS=N\n");
    auto split = [](const Env& env, const X_CTD_TABLE_DEFINITION& r) {
        // Both outputs are pre-filled with a tag, so the expected texts prove that
        // X_CTD_AppendSplitName appends to each output rather than replacing it.
        std::string table = "T:", collection = "C:";
        X_CTD_AppendSplitName(r, env.dbms, table, collection);
        return collection + " " + table;
    };
    auto orders = newTable("ORDERS", "LIB");
    // Trace for ORDERS in LIB. Supported gives C:"LIB" and T:"ORDERS". Emulated puts nothing in
    // the collection and "LIB_ORDERS" in the table. Neither mode puts nothing in the collection
    // and the plain "ORDERS" in the table.
    EXPECT_EQ(split(supported, *orders), "C:\"LIB\" T:\"ORDERS\"");
    EXPECT_EQ(split(emulated, *orders), "C: T:\"LIB_ORDERS\"");
    EXPECT_EQ(split(neither, *orders), "C: T:\"ORDERS\"");
    orders->otherDatabase = 1;
    EXPECT_EQ(split(emulated, *orders), "C:\"LIB\" T:\"ORDERS\"") << "another database's table is qualified";
    orders->collection.clear();
    EXPECT_EQ(split(supported, *orders), "C: T:\"ORDERS\"") << "an empty collection is left out";

    // In the repository collection QV_DTA, the names QV_F23 and DC_W32 stay bare under emulation,
    // while CUST in the same collection gets the QV_DTA_ prefix.
    auto repository = newTable("QV_F23", "QV_DTA");
    EXPECT_EQ(split(emulated, *repository), "C: T:\"QV_F23\"");
    repository->table = "DC_W32";
    EXPECT_EQ(split(emulated, *repository), "C: T:\"DC_W32\"");
    repository->table = "CUST";
    EXPECT_EQ(split(emulated, *repository), "C: T:\"QV_DTA_CUST\"");

    // Joined with a period, the two pieces are the qualified name.
    auto lib = newTable("ORDERS", "LIB");
    std::string table, collection, qualified;
    // Both outputs start empty here, so joining them with a period must reproduce
    // X_CTD_AppendQualifiedName exactly. This ties the two naming paths together on a DBMS with
    // real collections.
    X_CTD_AppendSplitName(*lib, supported.dbms, table, collection);
    X_CTD_AppendQualifiedName(supported.dbms, *lib, qualified, supported.dbms.collectionsSupported);
    EXPECT_EQ(collection + "." + table, qualified);
}

namespace {

// The texts of the single-quoted literals of PL/SQL text, with doubled
// apostrophes read as one, passing over double-quoted identifiers;
// "unbalanced" when a literal does not end.
std::vector<std::string> literals(const std::string& text)
{
    // Scans left to right with one index, so a double-quoted identifier and a literal are each
    // consumed whole before the next character is looked at.
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An identifier is skipped up to its closing quote. An apostrophe inside it, as in "L'X",
        // therefore never opens a literal. If the closing quote is missing, the result is the
        // single marker "unbalanced".
        if (text[i] == '"') {
            i = text.find('"', i + 1);
            if (i == std::string::npos)
                return {"unbalanced"};
            continue;
        }
        if (text[i] != '\'')
            continue;
        std::string value;
        for (++i;; ++i) {
            if (i >= text.size())
                return {"unbalanced"};
            // A doubled apostrophe adds one apostrophe to the value, and the extra i++ steps over
            // its twin. Example: 'a''b' yields the value a'b.
            if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'')
                value += text[i++];
            else if (text[i] == '\'')
                break;
            else
                value += text[i];
        }
        // Only a literal closed by a lone apostrophe gets here. Running off the end inside a
        // literal returns "unbalanced" instead of a partial list.
        out.push_back(value);
    }
    return out;
}

}  // namespace

TEST(OracleRecordNumbers, BlockWithApostrophesInNames)
{
    Env oracle("ORA", "DATABASE_PRODUCT=ORACLE\n");
    // The collection holds an apostrophe. The block has to double it inside the PL/SQL literals
    // yet write it once in the plain UPDATE, and both are checked below.
    auto r = newTable("ORDERS", "L'X");
    r->internalName = "ORD_";
    X_CTD_AddColumn(*r, "A", "", 'H', 1, 0, 0, 0, "A", 0, 0, 0);
    std::string out = "untouched";
    // Without a column flagged AUTO, the builder leaves out as it found it rather than clearing
    // it.
    X_CTD_BuildOracleRrnoBlock(*r, nullptr, oracle.dbms, out);
    EXPECT_EQ(out, "untouched");  // no AUTO column
    // The argument after the internal-name position's two zeros is 1 here, which makes X_RRNO the
    // AUTO column that the block is built for.
    X_CTD_AddColumn(*r, "X_RRNO", "", 'I', 0, 0, 0, 1, "X_RRNO", 0, 0, 0);
    Env other("O", "DATABASE_PRODUCT=MYSQL\n");
    // A DBMS whose product key is not ORACLE also leaves out untouched, even with an AUTO column
    // present.
    X_CTD_BuildOracleRrnoBlock(*r, nullptr, other.dbms, out);
    EXPECT_EQ(out, "untouched");
    X_CTD_BuildOracleRrnoBlock(*r, nullptr, oracle.dbms, out);
    // rfind with position 0 can only match at offset 0, so this checks that out now starts with
    // the block's head. The earlier "untouched" has been replaced, not appended to.
    EXPECT_EQ(out.rfind("DECLARE CursorId INTEGER;ret INTEGER;MaxRRNO  NUMERIC;NextSeq  NUMERIC;BEGIN /* Set each "
                        "column to a unique value */UPDATE \"L'X\".\"ORDERS\" SET \"X_RRNO\"=ROWNUM;",
                        0),
              0u);
    // literals() undoes the apostrophe doubling. The expected values therefore show L'X once, even
    // though the block itself holds it doubled. Sequence and trigger names are the internal name,
    // the column and a suffix: ORD_ + X_RRNO + _SEQ.
    EXPECT_EQ(literals(out),
              (std::vector<std::string>{"CREATE SEQUENCE \"L'X\".\"ORD_X_RRNO_SEQ\" START WITH ",
                                        "CREATE OR REPLACE TRIGGER \"L'X\".\"ORD_X_RRNO_TRG\" BEFORE INSERT ON "
                                        "\"L'X\".\"ORDERS\" FOR EACH ROW BEGIN SELECT \"ORD_X_RRNO_SEQ\".NEXTVAL INTO "
                                        ":new.\"X_RRNO\" FROM DUAL;END;"}));
    // 44 is the length of the expected tail, so this pins the block's exception handler as its
    // very end.
    EXPECT_EQ(out.substr(out.size() - 44), "DBMS_SQL.CLOSE_CURSOR(CursorId ); RAISE;END;");
    // Without a collection the table, the sequence and the trigger stand
    // unqualified alike: "" names no schema.
    r->collection.clear();
    r->dataLibrary.clear();
    // out still holds the previous block. Getting exactly two literals back shows the call
    // replaces out again, and that empty collection and data library produce unqualified names.
    X_CTD_BuildOracleRrnoBlock(*r, nullptr, oracle.dbms, out);
    EXPECT_EQ(literals(out),
              (std::vector<std::string>{"CREATE SEQUENCE \"ORD_X_RRNO_SEQ\" START WITH ",
                                        "CREATE OR REPLACE TRIGGER \"ORD_X_RRNO_TRG\" BEFORE INSERT ON \"ORDERS\" FOR "
                                        "EACH ROW BEGIN SELECT \"ORD_X_RRNO_SEQ\".NEXTVAL INTO :new.\"X_RRNO\" FROM "
                                        "DUAL;END;"}));
    // An empty schema would show up as "". before a name, so finding none proves that "" is never
    // written as a qualifier.
    EXPECT_EQ(out.find("\"\"."), std::string::npos) << out;
    // With 'Z' as the second argument, X_RRNO and ZZRRNO both count as record-number columns,
    // while ZRRNO and ZZRRNOX do not; each call yields 0 or 1.
    EXPECT_EQ(X_CTD_IsRrnoColumn("X_RRNO", 'Z') + X_CTD_IsRrnoColumn("ZZRRNO", 'Z'), 2);
    EXPECT_EQ(X_CTD_IsRrnoColumn("ZRRNO", 'Z') + X_CTD_IsRrnoColumn("ZZRRNOX", 'Z'), 0);
}

TEST(PrimaryKeyStatements, ProductForms)
{
    auto r = newTable("ORDERS", "LIB");
    for (const char* column : {"ID", "B", "C"})
        X_CTD_AddColumn(*r, column, "", 'I', 0, 0, 0, 0, column, 0, 0, 0);
    X_CTD_AddPrimaryKeyColumn(*r, "PK", "ID");
    auto build = [&](const Env& env, const char* name, int drop, int add) {
        // count starts at 9 and is then compared with the number of split statements, so the
        // builder must set it rather than add to it.
        uint16_t count = 9;
        std::string out;
        X_CTD_BuildPrimaryKeyStatements(*r, env.caps.get(), env.dbms, name, drop, add, count, out);
        auto parts = X_CTD_SplitStatements(out);
        EXPECT_EQ(count, parts.size());
        return parts;
    };
    using V = std::vector<std::string>;
    Env oracle("ORA", "DATABASE_PRODUCT=ORACLE\n");
    // drop and add both 1, with no name given. On this product the drop takes CASCADE and neither
    // statement names the constraint.
    EXPECT_EQ(build(oracle, nullptr, 1, 1), (V{"ALTER TABLE \"LIB\".\"ORDERS\" DROP PRIMARY KEY CASCADE",
                                               "ALTER TABLE \"LIB\".\"ORDERS\" ADD PRIMARY KEY (\"ID\")"}));
    // A DBMS without primary keys gets no statements at all, and count becomes 0 to match the
    // empty split.
    EXPECT_EQ(build(Env("N", "SUPPORTS_PRIMARY_KEY=N\n"), nullptr, 1, 1), V{});
    // One constraint name serves CREATE TABLE, the drop and the add.
    Env sqlserver("MSSQLS", "DATABASE_PRODUCT=SQLSERVER\nSUPPORTS_COLLECTIONS=N\nEMULATE_COLLECTIONS=N\n");
    // PK_ followed by the table name is the constraint name that both the drop and the add use
    // here, with the table unqualified because the keys turn collections off.
    EXPECT_EQ(build(sqlserver, nullptr, 1, 1),
              (V{"ALTER TABLE \"ORDERS\" DROP CONSTRAINT \"PK_ORDERS\"",
                 "ALTER TABLE \"ORDERS\" ADD CONSTRAINT \"PK_ORDERS\" PRIMARY KEY (\"ID\")"}));
    // A given name replaces the derived PK_ORDERS. With add 0, only the drop is produced.
    EXPECT_EQ(build(sqlserver, "OLDKEY", 1, 0), V{"ALTER TABLE \"ORDERS\" DROP CONSTRAINT \"OLDKEY\""});
    Env named("PG", "NAMED_PRIMARY_KEY=Y\n");
    EXPECT_EQ(build(named, nullptr, 1, 0), V{"ALTER TABLE \"LIB\".\"ORDERS\" DROP CONSTRAINT \"PK_ORDERS\""});
    X_CTD_AddPrimaryKeyColumn(*r, "PK", "B");
    X_CTD_AddPrimaryKeyColumn(*r, "PK", "C");
    // Key columns are written in the order they were added: ID, then B, then C.
    EXPECT_EQ(build(Env("M", ""), nullptr, 0, 1),
              V{"ALTER TABLE \"LIB\".\"ORDERS\" ADD PRIMARY KEY (\"ID\",\"B\",\"C\")"});

    // The key holds what CREATE TABLE gave it: not a column the native DBMS
    // provides itself, nor one the table does not have; a key of none of its
    // columns was never made, so there is none to drop or add.
    Env native("NAT", "IGNORE_NATIVE_SUPPORT=N\n");
    // columns[1] is B. On the native environment it is left out of the key, and NOSUCH, which the
    // table lacks, is left out as well, so the add names ID and C only.
    r->columns[1].ignoreIfNative = 1;
    X_CTD_AddPrimaryKeyColumn(*r, "PK", "NOSUCH");
    EXPECT_EQ(build(native, nullptr, 0, 1), V{"ALTER TABLE \"LIB\".\"ORDERS\" ADD PRIMARY KEY (\"ID\",\"C\")"});
    auto only = newTable("ORDERS", "LIB");
    X_CTD_AddColumn(*only, "ID", "", 'I', 0, 0, 0, 0, "ID", 1, 0, 0);
    X_CTD_AddPrimaryKeyColumn(*only, "PK", "ID");
    X_CTD_AddPrimaryKeyColumn(*only, "PK", "NOSUCH");
    r = std::move(only);
    // Every key column of this table is either native or missing, so even with drop and add both 1
    // there is nothing to write.
    EXPECT_EQ(build(native, nullptr, 1, 1), V{});
}

namespace {

// One row of the type table: capability text, column type code, length and decimals, the expected
// type text, and the expected message numbers in the order they are raised.
struct TypeCase {
    const char* keys;
    char type;
    uint32_t length, decimals;
    // May be empty: when no type can be written, only the delimited name and its blank remain.
    const char* text;  // the column's definition after "\"NAME\" "
    std::vector<int> messages;
};

}  // namespace

TEST(ColumnTypes, TextsAndSubstitutions)
{
    // Both character limits at 254 make 254 the largest length that still fits a CHAR.
    const char* c254 = "TYPE_CHAR_MAX_DIGITS=254\nTYPE_VARCHAR_MAX_DIGITS=254\n";
    // Rows in this table change one thing at a time. For example, with CHAR capped at 254 and
    // VARCHAR at 4000, an 'H' of 255 no longer fits CHAR, so it is written VARCHAR(255) and raises
    // 909 once. With no limits at all, the same type falls through to LONGVARCHAR and raises 909,
    // 909 and 393.
    const TypeCase cases[] = {
        {c254, 'H', 10, 0, "CHAR(10)", {}},
        {c254, 'H', 254, 0, "CHAR(254)", {}},  // exactly at the maximum
        {"TYPE_CHAR_MAX_DIGITS=254\nTYPE_VARCHAR_MAX_DIGITS=4000\n", 'H', 255, 0, "VARCHAR(255)", {909}},
        {c254, 'A', 60, 0, "VARCHAR(60)", {}},
        {c254, 'A', 50, 0, "CHAR(50)", {}},
        {"CREATE_ALPHA_AS_FIXED=Y\nTYPE_CHAR_MAX_DIGITS=254\n", 'A', 60, 0, "CHAR(60)", {}},
        {"", 'H', 10, 0, "LONGVARCHAR", {909, 909, 393}},  // no CHAR or VARCHAR limit
        {"SUPPORTS_TYPE_VARCHAR=N\n", '1', 20, 0, "", {390}},
        {"TYPE_VARCHAR_MAX_DIGITS=254\n", '1', 20, 0, "VARCHAR(20)", {}},
        {"SUPPORTS_TYPE_DECIMAL=N\nTYPE_INTEGER_MAX_DIGITS=10\n", 'D', 9, 0, "INTEGER", {392}},
        {"SUPPORTS_TYPE_DECIMAL=N\nTYPE_INTEGER_MAX_DIGITS=10\n", 'D', 11, 0, "DECIMAL", {392}},  // BIGINT
        {"TYPE_DECIMAL_MAX_DIGITS=31\nTYPE_DECIMAL_MAX_DECIMALS=31\n", 'D', 40, 2, "DECIMAL(31,2)", {393}},
        {"TYPE_DECIMAL_MAX_DIGITS=31\nTYPE_DECIMAL_MAX_DECIMALS=5\n", 'N', 11, 2, "DECIMAL(11,2)", {}},
        {"TYPE_DECIMAL_MAX_DIGITS=31\n", 'N', 31, 31, "DECIMAL(31,31)", {}},
        {"", 'N', 11, 2, "DECIMAL(11,2)", {}},  // no limit known: the precision stays
        {"", 'Q', 0, 0, "TINYINT", {}},
        {"SUPPORTS_TYPE_TINYINT=N\n", 'Q', 0, 0, "SMALLINT", {392}},
        {"SUPPORTS_TYPE_DATE=N\n", 'E', 0, 0, "TIMESTAMP", {392}},
        {"TYPE_DATETIME_APPEND=>D<\nTYPE_DATETIME_MAX_DIGITS=26\nTYPE_DATETIME_MAX_DECIMALS=6\n",
         'Z',
         26,
         6,
         "TIMESTAMP(6) ",
         {}},
        {"TYPE_DATETIME_APPEND=X\nTYPE_DATETIME_MAX_DIGITS=26\nTYPE_DATETIME_MAX_DECIMALS=6\n",
         'Z',
         26,
         6,
         "TIMESTAMP",
         {}},
        {"TYPE_DATETIME_APPEND=>D<\n", 'Z', 26, 6, "TIMESTAMP(6) ", {393}},
        {"TYPE_BINARY_APPEND=FOR BIT DATA\n", 'B', 255, 0, "BINARY(255) FOR BIT DATA", {}},
        {"TYPE_BINARY_APPEND=FOR BIT DATA\n", 'B', 256, 0, "BINARY", {909, 909, 393}},
        {"TYPE_LONGVARCHAR_REQUIRES_LEN=Y\nTYPE_LONGVARCHAR_DEFAULT_LEN=1M\n", '3', 0, 0, "LONGVARCHAR(1M)", {}},
        {"SUPPORTS_TYPE_CHAR=Y\nSUPPORTS_TYPE_VARCHAR=Y\nTYPE_UCHAR_MAX_DIGITS=4\nTYPE_UVARCHAR_MAX_DIGITS=100\n",
         'C',
         5,
         0,
         "NVARCHAR(5)",
         {909}},
        {"", 'Y', 1, 0, "UNKNOWN", {}},
        // a fixed column takes no other type: past its type's limit it is
        // written as given after the precision warning
        {"TYPE_CHAR_MAX_DIGITS=255\n", 'X', 255, 0, "CHAR(255)", {}},
        {"TYPE_CHAR_MAX_DIGITS=255\n", 'X', 300, 0, "CHAR(300)", {393}},
        {"", 'F', 255, 0, "BINARY(255) ", {}},
        {"", 'F', 256, 0, "BINARY(256) ", {393}},
        // a length of 0 where the type text carries the length, and more
        // decimals than digits: no type text, a fatal message
        {c254, 'H', 0, 0, "", {914}},
        {c254, 'A', 0, 0, "", {914}},  // ALPHA without a length: CHAR(0)
        {c254, 'X', 0, 0, "", {914}},
        {"TYPE_VARCHAR_MAX_DIGITS=254\n", '1', 0, 0, "", {914}},
        {"", 'B', 0, 0, "", {914}},
        {"SUPPORTS_TYPE_CHAR=Y\nTYPE_UCHAR_MAX_DIGITS=254\n", 'C', 0, 0, "", {914}},
        {"TYPE_DECIMAL_MAX_DIGITS=31\nTYPE_DECIMAL_MAX_DECIMALS=31\n", 'D', 0, 0, "", {914}},
        {"TYPE_DECIMAL_MAX_DIGITS=31\nTYPE_DECIMAL_MAX_DECIMALS=31\n", 'D', 5, 9, "", {914}},
        {"TYPE_DECIMAL_MAX_DIGITS=31\nTYPE_DECIMAL_MAX_DECIMALS=31\n", 'D', 5, 5, "DECIMAL(5,5)", {}},
        {"", 'N', 1, 0, "DECIMAL(1,0)", {}},
    };
    for (const TypeCase& c : cases) {
        // Each row's keys, type and length are attached to any failure, since the rows repeat the
        // same few key texts.
        SCOPED_TRACE(std::string(c.keys) + " type " + c.type + " " + std::to_string(c.length));
        auto r = oneColumn(c.type, c.length, c.decimals);
        // The name part "\"NAME\" " is expected on every row, including those whose type text is
        // empty after a fatal message.
        EXPECT_EQ(definition(Env("D", c.keys), *r), std::string("\"NAME\" ") + c.text);
        EXPECT_EQ(numbers(*r), c.messages);
    }
    // A type whose native name is empty cannot be written: a fatal message.
    Env empty("X", "");
    // Appends a TYPE_SMALLINT_NAME key with an empty value to the first capability entry. This is
    // how a type whose native name is empty is set up for the check below.
    empty.caps->entries[0].capabilities.push_back({"TYPE_SMALLINT_NAME", 0, 0, ""});
    auto r = oneColumn('S', 0);
    // The column is set to 'S', whose type text is empty here, so only the name is written and
    // message 390 is raised with the full text below.
    EXPECT_EQ(definition(empty, *r), "\"NAME\" ");
    EXPECT_EQ(messages(*r), std::vector<std::string>{"(0390) FATAL - Table T uses type SMALLINT in its definition, "
                                                     "but the current DBMS is indicated as not supporting this type."});
}

// The message of a column whose length no database takes names the table,
// the column, its type and its sizes.
TEST(ColumnTypes, SizesNoDatabaseTakesAreNamed)
{
    // 5 digits with 9 decimals has more decimals than digits. As in the type table, this writes no
    // type and raises 914, whose text names table T, column NAME, type DECIMAL and both sizes.
    auto r = oneColumn('D', 5, 9);
    EXPECT_EQ(definition(Env("D", ""), *r), "\"NAME\" ");
    EXPECT_EQ(messages(*r), std::vector<std::string>{"(0914) FATAL - In table T the column NAME of type DECIMAL has "
                                                     "the length 5 and 9 decimals, which no database takes: a length "
                                                     "of 0, or fewer digits than decimals."});
}

TEST(ColumnTypes, NameFormsLiteralsAndChains)
{
    Env env("D", "TYPE_CHAR_MAX_DIGITS=254\n");
    auto r = oneColumn('H', 10);
    // Trailing blanks in the name are trimmed in the column record itself, not only in the output,
    // as the check after the call shows.
    r->columns[0].name = "NAME   ";
    std::unique_ptr<X_CTD_TYPE_SETTINGS> s;
    X_CTD_SetDefaultCapabilities(*r, s, env.caps.get(), env.dbms);
    std::string out;
    // With these arguments only the delimited name is written, with no type text, which isolates
    // the trimming from the type rules.
    X_CTD_AppendColumnDefinition(*r, env.dbms, *s, out, 6, "T", 0, 0, nullptr, nullptr);
    EXPECT_EQ(out, "\"NAME\" ");
    EXPECT_EQ(r->columns[0].name, "NAME");
    std::string literal;
    // definition() writes the default literal into literal. The same column gives '' when the
    // product comes from the keys and ' ' when X_CTD_ORACLE is forced.
    definition(env, *r, &literal);
    EXPECT_EQ(literal, "''");
    definition(env, *r, &literal, X_CTD_ORACLE);
    EXPECT_EQ(literal, "' '");

    // The longest chain: ALPHA, CHAR, BINARY, VARBINARY, LONGVARBINARY.
    Env chain("CH", "CREATE_ALPHA_AS_FIXED=Y\nSUPPORTS_TYPE_VARBINARY=N\nIGNORE_CHAR_TO_BINARY=N\n");
    // A 300-byte ALPHA column with charToBinary set. On this DBMS each substitution in the chain
    // named above is taken in turn, and the column's type code in the record is rewritten on the
    // way.
    auto w = oneColumn('A', 300);
    w->charToBinary = 1;
    EXPECT_EQ(definition(chain, *w, &literal, X_CTD_ORACLE), "\"NAME\" BINARY");
    EXPECT_EQ(w->columns[0].type, '4');
    // Three messages come from the whole chain, in this order: 909, 392 and 393. The binary
    // default literal becomes '0'.
    EXPECT_EQ(numbers(*w), (std::vector<int>{909, 392, 393}));
    EXPECT_EQ(literal, "'0'");

    Env access("ACC", "DATABASE_PRODUCT=MSACCESS\n");
    auto autoColumn = oneColumn('I', 0);
    // An AUTO INTEGER column on this product gets no type text at all, and raises no message
    // either.
    autoColumn->columns[0].autoFlag = 1;
    EXPECT_EQ(definition(access, *autoColumn), "\"NAME\" ");
    EXPECT_TRUE(messages(*autoColumn).empty());
}

TEST(ColumnTypes, AlterColumnStatements)
{
    const std::string keys = "TYPE_CHAR_MAX_DIGITS=254\nSUPPORTS_COLLECTIONS=N\nEMULATE_COLLECTIONS=N\n";
    // newColumn and alter are always set together, so isNew picks between adding and altering a
    // column. The result appends the printed message numbers: {} means none, and { 391 } means
    // one.
    auto build = [](const Env& env, bool isNew, bool notNull, int16_t product, int32_t withType) {
        auto r = oneColumn('H', 10);
        r->columns[0].newColumn = r->columns[0].alter = isNew;
        r->columns[0].notNull = notNull;
        std::unique_ptr<X_CTD_TYPE_SETTINGS> s;
        X_CTD_SetDefaultCapabilities(*r, s, env.caps.get(), env.dbms);
        std::string out;
        X_CTD_BuildAlterColumnStatement(*r, env.caps.get(), env.dbms, *s, product, "T", 0, withType, out);
        return out + " " + testing::PrintToString(numbers(*r));
    };
    Env env("D", keys);
    // A new column gets NOT NULL and a default '' on this product even though notNull is false.
    EXPECT_EQ(build(env, true, false, X_CTD_SQLSERVER, 1),
              "ALTER TABLE \"T\" ADD \"NAME\" CHAR(10) NOT NULL DEFAULT '' {}");
    // The same new column on X_CTD_ORACLE is wrapped in parentheses and takes ' ' as its default,
    // with DEFAULT written before NOT NULL.
    EXPECT_EQ(build(env, true, false, X_CTD_ORACLE, 1),
              "ALTER TABLE \"T\" ADD  (\"NAME\" CHAR(10) DEFAULT ' ' NOT NULL) {}");
    // withType 0 writes MODIFY with the NOT NULL clause and no type, on X_CTD_SQLANYWHERE.
    EXPECT_EQ(build(env, true, false, X_CTD_SQLANYWHERE, 0), "ALTER TABLE \"T\" MODIFY \"NAME\"  NOT NULL  {}");
    // On X_CTD_USERDEFINED the add carries neither default nor NOT NULL, and message -1 is
    // recorded.
    EXPECT_EQ(build(env, true, false, X_CTD_USERDEFINED, 1), "ALTER TABLE \"T\" ADD \"NAME\" CHAR(10) { -1 }");
    // NOT NULL is asked for, but the keys say the DBMS has no NOT NULL. The clause is left out and
    // 391 is raised, while the type is still altered.
    EXPECT_EQ(build(Env("NN", keys + "SUPPORTS_NOT_NULL=N\n"), false, true, X_CTD_SQLSERVER, 1),
              "ALTER TABLE \"T\" ALTER COLUMN \"NAME\" CHAR(10) { 391 }");
    EXPECT_EQ(build(env, false, true, X_CTD_ORACLE, 1), "ALTER TABLE \"T\" MODIFY  (\"NAME\" CHAR(10)) {}");
    // These keys leave collections on, so the table here is qualified with LIB, unlike the other
    // rows.
    EXPECT_EQ(build(Env("Q", "TYPE_CHAR_MAX_DIGITS=254\n"), false, true, X_CTD_MYSQL, 1),
              "ALTER TABLE \"LIB\".\"T\" MODIFY \"NAME\" CHAR(10) NOT NULL {}");

    // The column-add statements give SQL Anywhere its second statement.
    Env anywhere("SA", keys + "DATABASE_PRODUCT=SQLANYWHERE\nSUPPORTS_VELMO_DEFINED_DB=Y\n");
    auto r = oneColumn('H', 10);
    r->columns[0].newColumn = r->columns[0].alter = 1;
    uint16_t count = 0;
    std::string out;
    X_CTD_BuildColumnAddStatements(*r, anywhere.caps.get(), anywhere.dbms, 0, count, out);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(X_CTD_SplitStatements(out),
              (std::vector<std::string>{"ALTER TABLE \"T\" ADD \"NAME\" CHAR(10) DEFAULT '' ",
                                        "ALTER TABLE \"T\" MODIFY \"NAME\"  NOT NULL "}));
}

TEST(DdlBuilders, DropStatements)
{
    auto r = newTable("CUST", "LIB1");
    // The view's command selects from X. Each create below shows X replaced by the table's own
    // name.
    X_CTD_AddView(*r, "V", "VI", "SELECT A FROM X", "SELECT A FROM X");
    X_CTD_AddColumn(*r, "A", "", 'H', 1, 0, 0, 0, "A", 0, 0, 0);
    X_CTD_AddIndex(*r, "IDX1", 0);
    X_CTD_AddKeyToLastIndex(*r, "A", 0);
    auto dropTable = [&](const Env& env, const X_CTD_DBMS_INFO& dbms, const char* suffix = nullptr) {
        std::string out;
        X_CTD_DropPrefixedTableStatement(*r, env.caps.get(), dbms, suffix, out);
        return out;
    };
    Env missing("M", ""), emulated("E", "SUPPORTS_COLLECTIONS=N\n"),
        neither("N", "SUPPORTS_COLLECTIONS=N\nEMULATE_COLLECTIONS=N\n");
    // An empty capability table: the drop on an environment without collection keys is qualified
    // with the collection.
    X_CTD_CAPABILITY_TABLE none;
    std::string out;
    X_CTD_DropTableStatement(*r, &none, missing.dbms, out);
    EXPECT_EQ(out, "DROP TABLE \"LIB1\".\"CUST\"");
    // Under emulation the drop names "LIB1_CUST", and each create below must produce the same name
    // so the drop finds what they made.
    EXPECT_EQ(dropTable(emulated, emulated.dbms), "DROP TABLE \"LIB1_CUST\"");
    // the creates take the same switch: they name the table the drop names
    X_CTD_BuildCreateTable(*r, emulated.caps.get(), emulated.dbms, out);
    EXPECT_EQ(out.substr(0, 26), "CREATE TABLE \"LIB1_CUST\" (");
    X_CTD_BuildCreateIndex(*r, emulated.caps.get(), emulated.dbms, 0, out);
    EXPECT_EQ(out, "CREATE INDEX \"IDX1\" ON \"LIB1_CUST\" ( \"A\")");
    X_CTD_BuildCreateView(*r, emulated.caps.get(), emulated.dbms, 0, out);
    // The view name also takes the collection prefix, LIB1_V, and its FROM X becomes the table's
    // emulated name.
    EXPECT_EQ(out, "CREATE VIEW \"LIB1_V\" AS SELECT A FROM \"LIB1_CUST\"");
    X_CTD_BuildTableCopy(*r, emulated.caps.get(), emulated.dbms, "SAV", &out);
    // The copy name is the table name, an underscore and the suffix: CUST + _ + SAV, with the same
    // collection prefix as the table.
    EXPECT_EQ(out, "SELECT * INTO \"LIB1_CUST_SAV\" FROM \"LIB1_CUST\"");
    // With collections neither supported nor emulated, the suffix still joins with an underscore
    // and no collection appears.
    EXPECT_EQ(dropTable(neither, neither.dbms, "T1"), "DROP TABLE \"CUST_T1\"");
    // a table of another database: the drop and the copy reach it through
    // its collection, as its column adds and CREATE INDEX do
    r->otherDatabase = 1;
    // For another database's table the collection is written as a qualifier, and any suffix stays
    // on the table part: "LIB1"."CUST_T1".
    EXPECT_EQ(dropTable(emulated, emulated.dbms), "DROP TABLE \"LIB1\".\"CUST\"");
    EXPECT_EQ(dropTable(neither, neither.dbms, "T1"), "DROP TABLE \"LIB1\".\"CUST_T1\"");
    X_CTD_BuildCreateIndex(*r, emulated.caps.get(), emulated.dbms, 0, out);
    EXPECT_EQ(out, "CREATE INDEX \"IDX1\" ON \"LIB1\".\"CUST\" ( \"A\")");
    X_CTD_BuildTableCopy(*r, emulated.caps.get(), emulated.dbms, "SAV", &out);
    EXPECT_EQ(out, "SELECT * INTO \"LIB1\".\"CUST_SAV\" FROM \"LIB1\".\"CUST\"");
    r->otherDatabase = 0;
    // In the repository collection QV_DTA a user table such as CUST is prefixed, while QV_F03 and
    // the work table DC_W31 stay bare, matching the naming checks above.
    r->collection = r->dataLibrary = "QV_DTA";
    EXPECT_EQ(dropTable(emulated, emulated.dbms), "DROP TABLE \"QV_DTA_CUST\"");
    r->table = "QV_F03";
    EXPECT_EQ(dropTable(emulated, emulated.dbms), "DROP TABLE \"QV_F03\"");
    // a work table of the repository, named as CREATE TABLE names it
    r->table = "DC_W31";
    EXPECT_EQ(dropTable(emulated, emulated.dbms), "DROP TABLE \"DC_W31\"");
    r->table = "CUST";
    r->collection = r->dataLibrary = "LIB1";

    X_CTD_DropViewStatement(*r, emulated.caps.get(), emulated.dbms, 0, out);
    EXPECT_EQ(out, "DROP VIEW \"LIB1_V\"");
    // The index forms of the sample sections are checked with them; with
    // `always` 0 an index that goes with its table gets no statement.
    X_CTD_DropIndexStatement(*r, missing.caps.get(), missing.dbms, 0, out, 0);
    EXPECT_EQ(out, "");
    Env kind3("K3", "SUPPORTS_COLLECTIONS=N\nDBMS_KIND=3\n");
    // On this DBMS kind the index is qualified by its table, not by its collection.
    X_CTD_DropIndexStatement(*r, kind3.caps.get(), kind3.dbms, 0, out, 1);
    EXPECT_EQ(out, "DROP INDEX \"CUST\".\"IDX1\"");
    // an index of no key the table holds was never created: nothing to drop
    X_CTD_AddIndex(*r, "IDX2", 0);
    X_CTD_AddKeyToLastIndex(*r, "NOSUCH", 0);
    // Index 1 keys only NOSUCH, which the table lacks. Such an index was never created, so even
    // with always 1 there is nothing to drop.
    X_CTD_DropIndexStatement(*r, kind3.caps.get(), kind3.dbms, 1, out, 1);
    EXPECT_EQ(out, "");
}

TEST(DdlBuilders, CreateIndexViewAndCopies)
{
    Env off("OFF", "SUPPORTS_COLLECTIONS=N\nEMULATE_COLLECTIONS=N\nSUPPORTS_DESC_KEYS=N\nDBMS_KIND=2\n"
                   "TYPE_VARCHAR_MAX_DIGITS=254\n");
    auto r = newTable("CUST", "LIB1");
    X_CTD_AddColumn(*r, "A", "", 'H', 5, 0, 0, 0, "A", 0, 0, 0);
    X_CTD_AddColumn(*r, "B", "", 'H', 5, 0, 0, 0, "B", 0, 0, 0);
    X_CTD_AddIndex(*r, "IDX1", 1);
    X_CTD_AddKeyToLastIndex(*r, "A", 0);
    // B is descending. The keys say the DBMS has no descending keys, so the index is still
    // created, without DESC, and warning 547 is recorded.
    X_CTD_AddKeyToLastIndex(*r, "B", 1);
    X_CTD_AddIndex(*r, "IDX2", 0);
    X_CTD_AddKeyToLastIndex(*r, "NOSUCH", 0);
    std::string out;
    X_CTD_BuildCreateIndex(*r, off.caps.get(), off.dbms, 0, out);
    EXPECT_EQ(out, "CREATE UNIQUE INDEX \"IDX1\" ON \"CUST\" ( \"A\", \"B\")");
    EXPECT_EQ(messages(*r).at(0), "(0547) WARNING - Table CUST has an index IDX1 with a descending key, but the "
                                  "current DBMS is indicated as not supporting descending keys. Descending has been "
                                  "ignored.");
    // IDX2 keys only a column the table lacks, so no CREATE INDEX is produced for it.
    X_CTD_BuildCreateIndex(*r, off.caps.get(), off.dbms, 1, out);
    EXPECT_EQ(out, "");

    // The command selects from OLDT. The statement substitutes the table's name, while the view
    // record keeps the command exactly as given.
    X_CTD_AddView(*r, "V", "VI", "SELECT A, B FROM OLDT WHERE A > 1", "");
    X_CTD_BuildCreateView(*r, off.caps.get(), off.dbms, 0, out);
    EXPECT_EQ(out, "CREATE VIEW \"V\" AS SELECT A, B FROM \"CUST\" WHERE A > 1");
    EXPECT_EQ(r->views[0].text, "SELECT A, B FROM OLDT WHERE A > 1");  // the record keeps the whole command

    X_CTD_BuildTableCopy(*r, off.caps.get(), off.dbms, "SAV", &out);
    // DBMS_KIND=2 copies with CREATE TABLE ... AS SELECT, while kind 0 below uses SELECT ... INTO.
    // Only these two kinds are exercised here.
    EXPECT_EQ(out, "CREATE TABLE \"CUST_SAV\" AS SELECT * FROM \"CUST\"");
    X_CTD_DBMS_INFO kind0 = off.dbms;
    kind0.kind = 0;
    X_CTD_BuildTableCopy(*r, off.caps.get(), kind0, "SAV", &out);
    EXPECT_EQ(out, "SELECT * INTO \"CUST_SAV\" FROM \"CUST\"");

    // Refill: A changes to VARCHAR, B to binary on kind 2, C is new.
    auto now = newTable("CUST", "LIB1");
    X_CTD_AddColumn(*now, "A", "", '1', 5, 0, 0, 0, "A", 0, 0, 0);
    X_CTD_AddColumn(*now, "B", "", 'B', 5, 0, 0, 0, "B", 0, 0, 0);
    X_CTD_AddColumn(*now, "C", "", 'D', 5, 0, 0, 0, "C", 0, 0, 0);
    // now is the new definition and r the saved old one. A becomes a CAST to its new VARCHAR(5), B
    // is read through RAWTOHEX, and C, which has no old column, is filled with NULL.
    X_CTD_BuildInsertFromCopy(*now, *r, off.caps.get(), off.dbms, "SAV", &out);
    EXPECT_EQ(out,
              "INSERT INTO \"CUST\" ( \"A\" ,\"B\" ,\"C\" ) SELECT CAST( \"A\" AS VARCHAR(5) ) ,RAWTOHEX( \"B\"  ) "
              ",NULL  FROM \"CUST_SAV\"");
}

TEST(CreateTable, ProductClausesAndMessages)
{
    auto table = [] {
        auto r = newTable("CUST", "LIB1");
        // A is an AUTO INTEGER and B a NOT NULL CHAR(10). Each product writes the AUTO flag in its
        // own way, as the expected texts below show.
        X_CTD_AddColumn(*r, "A", "", 'I', 0, 0, 0, 1, "A", 0, 0, 0);
        X_CTD_AddColumn(*r, "B", "", 'H', 10, 0, 1, 0, "B", 0, 0, 0);
        return r;
    };
    const std::string keys = "SUPPORTS_VELMO_DEFINED_DB=Y\nTYPE_CHAR_MAX_DIGITS=254\n";
    auto build = [](const Env& env, X_CTD_TABLE_DEFINITION& r) {
        std::string out;
        X_CTD_BuildCreateTable(r, env.caps.get(), env.dbms, out);
        return out;
    };
    auto r = table();
    EXPECT_EQ(build(Env("MSSQLS", keys + "DATABASE_PRODUCT=SQLSERVER\n"), *r),
              "CREATE TABLE \"LIB1\".\"CUST\" (\"A\" INTEGER IDENTITY,\"B\" CHAR(10) NOT NULL)");
    r = table();
    EXPECT_EQ(build(Env("DB2400", keys + "DATABASE_PRODUCT=DB2400\n"), *r),
              "CREATE TABLE \"LIB1\".\"CUST\" (\"A\" INTEGER,\"B\" CHAR(10) NOT NULL)");
    // On this product the AUTO flag produces no identity clause, and the message named in the
    // check is recorded.
    EXPECT_TRUE(hasMessage(*r, "UNEXPECTED MESSAGE NUMBER 657"));
    Env mysql("MYSQL", keys + "DATABASE_PRODUCT=MYSQL\n");
    r = table();
    // AUTO_INCREMENT needs a key that the column leads: A gets one of its own
    EXPECT_EQ(build(mysql, *r),
              "CREATE TABLE \"LIB1\".\"CUST\" (\"A\" INTEGER AUTO_INCREMENT,\"B\" CHAR(10) NOT NULL, KEY(\"A\"))");
    r = table();
    X_CTD_AddPrimaryKeyColumn(*r, "PK", "A");
    // ... also where it leads the primary key, which can then be dropped
    EXPECT_EQ(build(mysql, *r), "CREATE TABLE \"LIB1\".\"CUST\" (\"A\" INTEGER AUTO_INCREMENT,\"B\" CHAR(10) NOT NULL, "
                                "PRIMARY KEY(\"A\"), KEY(\"A\"))");
    r = table();
    X_CTD_AddPrimaryKeyColumn(*r, "PK", "B");
    X_CTD_AddPrimaryKeyColumn(*r, "PK", "A");
    // The primary key keeps its given order, B then A, and A still gets its own KEY.
    EXPECT_EQ(build(mysql, *r), "CREATE TABLE \"LIB1\".\"CUST\" (\"A\" INTEGER AUTO_INCREMENT,\"B\" CHAR(10) NOT NULL, "
                                "PRIMARY KEY(\"B\",\"A\"), KEY(\"A\"))");
    r = table();
    // Without SUPPORTS_VELMO_DEFINED_DB the build stops with fatal 910, naming the environment's
    // section.
    build(Env("U", "DATABASE_PRODUCT=MYSQL\n"), *r);
    EXPECT_EQ(messages(*r).at(0), "(0910) FATAL - VELMO does not support this operation in databases of type U%.");

    // Other-database table: one ADD per column, the key in an ALTER of its own.
    r = table();
    r->otherDatabase = 1;
    X_CTD_AddPrimaryKeyColumn(*r, "PK", "A");
    // For another database's table each column becomes its own ALTER ... ADD, joined with ';' and
    // without NOT NULL or AUTO_INCREMENT, followed by the key in a separate ALTER.
    EXPECT_EQ(build(mysql, *r),
              "ALTER TABLE \"LIB1\".\"CUST\" ADD \"A\" INTEGER;ALTER TABLE \"LIB1\".\"CUST\" ADD \"B\" "
              "CHAR(10);ALTER TABLE \"LIB1\".\"CUST\" ADD PRIMARY KEY(\"A\")");
    auto empty = newTable("CUST", "LIB1");
    X_CTD_AddPrimaryKeyColumn(*empty, "PK", "A");
    // A table with no columns gets no statement and a fatal message, even though it has a key.
    EXPECT_EQ(build(mysql, *empty), "");
    EXPECT_EQ(messages(*empty).at(0), "FATAL - Empty table, CUST, cannot be created.");
}

TEST(CreateTable, PrimaryKeyConversionAndRecordNumberIndexes)
{
    const std::string keys = "SUPPORTS_VELMO_DEFINED_DB=Y\nTYPE_CHAR_MAX_DIGITS=254\nDATABASE_PRODUCT=USERDEFINED\n"
                             "SUPPORTS_COLLECTIONS=N\nEMULATE_COLLECTIONS=N\n";
    auto orders = [](bool key) {
        auto r = newTable("ORDERS", "LIB");
        X_CTD_AddColumn(*r, "ORDNO", "", 'H', 5, 0, 0, 0, "ORDNO", 0, 0, 0);
        X_CTD_AddColumn(*r, "CUSTNO", "", 'H', 5, 0, 0, 0, "CUSTNO", 0, 0, 0);
        X_CTD_AddColumn(*r, "X_RRNO", "", 'I', 0, 0, 0, 0, "X_RRNO", 0, 0, 0);
        if (key)
            X_CTD_AddPrimaryKeyColumn(*r, "PK", "ORDNO");
        return r;
    };
    std::string out;
    Env convert("C", keys + "SUPPORTS_PRIMARY_KEY=N\nCONVERT_PRIMARY_KEY_TO_INDEX=Y\n");
    auto r = orders(true);
    X_CTD_BuildCreateTable(*r, convert.caps.get(), convert.dbms, out);
    // With primary keys unsupported and conversion on, the key leaves CREATE TABLE and becomes a
    // unique index. That index is named after the table with _P appended, ORDERS_P, and its first
    // key is ORDNO.
    EXPECT_EQ(out, "CREATE TABLE \"ORDERS\" (\"ORDNO\" CHAR(5),\"CUSTNO\" CHAR(5),\"X_RRNO\" INTEGER)");
    ASSERT_EQ(r->indexes.size(), 1u);
    EXPECT_EQ(r->indexes[0].name + r->indexes[0].keys.at(0).column, "ORDERS_PORDNO");
    EXPECT_EQ(r->indexes[0].unique, 1u);
    EXPECT_EQ(messages(*r).at(0), "(0394) INFORMATION - Current DBMS does not support primary keys, so primary key "
                                  "of table ORDERS will be implemented as a unique index named ORDERS_P.");
    Env refuse("R", keys + "SUPPORTS_PRIMARY_KEY=N\n");
    r = orders(true);
    X_CTD_BuildCreateTable(*r, refuse.caps.get(), refuse.dbms, out);
    EXPECT_EQ(out.find("PRIMARY KEY"), std::string::npos);
    // Without conversion the key is simply left out, and only message 389 is recorded.
    EXPECT_EQ(numbers(*r), std::vector<int>{389});

    Env rrno("RR", keys + "CREATE_RRNO_INDEXES=Y\nNAMED_PRIMARY_KEY=Y\n");
    r = orders(false);
    X_CTD_AddIndex(*r, "IX1", 1);
    X_CTD_AddKeyToLastIndex(*r, "CUSTNO", 0);
    X_CTD_AddPrimaryKeyColumn(*r, "PK", "CUSTNO");
    X_CTD_BuildCreateTable(*r, rrno.caps.get(), rrno.dbms, out);
    // NAMED_PRIMARY_KEY puts the constraint, named PK_ORDERS, inside CREATE TABLE.
    EXPECT_EQ(out, "CREATE TABLE \"ORDERS\" (\"ORDNO\" CHAR(5),\"CUSTNO\" CHAR(5),\"X_RRNO\" INTEGER, CONSTRAINT "
                   "\"PK_ORDERS\" PRIMARY KEY(\"CUSTNO\"))");
    ASSERT_EQ(r->indexes.size(), 3u);
    // CREATE_RRNO_INDEXES adds to the record, for each index and for the key, a non-unique copy
    // named with an R appended and X_RRNO as its second key. Here these are IX1R and ORDERS_PR,
    // giving three indexes in all.
    EXPECT_EQ(r->indexes[1].name + r->indexes[1].keys.at(1).column, "IX1RX_RRNO");
    EXPECT_EQ(r->indexes[1].unique, 0u);
    EXPECT_EQ(r->indexes[2].name + r->indexes[2].keys.at(1).column, "ORDERS_PRX_RRNO");

    // an index of the record named as a made one: the same index (built
    // before) is not made again, another one is refused (913) and the key
    // it would have become stays, refused (389)
    X_CTD_ClearMessages(*r);
    // A second build of the same record adds no index and raises no message, so the build can be
    // repeated on a record it has already changed.
    X_CTD_BuildCreateTable(*r, rrno.caps.get(), rrno.dbms, out);
    EXPECT_EQ(r->indexes.size(), 3u);
    EXPECT_EQ(numbers(*r), std::vector<int>{});
    r = orders(false);
    X_CTD_AddIndex(*r, "IX1", 1);
    X_CTD_AddKeyToLastIndex(*r, "CUSTNO", 0);
    X_CTD_AddIndex(*r, "IX1R", 0);
    X_CTD_AddKeyToLastIndex(*r, "ORDNO", 0);
    // The user's own IX1R keys ORDNO, not IX1's keys plus X_RRNO. The made index is therefore
    // refused with 913, and the count stays at the user's two.
    X_CTD_BuildCreateTable(*r, rrno.caps.get(), rrno.dbms, out);
    EXPECT_EQ(r->indexes.size(), 2u);
    EXPECT_EQ(messages(*r), std::vector<std::string>{"(0913) FATAL - Table ORDERS already has an index named IX1R "
                                                     "with other keys, so no second index of that name can be made."});
    r = orders(true);
    X_CTD_AddIndex(*r, "ORDERS_P", 0);
    X_CTD_AddKeyToLastIndex(*r, "CUSTNO", 0);
    // An existing ORDERS_P on CUSTNO clashes with the index the key would become. The build raises
    // 913, then 389 for the key that stays unconverted.
    X_CTD_BuildCreateTable(*r, convert.caps.get(), convert.dbms, out);
    EXPECT_EQ(r->indexes.size(), 1u);
    EXPECT_EQ(numbers(*r), (std::vector<int>{913, 389}));
    r = orders(true);
    X_CTD_AddIndex(*r, "ORDERS_P", 1);
    X_CTD_AddKeyToLastIndex(*r, "ORDNO", 0);
    // An existing unique ORDERS_P on ORDNO already is the converted key. No second index is made,
    // the key is cleared from the record, and only 394 is reported.
    X_CTD_BuildCreateTable(*r, convert.caps.get(), convert.dbms, out);
    EXPECT_EQ(r->indexes.size(), 1u);
    EXPECT_TRUE(r->primaryKey.empty());
    EXPECT_EQ(numbers(*r), std::vector<int>{394});

    Env nativeDb("NAT", keys + "IGNORE_NATIVE_SUPPORT=N\n");
    r = orders(false);
    r->columns[1].ignoreIfNative = 1;
    // CUSTNO is native here and is left out of CREATE TABLE entirely.
    X_CTD_BuildCreateTable(*r, nativeDb.caps.get(), nativeDb.dbms, out);
    EXPECT_EQ(out, "CREATE TABLE \"ORDERS\" (\"ORDNO\" CHAR(5),\"X_RRNO\" INTEGER)");
}

// A definition that names a column, a key column, an index or a view twice
// builds statements the database refuses: each name met again is named by
// the fatal message 915, and the definition keeps all it was given.
TEST(CreateTable, NamesGivenTwiceAreNamed)
{
    auto caps = sampleCapabilities();
    X_CTD_DBMS_INFO sqlite = dbmsInfo(caps.get(), "SQLITE");
    const std::string head = "DEFINE_TABLE\n  TABLE=T\nDEFINE_COLUMNS\n  NAME=A\n    TYPE=INTEGER\n";
    // Each row holds the text added after the head, the words expected inside message 915, and the
    // capability section to build for, which defaults to SQLITE.
    struct Twice {
        std::string text, message, section = "SQLITE";
    } cases[] = {
        {"  NAME=A\n    TYPE=CHAR\n    LEN=3\n", "the column A"},
        {"  NAME=B\n    TYPE=INTEGER\nDEFINE_PRIMARY_KEYS\n  NAME=PK\n    COLUMN=B\n    COLUMN=B\n",
         "the primary-key column B", "POSTGRESQL"},
        // on a DBMS without primary keys the key becomes an index
        {"  NAME=B\n    TYPE=INTEGER\nDEFINE_PRIMARY_KEYS\n  NAME=PK\n    COLUMN=B\n    COLUMN=B\n",
         "the column B in the index T_P"},
        {"DEFINE_INDEX\n  NAME=IX\n  DEFINE_INDEX_KEYS\n    COLUMN=A\n    COLUMN=A\n    DESCENDING\n",
         "the column A in the index IX", "MYSQL"},
        {"DEFINE_INDEX\n  NAME=IX\n  DEFINE_INDEX_KEYS\n    COLUMN=A\n"
         "DEFINE_INDEX\n  NAME=IX\n  DEFINE_INDEX_KEYS\n    COLUMN=A\n",
         "the index IX"},
        {"DEFINE_VIEW\n  NAME=V\n  COMMAND=SELECT A FROM T\nDEFINE_VIEW\n  NAME=V\n  COMMAND=SELECT A FROM T\n",
         "the view V"},
        // one name in two cases: SQLite and MariaDB take them for one name
        {"  NAME=a\n    TYPE=CHAR\n    LEN=3\n", "the column a"},
        {"  NAME=a\n    TYPE=CHAR\n    LEN=3\n", "the column a", "POSTGRESQL"},
        {"  NAME=B\n    TYPE=INTEGER\nDEFINE_PRIMARY_KEYS\n  NAME=PK\n    COLUMN=B\n    COLUMN=b\n",
         "the primary-key column b", "POSTGRESQL"},
        {"DEFINE_INDEX\n  NAME=IX\n  DEFINE_INDEX_KEYS\n    COLUMN=A\n"
         "DEFINE_INDEX\n  NAME=ix\n  DEFINE_INDEX_KEYS\n    COLUMN=A\n",
         "the index ix", "MYSQL"},
        {"  NAME=a\n    TYPE=INTEGER\n    IGNORE_IF_NATIVE\nDEFINE_INDEX\n  NAME=IX\n  DEFINE_INDEX_KEYS\n"
         "    COLUMN=A\n    COLUMN=a\n",
         "the column a in the index IX"},
        {"DEFINE_VIEW\n  NAME=V\n  COMMAND=SELECT A FROM T\nDEFINE_VIEW\n  NAME=v\n  COMMAND=SELECT A FROM T\n",
         "the view v"},
    };
    for (const Twice& c : cases) {
        SCOPED_TRACE(c.message);
        auto r = readText(head + c.text, caps.get(), c.section);
        // Reading the text raises nothing, so every 915 below comes from X_CTD_BuildCreateTable
        // alone.
        ASSERT_EQ(numbers(*r), std::vector<int>{});
        std::string sql;
        X_CTD_BuildCreateTable(*r, caps.get(), dbmsInfo(caps.get(), c.section), sql);
        std::vector<std::string> fatal;
        // Only messages of level 'F' are collected, so informational ones such as the key-to-index
        // conversion do not disturb the comparison.
        for (const auto& m : r->messages)
            if (m.level == 'F')
                fatal.push_back(m.text);
        EXPECT_EQ(fatal, std::vector<std::string>{"(0915) FATAL - Table T names " + c.message +
                                                  " twice, and the database takes one of a name only."});
    }
    // a column left out on the native DBMS (named as another in the other
    // case), and the internal name of a column not written: no name twice
    auto r = readText(head +
                          "  NAME=C\n    INTERNAL=A\n    TYPE=INTEGER\n"
                          "  NAME=A2\n    TYPE=INTEGER\n    IGNORE_IF_NATIVE\n",
                      caps.get(), "SQLITE");
    // columns[2] is A2. It is renamed to "a", which would clash with A if it were written, but it
    // is native on SQLITE and left out. C's internal name A is not written either, so no 915 is
    // raised.
    r->columns[2].name = "a";
    std::string sql;
    X_CTD_BuildCreateTable(*r, caps.get(), sqlite, sql);
    EXPECT_EQ(numbers(*r), std::vector<int>{});
    EXPECT_EQ(sql, "CREATE TABLE \"T\" (\"A\" INTEGER,\"C\" INTEGER)");
}

TEST(CollectionCommands, TemplatesPerServerVersionAndRefusedNames)
{
    const std::string keys = "CMD_CREATE_COLLECTION=CREATE SCHEMA >C<\nCMD_CREATE_COLLECTION_2000=EXEC add >C<\n"
                             "CMD_GRANT_COLLECTION_PRIVS=GRANT C\nCMD_GRANT_COLLECTION_PRIVS_2000=GRANT C 2000\n"
                             "CMD_GRANT_TABLE_PRIVS_2000=GRANT >T<\n";
    using V = std::vector<std::string>;
    // Each call sets the server version on a copy of dbms and returns the three outputs, which the
    // expected triples show in this order: create collection, grant collection privileges, grant
    // table privileges.
    auto run = [](const Env& env, const std::string& version, X_CTD_TABLE_DEFINITION& r) {
        X_CTD_DBMS_INFO dbms = env.dbms;
        dbms.serverVersion = version;
        std::string a, b, c;
        X_CTD_BuildCollectionCommands(r, env.caps.get(), dbms, a, b, c);
        return V{a, b, c};
    };
    Env mssqls("MSSQLS", keys);
    auto r = newTable("ORDERS", "LIB");
    // Version 8.00.194 on the MSSQLS section takes the keys ending _2000. The table grant expands
    // >T< to LIB.ORDERS.
    EXPECT_EQ(run(mssqls, "8.00.194", *r), (V{"EXEC add LIB", "GRANT C 2000", "GRANT LIB.ORDERS"}));
    // At 9.00.1399 the plain keys are used. There is no plain CMD_GRANT_TABLE_PRIVS, so the third
    // output stays empty.
    EXPECT_EQ(run(mssqls, "9.00.1399", *r), (V{"CREATE SCHEMA LIB", "GRANT C", ""}));
    // The same old version on a section named MSSQLS2 takes the plain keys, so choosing the _2000
    // keys also depends on the section.
    EXPECT_EQ(run(Env("MSSQLS2", keys), "8.00.194", *r), (V{"CREATE SCHEMA LIB", "GRANT C", ""}));
    r->otherDatabase = 1;
    // A table of another database gets none of the three commands.
    EXPECT_EQ(run(mssqls, "8.00.194", *r), (V{"", "", ""}));
    // A name that could end the command and start another is refused.
    auto bad = newTable("ORDERS; DROP TABLE X", "LIB");
    // A name containing "; DROP TABLE X" yields no command at all, and warning 388 quotes the
    // collection-qualified name.
    EXPECT_EQ(run(mssqls, "9.00.1399", *bad), (V{"", "", ""}));
    EXPECT_TRUE(hasMessage(*bad, "(0388) WARNING - CTD identifier/string \"LIB.ORDERS; DROP TABLE X\""));

    // Collections made by CREATE_WITH_COLLECTIONS on a DBMS that otherwise
    // emulates them: the grant names the table CREATE TABLE made.
    Env made("MADE", "CREATE_WITH_COLLECTIONS=Y\nSUPPORTS_COLLECTIONS=N\nEMULATE_COLLECTIONS=Y\n"
                     "CMD_GRANT_TABLE_PRIVS=GRANT ALL ON >T< TO PUBLIC\n");
    auto orders = newTable("ORDERS", "LIB");
    EXPECT_EQ(run(made, "", *orders), (V{"", "", "GRANT ALL ON LIB.ORDERS TO PUBLIC"}));
    auto work = newTable("DC_W31", "QV_DTA");
    X_CTD_AddColumn(*work, "A", "", 'H', 1, 0, 0, 0, "A", 0, 0, 0);
    // The work table, like ORDERS, is granted as QV_DTA.DC_W31, and the CREATE TABLE below writes
    // it with its collection too. Both follow CREATE_WITH_COLLECTIONS, not emulation.
    EXPECT_EQ(run(made, "", *work), (V{"", "", "GRANT ALL ON QV_DTA.DC_W31 TO PUBLIC"}));
    std::string create;
    X_CTD_BuildCreateTable(*work, made.caps.get(), made.dbms, create);
    EXPECT_EQ(create.substr(0, 32), "CREATE TABLE \"QV_DTA\".\"DC_W31\" (");
}

TEST(CreateTable, IdentityColumnOfAnotherDatabasesTable)
{
    Env mysql("MYSQL", "DATABASE_PRODUCT=MYSQL\nDBMS_KIND=5\nSUPPORTS_COLLECTIONS=N\n");
    auto r = newTable("ORDERS", "");
    r->otherDatabase = 1;
    X_CTD_AddColumn(*r, "A", "", 'I', 0, 0, 0, 1, "A", 0, 0, 0);
    // Both columns are AUTO, but only X_RRNO, which is also NOT NULL, is expected in the
    // statement, and exactly one of the two records is marked alter.
    X_CTD_AddColumn(*r, "X_RRNO", "", 'I', 0, 0, 1, 1, "X_RRNO", 0, 0, 0);
    std::string out;
    X_CTD_BuildIdentityColumnStatement(*r, mysql.caps.get(), mysql.dbms, out);
    EXPECT_EQ(out, "ALTER TABLE \"ORDERS\" MODIFY \"X_RRNO\" INTEGER NOT NULL AUTO_INCREMENT");
    EXPECT_EQ(r->columns[1].alter + r->columns[0].alter, 1);
    X_CTD_DBMS_INFO kind1 = mysql.dbms;
    kind1.kind = 1;
    // DBMS kind 1 produces no statement for the same table.
    X_CTD_BuildIdentityColumnStatement(*r, mysql.caps.get(), kind1, out);
    EXPECT_EQ(out, "");
}

// A DECIMAL or NUMERIC column without decimals where the DBMS has no such
// type becomes an INTEGER while its digits are not above INTEGER's maximum
// (10 here): 9 and 10 digits do, 11 no longer; with decimals never.
TEST(ColumnTypes, WholeDecimalsAtTheIntegerDigitLimit)
{
    const char* keys = "SUPPORTS_TYPE_DECIMAL=N\nSUPPORTS_TYPE_NUMERIC=N\nTYPE_INTEGER_MAX_DIGITS=10\n";
    for (char type : {'D', 'N'}) {
        for (uint32_t length : {1u, 9u, 10u}) {
            SCOPED_TRACE(std::string(1, type) + " " + std::to_string(length));
            auto r = oneColumn(type, length, 0);
            std::string literal;
            // Without DECIMAL and NUMERIC, whole numbers of 1, 9 and 10 digits become INTEGER,
            // with 392 and default literal 0. 10 is the INTEGER limit from the keys.
            EXPECT_EQ(definition(Env("D", keys), *r, &literal), "\"NAME\" INTEGER");
            EXPECT_EQ(r->columns[0].type, 'I');
            EXPECT_EQ(numbers(*r), std::vector<int>{392});
            EXPECT_EQ(literal, "0");
        }
        for (uint32_t decimals : {0u, 1u}) {
            SCOPED_TRACE(std::string(1, type) + " 11," + std::to_string(decimals));
            // 11 digits exceed the INTEGER limit, and any decimals rule INTEGER out, so neither
            // row may become 'I'.
            auto r = oneColumn(type, 11, decimals);
            EXPECT_NE(definition(Env("D", keys), *r), "\"NAME\" INTEGER");
            EXPECT_NE(r->columns[0].type, 'I');
        }
        // With decimals, neither INTEGER nor 'G' is acceptable for the column.
        auto r = oneColumn(type, 10, 2);
        EXPECT_NE(definition(Env("D", keys), *r), "\"NAME\" INTEGER");
        EXPECT_NE(r->columns[0].type, 'I');
        EXPECT_NE(r->columns[0].type, 'G') << "a BIGINT holds no decimals";
    }
}

// A column the DBMS provides natively leaves a view's column list whole:
// only the column's own name goes (bare or between delimiters, never the
// tail of a longer name), and with it the one comma that joined it to the
// list, wherever it stands in the list.
TEST(QualifiedNames, NativeColumnsLeaveTheViewColumnListWhole)
{
    auto t = newTable("ORDERS", "LIB");
    // Only ID is native. ORDID ends with the same letters, which the rows below use to check that
    // a name is matched whole.
    X_CTD_AddColumn(*t, "ID", "", 'I', 4, 0, 0, 0, "ID_I", 1, 0, 0);
    X_CTD_AddColumn(*t, "ORDID", "", 'I', 4, 0, 0, 0, "ORDID_I", 0, 0, 0);
    X_CTD_AddColumn(*t, "QTY", "", 'I', 4, 0, 0, 0, "QTY_I", 0, 0, 0);
    const struct {
        const char* what;
        int32_t internal;
        std::string list, expected;
    } rows[] = {
        {"after a name that ends like it", 0, "SELECT ORDID, ID, QTY FROM ", "SELECT ORDID    , QTY FROM "},
        {"between delimiters", 0, "SELECT \"ORDID\", \"ID\", \"QTY\" FROM ", "SELECT \"ORDID\"      , \"QTY\" FROM "},
        {"first in the list", 0, "SELECT ID, ORDID, QTY FROM ", "SELECT     ORDID, QTY FROM "},
        {"last in the list", 0, "SELECT QTY, ID FROM ", "SELECT QTY     FROM "},
        {"only inside a longer name", 0, "SELECT XID, QTY FROM ", "SELECT XID, QTY FROM "},
        {"internal names", 1, "SELECT \"ORDID_I\", \"ID_I\" FROM ", "SELECT \"ORDID_I\"         FROM "},
    };
    for (const auto& row : rows) {
        std::string list = row.list;
        // internal 1 matches the internal names, ID_I here, instead of the column names.
        X_CTD_RemoveNativeColumns(*t, list, row.internal, '"');
        EXPECT_EQ(list, row.expected) << row.what;
    }
}

// A view's command takes the view's table after its FROM, and keeps its
// WHERE, however the command writes the two keywords.
TEST(DdlBuilders, CreateViewFindsFromAndWhereInAnyCase)
{
    Env off("OFF", "SUPPORTS_COLLECTIONS=N\nEMULATE_COLLECTIONS=N\n");
    // Each command differs from the others only in how FROM and WHERE are written and what follows
    // the table name. The expected text keeps everything except the table it names.
    const struct {
        std::string command, expected;
    } rows[] = {
        {"SELECT A, B FROM OLDT WHERE A > 1", "CREATE VIEW \"V\" AS SELECT A, B FROM \"CUST\" WHERE A > 1"},
        {"select A, B from OLDT where A > 1", "CREATE VIEW \"V\" AS select A, B from \"CUST\" where A > 1"},
        {"Select A From OLDT", "CREATE VIEW \"V\" AS Select A From \"CUST\""},
        {"SELECT A FROM OLDT Where B = 'x'", "CREATE VIEW \"V\" AS SELECT A FROM \"CUST\" Where B = 'x'"},
        // whatever follows the table the command names stays: a WHERE
        // however it is written, an alias, GROUP BY, ORDER BY
        {"SELECT A, B FROM OLDT WHERE(A > 1)", "CREATE VIEW \"V\" AS SELECT A, B FROM \"CUST\" WHERE(A > 1)"},
        {"SELECT A FROM OLDT\tWHERE A > 1", "CREATE VIEW \"V\" AS SELECT A FROM \"CUST\"\tWHERE A > 1"},
        {"SELECT A, COUNT(*) AS N FROM OLDT GROUP BY A",
         "CREATE VIEW \"V\" AS SELECT A, COUNT(*) AS N FROM \"CUST\" GROUP BY A"},
        {"SELECT O.A FROM LIB1.OLDT O WHERE O.A > 1", "CREATE VIEW \"V\" AS SELECT O.A FROM \"CUST\" O WHERE O.A > 1"},
        {"SELECT A FROM \"OLD \"\"T\" ORDER BY A", "CREATE VIEW \"V\" AS SELECT A FROM \"CUST\" ORDER BY A"},
        // a FROM inside a literal or a subquery is not the command's own
        {"SELECT 'X FROM Y' AS C, A FROM OLDT WHERE A > 1",
         "CREATE VIEW \"V\" AS SELECT 'X FROM Y' AS C, A FROM \"CUST\" WHERE A > 1"},
        {"SELECT A, (SELECT MAX(B) FROM OLDT) AS M FROM OLDT",
         "CREATE VIEW \"V\" AS SELECT A, (SELECT MAX(B) FROM OLDT) AS M FROM \"CUST\""},
    };
    for (const auto& row : rows) {
        auto r = newTable("CUST", "LIB1");
        X_CTD_AddColumn(*r, "A", "", 'H', 5, 0, 0, 0, "A", 0, 0, 0);
        X_CTD_AddColumn(*r, "B", "", 'H', 5, 0, 0, 0, "B", 0, 0, 0);
        // A fresh table per row keeps each view's replacement from depending on an earlier row.
        X_CTD_AddView(*r, "V", "VI", row.command, "");
        std::string out;
        X_CTD_BuildCreateView(*r, off.caps.get(), off.dbms, 0, out);
        EXPECT_EQ(out, row.expected) << row.command;
    }
}
