// Every sample component by whole jobs: it checks clean, generates in C
// and C#, and both compile (gcc -std=c99 -O2 -Wall -Werror -c against
// samples/runtime/c, mcs against samples/runtime/cs); every command that
// acts on a component is a dispatch with a real id; the exchange vector
// holds one row per exchanged field; a compound component generates its
// members and its home; names are mapped to file stems, and two names of
// one stem are refused.
#include "gen_fixture.h"
#include "generator/compile_c.h"

#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

namespace gencore_test {
namespace {

class Components : public ComponentJobFixture {
protected:

    /* Rows of a query on the repository, each row's columns joined by '|'. */
    std::vector<std::string> rows(const std::string& sql)
    {
        SSQL_Disconnect();
        sqlite3* db = nullptr;
        sqlite3_open((dir_ / "repository.db").c_str(), &db);
        sqlite3_stmt* st = nullptr;
        std::vector<std::string> out;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    row += std::string(i ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                out.push_back(row);
            }
        sqlite3_finalize(st);
        sqlite3_close(db);
        SSQL_sConnect((dir_ / "repository.db").c_str());
        return out;
    }
    void exec(const std::string& sql)
    {
        SSQL_Disconnect();
        sqlite3* db = nullptr;
        sqlite3_open((dir_ / "repository.db").c_str(), &db);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        SSQL_sConnect((dir_ / "repository.db").c_str());
    }

    /* gcc's findings on a generated module, empty when it compiles. */
    std::string gcc(const std::filesystem::path& directory, const std::string& module)
    {
        const std::string source = DQOV_SOURCE_DIR;
        const std::filesystem::path header = dir_ / (module + ".TXH"), log = dir_ / (module + ".gcc");
        if (std::system(("'" + source + "/scripts/text-strings-header' '" + (directory / (module + ".TXT")).string() +
                         "' > '" + header.string() + "'")
                            .c_str()) != 0)
            return "no text strings file";
        const std::string command = "gcc -x c -std=c99 -O2 -Wall -Werror -c -o '" + (dir_ / (module + ".o")).string() +
                                    "' -I '" + source + "/samples/runtime/c' -I '" + directory.string() +
                                    "' -include '" + header.string() + "' '" +
                                    (directory / (module + ".C")).string() + "' > '" + log.string() + "' 2>&1";
        const int rc = std::system(command.c_str());
        return rc == 0 ? "" : "gcc status " + std::to_string(rc) + "\n" + readFile(log);
    }
    /* The C# project of a module: the object's own under C#, a compound
       member's in the compound's directory. */
    std::filesystem::path project(const std::string& module, const std::string& compound = "")
    {
        return compound.empty() || module == compound ? sourceDir() / "C#" / module
                                                      : sourceDir() / compound / "C#" / module;
    }
    /* mcs's findings on the C# project of a module, empty when it compiles;
       with debug the debugger's calls before each command are compiled too. */
    std::string mcs(const std::filesystem::path& p, bool debug = false)
    {
        const std::string module = p.filename().string();
        const std::filesystem::path log = dir_ / (module + ".mcs");
        const std::string command = "mcs -target:library -nologo " + std::string(debug ? "-define:X_DEBUG " : "") +
                                    "-out:'" + (dir_ / (module + ".dll")).string() + "' " +
                                    DQOV_SOURCE_DIR + "/samples/runtime/cs/*.cs '" + p.string() + "'/*.cs '" +
                                    (p / "Properties" / "AssemblyInfo.cs").string() + "' > '" + log.string() +
                                    "' 2>&1";
        const int rc = std::system(command.c_str());
        return rc == 0 ? "" : "mcs status " + std::to_string(rc) + "\n" + readFile(log);
    }
};

/* The ids of the dispatch statements of a generated C module, the iterator
** ends of FOR loops left out (they repeat their FOR's id). */
std::vector<long> dispatchIds(const std::string& c)
{
    std::vector<long> ids;
    const std::regex statement(R"(X_DISPATCH_COMPONENT_COMMAND(_[12])?\( (-?\d+)L, [^\n]*)");
    for (std::sregex_iterator it(c.begin(), c.end(), statement), end; it != end; ++it)
        if ((*it)[0].str().find("ITERATOR_DESTROY") == std::string::npos)
            ids.push_back(std::stol((*it)[2].str()));
    return ids;
}

/* The rows of the exchange vector of a generated C module: number and symbol. */
std::vector<std::string> exchangeRows(const std::string& c)
{
    std::vector<std::string> out;
    const size_t head = c.find("ComponentExchange[] = {");
    const size_t end = c.find("};", head);
    if (head == std::string::npos || end == std::string::npos)
        return out;
    const std::string body = c.substr(head, end - head);
    const std::regex row(R"(\(\(X_USHORT\)\((\d+)\)\),\s+\(\(X_SHORT\)\(([^)]*)\)\))");
    for (std::sregex_iterator it(body.begin(), body.end(), row), e; it != e; ++it)
        out.push_back((*it)[1].str() + " " + (*it)[2].str());
    return out;
}

TEST_F(Components, EverySampleComponentChecksCleanAndCompilesInCAndCSharp)
{
    const std::vector<std::string> components =
        rows("SELECT DISTINCT XCSCMP FROM QV_OCS WHERE XCSP_I = 'DEM' UNION SELECT DISTINCT XCMCMP FROM QV_OCM "
             "WHERE XCMP_I = 'DEM' ORDER BY 1");
    ASSERT_GE(components.size(), 10u);
    for (const std::string& component : components) {
        int32_t result = -9;
        const std::string out = runComponent(component, result);
        ASSERT_EQ(result, 0) << component << "\n" << out;
        EXPECT_EQ(errors, 0) << component << "\n" << out;
        EXPECT_EQ(warnings, 0) << component << "\n" << out;
        /* a compound component's modules are in its directory */
        const std::string stem = component.substr(0, 8);
        const bool compound = std::filesystem::is_directory(sourceDir() / stem);
        const std::filesystem::path directory = compound ? sourceDir() / stem : sourceDir();
        std::vector<std::string> modules{stem};
        if (compound)
            modules = {"00000001", stem};
        for (const std::string& module : modules) {
            ASSERT_TRUE(std::filesystem::exists(directory / (module + ".C"))) << component << " " << module;
            EXPECT_EQ(gcc(directory, module), "") << component << " " << module;
            const std::filesystem::path p = project(module, compound ? stem : "");
            EXPECT_EQ(mcs(p), "") << component << " " << module;
            EXPECT_EQ(mcs(p, true), "") << component << " " << module << " with X_DEBUG";
        }
        /* no construct a writer could not translate, in C or C# */
        EXPECT_EQ(gentest::untranslatableMarks(sourceDir(), dir_), "") << component;
    }
}

/* Each command of a component that acts on components (SET, SIGNAL,
** INVOKE, PERFORM, SET_REF, IF_REF, ASSIGN and FOR, with the forms
** without a name) is one dispatch statement in C and in C#, with an id
** above 0 that no other command has. */
TEST_F(Components, EveryComponentCommandIsADispatchWithARealId)
{
    const std::set<std::string> dispatched = {"SET",      "SIGNAL",   "INVOKE",  "_INVOKE", "PERFORM", "_PERFORM",
                                              "SET_REF", "IF_REF",   "ASSIGN",  "_ASSIGN", "FOR"};
    size_t total = 0;
    for (const std::string& component : rows("SELECT DISTINCT XCSCMP FROM QV_OCS WHERE XCSP_I = 'DEM' ORDER BY 1")) {
        size_t commands = 0;
        for (const std::string& line :
             rows("SELECT XCSTXT FROM QV_OCS WHERE XCSCMP = '" + component + "' ORDER BY XCSSEQ")) {
            std::string name = line.substr(0, line.find(' '));
            if (dispatched.count(name) != 0)
                ++commands;
        }
        int32_t result = -9;
        const std::string out = runComponent(component, result);
        ASSERT_EQ(result, 0) << out;
        const std::string c = readFile(sourceDir() / (component + ".C"));
        const std::vector<long> ids = dispatchIds(c);
        EXPECT_EQ(ids.size(), commands) << component;
        const std::set<long> distinct(ids.begin(), ids.end());
        EXPECT_EQ(distinct.size(), ids.size()) << component;
        for (long id : ids)
            EXPECT_GT(id, 0) << component;
        const std::string cs = readFile(sourceDir() / "C#" / component / (component + ".cs"));
        size_t csStatements = 0;
        for (size_t at = cs.find("lReturnCode = X_DISPATCH_COMPONENT_COMMAND"); at != std::string::npos;
             at = cs.find("lReturnCode = X_DISPATCH_COMPONENT_COMMAND", at + 1))
            if (cs.substr(at, cs.find('\n', at) - at).find("ITERATOR_DESTROY") == std::string::npos)
                ++csStatements;
        EXPECT_EQ(csStatements, commands) << component;
        total += commands;
    }
    EXPECT_GE(total, 25u) << "the samples dispatch a good number of commands";
}

/* The exchange vector of DEMOORD, derived by hand from its definition: the
** fields in order of first use (the *AUTO field of TOTAL, the class of
** the CHANGED event's map, the IMPORT fields, the quantity map and the
** value of SET), IOTOTAL with its maximum value (a *BOTH map); a component
** that exchanges nothing has exactly one placeholder row; DEMOCUST's date
** is evaluated in its case. */
TEST_F(Components, TheExchangeVectorHoldsOneRowPerExchangedField)
{
    int32_t result = -9;
    std::string out = runComponent("DEMOORD", result);
    ASSERT_EQ(result, 0) << out;
    const std::string c = readFile(sourceDir() / "DEMOORD.C");
    EXPECT_EQ(exchangeRows(c), (std::vector<std::string>{"1 V_FIELD_IOTOTAL + V_MAXIMUM_VALUE", "2 V_FIELD_ORDNO",
                                                         "3 V_FIELD_CUSTNO", "4 V_FIELD_CUSTNAM", "5 V_FIELD_ORDQTY",
                                                         "6 V_FIELD_ORDREF"}));
    const std::string cs = readFile(sourceDir() / "C#" / "DEMOORD" / "DEMOORD.cs");
    EXPECT_NE(cs.find("ComponentExchange = new X_VECTOR_COMPONENT_EXCHANGE[6]{"), std::string::npos);
    EXPECT_NE(cs.find("new X_VECTOR_COMPONENT_EXCHANGE(  1,  V_FIELD_IOTOTAL + V_MAXIMUM_VALUE  )"),
              std::string::npos);

    out = runComponent("DEMOREC", result);
    ASSERT_EQ(result, 0) << out;
    EXPECT_EQ(exchangeRows(readFile(sourceDir() / "DEMOREC.C")), (std::vector<std::string>{"0 V_NOT_AVAILABLE"}));
    EXPECT_NE(readFile(sourceDir() / "C#" / "DEMOREC" / "DEMOREC.cs")
                  .find("new X_VECTOR_COMPONENT_EXCHANGE[1]{ \r\n      new X_VECTOR_COMPONENT_EXCHANGE(  0,  "
                        "V_NOT_AVAILABLE  ) "),
              std::string::npos);

    out = runComponent("DEMOCUST", result);
    ASSERT_EQ(result, 0) << out;
    const std::string cust = readFile(sourceDir() / "DEMOCUST.C");
    EXPECT_EQ(exchangeRows(cust),
              (std::vector<std::string>{"1 V_FIELD_CUSTNAM", "2 V_FIELD_CUSTRGN", "3 V_FIELD_CREDIT", "4 V_FIELD_CUSTNO",
                                        "5 V_SV_DATE", "6 V_FIELD_ORDNO"}));
    EXPECT_NE(cust.find("   case 5: \r\n      X_Vec_Set_from_SysVar (pX_Ids,pX_Pro,pX_Fun,pX_Fld, \r\n"),
              std::string::npos);
    /* the members and properties as debug information */
    EXPECT_NE(cust.find("/* MEMBER   : ORDER Scope(0000) */"), std::string::npos);
    EXPECT_NE(cust.find("/* PROPERTY : CUSTOMER Scope(0000) */"), std::string::npos);
}

/* The C# record of a component holds each field in the bytes its kind
** takes: an 8-byte float 16, a 4-byte float 12 (DEMOREC's LineProxy record
** with FAMOUNT, then with FRATE in its place); the record's size is the
** sum of its members'. */
TEST_F(Components, TheCSharpRecordHoldsFloatsInTheirStorageSize)
{
    int32_t result = -9;
    std::string out = runComponent("DEMOREC", result);
    ASSERT_EQ(result, 0) << out;
    const auto proxy = [&]() {
        const std::string stg = readFile(sourceDir() / "C#" / "DEMOREC" / "DEMORECSTG.cs");
        const size_t at = stg.find("public class X_PDR_LineProxy");
        return at == std::string::npos ? std::string() : stg.substr(at, stg.find('}', at) - at);
    };
    std::string record = proxy();
    EXPECT_NE(record.find("public object fCUSTNO = new byte[4];"), std::string::npos) << record;
    EXPECT_NE(record.find("public object fFAMOUNT = new byte[16];"), std::string::npos) << record;
    EXPECT_NE(record.find("public const int RECORD_SIZE = 20;"), std::string::npos) << record;

    exec("UPDATE QV_OBW SET XBWTXT = 'FRATE' WHERE XBWCMP = 'DEMOREC' AND XBWNID = 22 AND XBWWRD = 1");
    out = runComponent("DEMOREC", result);
    ASSERT_EQ(result, 0) << out;
    record = proxy();
    EXPECT_NE(record.find("public object fFRATE = new byte[12];"), std::string::npos) << record;
    EXPECT_NE(record.find("public const int RECORD_SIZE = 16;"), std::string::npos) << record;
}

/* Two data records whose names agree in their first 39 characters (DEMOREC's
** OrderProxy and LineProxy renamed) are two structures with two sets of
** routines: each keeps its whole name in its structure tag, and the C and
** the C# compile. (Both once took the first 39 characters: one typedef,
** and the second record's fields were members of no structure.) */
TEST_F(Components, RecordsAgreeingInTheirFirstCharactersAreTwoStructures)
{
    const std::string stem = "ProxyRecordWithAVeryLongNameOfManyLetters";
    exec("UPDATE QV_OBW SET XBWTXT = '" + stem + "One' WHERE XBWCMP = 'DEMOREC' AND XBWNID = 3 AND XBWWRD = 1;" +
         "UPDATE QV_OBW SET XBWTXT = '" + stem + "Two' WHERE XBWCMP = 'DEMOREC' AND XBWNID = 20 AND XBWWRD = 1");
    int32_t result = -9;
    const std::string out = runComponent("DEMOREC", result);
    ASSERT_EQ(result, 0) << out;
    ASSERT_EQ(errors, 0) << out;
    const std::string stg = readFile(sourceDir() / "DEMOREC.STG"), c = readFile(sourceDir() / "DEMOREC.C");
    const std::string cs = readFile(project("DEMOREC") / "DEMORECSTG.cs");
    struct Row {
        std::string text;
        const std::string* file;
    };
    const Row rows[] = {
        {"typedef struct X_PDR_" + stem + "One \r\n", &stg},
        {"typedef struct X_PDR_" + stem + "Two \r\n", &stg},
        {"Two \r\n{ \r\n   X_DICTIONARY_PACKED fCUSTNO[BYTE_LEN_V_FIELD_CUSTNO]; \r\n   X_FLD_FLT64 fFAMOUNT; \r\n} "
         "X_PDR_" +
             stem + "Two; ",
         &stg},
        {"void X_BOM_Release_PR_11_DEMOREC(", &c},
        {"void X_BOM_Release_PR_21_DEMOREC(", &c},
        {"public class X_PDR_" + stem + "One", &cs},
        {"public class X_PDR_" + stem + "Two", &cs},
    };
    for (const Row& row : rows)
        EXPECT_NE(row.file->find(row.text), std::string::npos) << row.text;
    EXPECT_EQ(stg.find("typedef struct X_PDR_" + stem + " "), std::string::npos);
    EXPECT_EQ(gcc(sourceDir(), "DEMOREC"), "");
    EXPECT_EQ(mcs(project("DEMOREC")), "");
}

/* Stored names, texts and numbers of a component's description and of its
** version data, each a value a generated file's place cannot hold as it
** stands: each job either writes the value escaped for its place (the
** text shown is in the file, and gcc and mcs take the set), or refuses it
** with the message that names it and writes nothing. */
struct StoredValueRow {
    const char* what;
    std::string component, sql;
    const char* file; /* where the text stands, in the source folder; null: the job refuses */
    std::string text;
};

std::string obwText(int node, int word, const std::string& value)
{
    return "UPDATE QV_OBW SET XBWTXT = '" + value + "' WHERE XBWCMP = 'DEMOREC' AND XBWNID = " + std::to_string(node) +
           " AND XBWWRD = " + std::to_string(word) + ";";
}

std::string obwNumber(int node, int word, const std::string& value)
{
    return "UPDATE QV_OBW SET XBWNUM = " + value + " WHERE XBWCMP = 'DEMOREC' AND XBWNID = " + std::to_string(node) +
           " AND XBWWRD = " + std::to_string(word) + ";";
}

const std::string kLongComment(1010, 'C'), kQuotes(500, '"');

const StoredValueRow kStoredValueRows[] = {
    {"RecordNameClosingAComment", "DEMOREC", obwText(3, 1, "Ord*/er"), "DEMOREC.STG",
     "/* Ord* /er PDR Data Record Definition"},
    {"RecordStaticDefinitions", "DEMOREC", obwText(3, 1, "Ord*/er"), "DEMOREC.C",
     "/* Static Definitions for Ord* /er PDR record */"},
    {"DocumentNameClosingAComment", "DEMOREC", obwText(2, 1, "Ord*/er"), "DEMOREC.C", "   /* Document: Ord* /er 5 */"},
    {"AssociationNameOpeningAComment", "DEMOREC", obwText(19, 1, "Order/*Lines"), "DEMOREC.C",
     "   /* Association: Order/ *Lines 6 */"},
    {"NegativeAssociationNumber", "DEMOREC", obwNumber(19, 3, "-2147483648"), "DEMOREC.C",
     "static const X_BOM_ASSOCIATION X_BomAssociation_N2147483648 ="},
    {"NegativeLinkNumber", "DEMOREC", obwNumber(38, 1, "-2"), "DEMOREC.C", "   X_Get_Module_Member_Info_N00000002"},
    {"PointerMemberThatIsNoIdentifier", "DEMOREC", obwText(14, 2, "Cust-omer"), "DEMOREC.STG",
     "   X_PVOID pCust_omer;"},
    {"VersionCommentLongerThanALineBuffer", "DEMOCOMP",
     "UPDATE QV_OVR SET XVRCMT = '" + kLongComment + "' WHERE XVROBJ = 'DEMOCOMP';", "DEMOCOMP.RC",
     "VALUE \"Comments\",        \"" + kLongComment + "\\0\"\r\n"},
    {"VersionCommentOfDoubleQuotes", "DEMOCOMP",
     "UPDATE QV_OVR SET XVRCMT = '" + kQuotes + "' WHERE XVROBJ = 'DEMOCOMP';", "DEMOCOMP.RC",
     "VALUE \"Comments\",        \"" + kQuotes + kQuotes + "\\0\"\r\n"},
    {"VersionTextWithABackslashAndALineEnd", "DEMOCOMP",
     "UPDATE QV_OVR SET XVRCPY = 'C:\\x' || char(13, 10) || 'next' WHERE XVROBJ = 'DEMOCOMP';", "DEMOCOMP.RC",
     "VALUE \"LegalCopyright\",  \"C:\\\\x\\r\\nnext\\0\"\r\n"},
    {"ServiceCaseNameClosingAComment", "DEMOXUC",
     "UPDATE QV_OBW SET XBWTXT = 'Check*/Account' WHERE XBWCMP = 'DEMOXUC' AND XBWNID = 21 AND XBWWRD = 1;",
     "DEMOXUC.C", "case 12: /* Check* /Account */"},
    {"ResourceKindTextHoldingAnAmpersand", "DEMOREC",
     "INSERT INTO QV_ORS VALUES ('DEM', 'DEMOREC', 7, 1130, 8, '_A&B', '.bmp', 'BITMAP', '424D02');",
     "C#/DEMOREC/DEMOREC.csproj", "<Resource Include=\"Resources\\DEMOREC_A&amp;B_3.bmp\" />"},
    {"RecordNamesOfOneIdentifier", "DEMOREC", obwText(3, 1, "Order-Proxy") + obwText(20, 1, "Order_Proxy"), nullptr,
     "PRC1253"},
    {"RecordNamesAgreeingUpToABlank", "DEMOREC", obwText(3, 1, "Order Proxy") + obwText(20, 1, "Order Lines"),
     nullptr, "PRC1253"},
    /* one name given to two proxy records of other fields: one structure
       would hold the first one's fields only */
    {"RecordNameGivenTwice", "DEMOREC", obwText(3, 1, "OrderProxy") + obwText(20, 1, "OrderProxy"), nullptr,
     "PRC1253 F The names OrderProxy (record 11) and OrderProxy (record 21) both become the identifier "
     "X_PDR_OrderProxy"},
    /* a dispatch record named like its data record shares its structure only
       over the data record's fields: here it holds IOTOTAL, which the proxy
       record does not */
    {"DispatchRecordWithAFieldItsDataRecordLacks", "DEMOBOM",
     "UPDATE QV_OBW SET XBWTXT = 'IOTOTAL' WHERE XBWCMP = 'DEMOBOM' AND XBWNID = 15 AND XBWWRD = 1;", nullptr,
     "PRC1253 F The names InvoiceProxy (record 21) and InvoiceProxy (record 21) both become the identifier "
     "X_PDR_InvoiceProxy"},
};

class StoredValues : public Components, public ::testing::WithParamInterface<StoredValueRow> {};

TEST_P(StoredValues, ReachTheFilesEscapedOrAreRefused)
{
    const StoredValueRow& row = GetParam();
    exec(row.sql);
    int32_t result = -9;
    const std::string out = runComponent(row.component, result);
    if (!row.file) {
        EXPECT_GT(errors, 0) << out;
        EXPECT_NE(out.find(row.text), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(sourceDir() / (row.component + ".C")));
        return;
    }
    ASSERT_EQ(result, 0) << out;
    ASSERT_EQ(errors, 0) << out;
    const std::string text = readFile(sourceDir() / row.file);
    EXPECT_NE(text.find(row.text), std::string::npos) << text.substr(0, 3000);
    const std::filesystem::path csproj = project(row.component) / (row.component + ".csproj");
    EXPECT_EQ(std::system(("xmllint --noout '" + csproj.string() + "'").c_str()), 0);
    EXPECT_EQ(gcc(sourceDir(), row.component), "");
    EXPECT_EQ(mcs(project(row.component)), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, StoredValues, ::testing::ValuesIn(kStoredValueRows),
                         [](const ::testing::TestParamInfo<StoredValueRow>& info) { return info.param.what; });

/* The message of two names that become one identifier names both and the
** identifier. */
TEST_F(Components, TwoRecordNamesOfOneIdentifierAreNamedBoth)
{
    exec("UPDATE QV_OBW SET XBWTXT = 'Order-Proxy' WHERE XBWCMP = 'DEMOREC' AND XBWNID = 3 AND XBWWRD = 1;"
         "UPDATE QV_OBW SET XBWTXT = 'Order_Proxy' WHERE XBWCMP = 'DEMOREC' AND XBWNID = 20 AND XBWWRD = 1");
    int32_t result = -9;
    const std::string out = runComponent("DEMOREC", result);
    EXPECT_GT(errors, 0) << out;
    const std::string expected = "PRC1253 F The names Order-Proxy and Order_Proxy both become the identifier "
                                 "X_PDR_Order_Proxy in the generated code";
    EXPECT_NE(out.find(expected), std::string::npos) << out;
}

/* A component holds up to 32,767 lines: a DISPLAY and a FETCH at lines
** 3 and 4 and another pair 10,000 lines further on keep names, screens and
** field groups of their own (the line's last four digits made them one:
** the C defined Dialogue_0003_PFields twice, the second screen showed the
** first one's fields too and the second FETCH read CUSTNAM). The lines at
** 9,999 and 10,000 stand beside them: the last of four digits and the
** first past them. */
TEST_F(Components, CommandsTenThousandLinesApartKeepTheirOwnNamesAndRecords)
{
    std::string sql = "INSERT INTO QV_OCD VALUES ('DEM', 'DEMOLNG', 256, '');"
                      "INSERT INTO QV_OCS VALUES ('DEM', 'DEMOLNG', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
                      " ('DEM', 'DEMOLNG', 2, 'MTHROUTINE NAME(SHOW)'),"
                      " ('DEM', 'DEMOLNG', 3, 'DISPLAY FIELDS(#CUSTNO #CUSTNAM)'),"
                      " ('DEM', 'DEMOLNG', 4, 'FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)')";
    for (int line = 5; line <= 9998; ++line)
        sql += ", ('DEM', 'DEMOLNG', " + std::to_string(line) + ", '* filler')";
    sql += ", ('DEM', 'DEMOLNG', 9999, 'FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)')"
           ", ('DEM', 'DEMOLNG', 10000, 'FETCH FIELDS(#CREDIT) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)')"
           ", ('DEM', 'DEMOLNG', 10001, '* filler'), ('DEM', 'DEMOLNG', 10002, '* filler')"
           ", ('DEM', 'DEMOLNG', 10003, 'DISPLAY FIELDS(#CUSTNO #CREDIT)')"
           ", ('DEM', 'DEMOLNG', 10004, 'FETCH FIELDS(#CREDIT) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)')"
           ", ('DEM', 'DEMOLNG', 10005, 'ENDROUTINE'), ('DEM', 'DEMOLNG', 10006, 'END_COM');";
    exec(sql);
    int32_t result = -9;
    const std::string out = runComponent("DEMOLNG", result);
    ASSERT_EQ(result, 0) << out;
    ASSERT_EQ(errors, 0) << out;
    const std::string c = readFile(sourceDir() / "DEMOLNG.C");
    /* the text between a name's definition and the end of its table */
    const auto table = [&c](const std::string& name) {
        const size_t at = c.find(name + "[] =");
        return at == std::string::npos ? std::string() : c.substr(at, c.find("};", at) - at);
    };
    const std::string first = table("Dialogue_0003_PFields"), second = table("Dialogue_10003_PFields");
    ASSERT_FALSE(first.empty()) << c.substr(0, 4000);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first.find("V_FIELD_CUSTNAM"), std::string::npos) << first;
    EXPECT_EQ(first.find("V_FIELD_CREDIT"), std::string::npos) << first;
    EXPECT_NE(second.find("V_FIELD_CREDIT"), std::string::npos) << second;
    EXPECT_EQ(second.find("V_FIELD_CUSTNAM"), std::string::npos) << second;
    /* one control block each */
    for (const char* name : {"Dialogue_0003_Control", "Dialogue_10003_Control"}) {
        const std::string definition = std::string("static struct X_PANEL_CTL ") + name + " =";
        const size_t at = c.find(definition);
        EXPECT_NE(at, std::string::npos) << name;
        EXPECT_EQ(c.find(definition, at + 1), std::string::npos) << name;
    }
    /* each FETCH reads its own field through a field group of its own line */
    const std::pair<const char*, const char*> fetches[] = {
        {"0004", "V_FIELD_CUSTNAM"}, {"9999", "V_FIELD_CUSTNAM"}, {"10000", "V_FIELD_CREDIT"}, {"10004", "V_FIELD_CREDIT"}};
    for (const auto& [line, field] : fetches) {
        const std::string group = table(std::string("asX_Group_") + line);
        EXPECT_NE(group.find(field), std::string::npos) << line << "\n" << group;
        EXPECT_EQ(c.find(std::string("asX_Group_") + line + "[] =", c.find(std::string("asX_Group_") + line + "[] =") + 1),
                  std::string::npos)
            << line;
    }
    EXPECT_EQ(gcc(sourceDir(), "DEMOLNG"), "");
    EXPECT_EQ(mcs(project("DEMOLNG")), "");
}

TEST_F(Components, ACompoundComponentGeneratesItsMembersAndItsHome)
{
    int32_t result = -9;
    const std::string out = runComponent("DEMOSUITE", result);
    ASSERT_EQ(result, 0) << out;
    ASSERT_EQ(errors, 0) << out;
    const std::filesystem::path d = sourceDir() / "DEMOSUIT";
    const std::string member = readFile(d / "00000001.C"), home = readFile(d / "DEMOSUIT.C");
    /* the member's files carry its pass number, its code an identifier of it */
    EXPECT_NE(member.find("#include \"00000001.STG\""), std::string::npos);
    EXPECT_NE(member.find("X_VOID_FUNCTION X0000001( FUNCTION_STD_ARGS )"), std::string::npos);
    EXPECT_NE(home.find("X_VOID_FUNCTION DEMOSUIT( FUNCTION_STD_ARGS )"), std::string::npos);
    EXPECT_NE(readFile(d / "C#" / "00000001" / "00000001.cs").find("namespace VELMO.DEMOSUIT.X0000001"),
              std::string::npos);
    /* the home pass keeps the stamp of pass 1 */
    EXPECT_NE(member.find("#define X_GENERATED_AT      \"20261206143005\""), std::string::npos);
    EXPECT_NE(home.find("#define X_GENERATED_AT      \"20261206143005\""), std::string::npos);
    /* the home defines what the member declares */
    EXPECT_NE(member.find("extern const struct X_LANG  s_LanguageTable[];"), std::string::npos);
    EXPECT_NE(home.find("\r\nconst struct X_LANG s_LanguageTable[] ="), std::string::npos);
    /* dispatch ids are unique within the build */
    EXPECT_EQ(dispatchIds(member), (std::vector<long>{1}));
    EXPECT_EQ(dispatchIds(home), (std::vector<long>{2}));
}

/* A compound of two member builds and a home, the compound with a
** bitmap and an icon of its own: every script lists the compound's
** resources, and the home's includes the members' scripts, so each
** identifier is given once over the build (the first script keeps the
** stored one, a later one takes the lowest free identifier of its kind):
** windres reads the home's script with no warning. Each module's
** identification table names the DLL its files are named for. */
TEST_F(Components, ACompoundDefinesEachResourceOnceAndNamesItsModulesDlls)
{
    exec("INSERT INTO QV_OCM VALUES ('DEM', 'DEMOSUITE', 3, 'DEMOCMP2');"
         "INSERT INTO QV_ORS (XRSP_I, XRSCMP, XRSSEQ, XRSTYP, XRSID, XRSKND, XRSEXT, XRSKEY, XRSHEX) VALUES "
         "('DEM', 'DEMOSUITE', 1, 1130, 7, '', '', 'BITMAP', '424D'), "
         "('DEM', 'DEMOSUITE', 2, 1150, 1, '', '', 'ICON', '00000100');");
    int32_t result = -9;
    const std::string out = runComponent("DEMOSUITE", result);
    ASSERT_EQ(result, 0) << out;
    ASSERT_EQ(errors, 0) << out;
    const std::filesystem::path d = sourceDir() / "DEMOSUIT";
    /* the identifiers each script gives, in the order of the passes */
    const std::regex statement(R"(^ +([0-9]+) +(ICON|BITMAP) +")");
    const auto ids = [&](const std::string& script) {
        std::vector<std::string> found;
        std::istringstream in(readFile(d / script));
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, statement))
                found.push_back(m[2].str() + " " + m[1].str());
        }
        return found;
    };
    EXPECT_EQ(ids("00000001.RC"), (std::vector<std::string>{"BITMAP 7", "ICON 1"}));
    EXPECT_EQ(ids("00000002.RC"), (std::vector<std::string>{"BITMAP 1", "ICON 2"}));
    EXPECT_EQ(ids("DEMOSUIT.RC"), (std::vector<std::string>{"BITMAP 2", "ICON 3"}));
    const std::string home = readFile(d / "DEMOSUIT.RC");
    for (const char* member : {"#include \"00000001.RC\"", "#include \"00000002.RC\""})
        EXPECT_NE(home.find(member), std::string::npos) << member;
    /* the resource compiler and the identification tables' reader */
    const std::string log = (dir_ / "read.log").string();
    const int rc = std::system(("'" + std::string(DQOV_SOURCE_DIR) + "/scripts/read-generated' --readers rc,ids --root '" +
                                (dir_ / "root").string() + "' '" + d.string() + "' '" +
                                (sourceDir() / "C#" / "DEMOSUIT").string() + "' > '" + log + "' 2>&1")
                                   .c_str());
    EXPECT_EQ(rc, 0) << readFile(log);
    /* the DLL of a member is named by its pass number, as its files are;
       its code by the identifier made of it */
    const auto dllName = [](const std::string& text) {
        std::smatch m;
        return std::regex_search(text, m, std::regex(R"re(X_DLLName =[^"]*"([^"]*)")re")) ? m[1].str() : std::string();
    };
    for (const char* stem : {"00000001", "00000002"}) {
        EXPECT_EQ(dllName(readFile(d / (std::string(stem) + ".C"))), stem);
        EXPECT_EQ(dllName(readFile(project(stem, "DEMOSUIT") / (std::string(stem) + ".cs"))), stem);
    }
    EXPECT_EQ(dllName(readFile(d / "DEMOSUIT.C")), "DEMOSUIT");
}

/* Two compound components of one partition, generated one after the
** other: each keeps its members' C# projects in its own directory, under
** a namespace and assembly that name it, and both sets compile. (Both once
** wrote C#\00000001, the later replacing the earlier.) */
TEST_F(Components, TwoCompoundComponentsKeepTheirOwnMemberProjects)
{
    for (const char* compound : {"DEMOSHOP", "DEMOSUITE"}) {
        int32_t result = -9;
        const std::string out = runComponent(compound, result);
        ASSERT_EQ(result, 0) << compound << "\n" << out;
        ASSERT_EQ(errors, 0) << compound << "\n" << out;
    }
    EXPECT_FALSE(std::filesystem::exists(sourceDir() / "C#" / "00000001")) << "no member project is shared";
    for (const std::string stem : {"DEMOSHOP", "DEMOSUIT"}) {
        const std::filesystem::path member = project("00000001", stem);
        const std::string cls = readFile(member / "00000001.cs");
        EXPECT_NE(cls.find("namespace VELMO." + stem + ".X0000001\r\n"), std::string::npos) << stem;
        EXPECT_NE(cls.find("public partial class X0000001 "), std::string::npos) << stem;
        for (const char* part : {"00000001DDC.cs", "00000001STG.cs", "00000001Incl.cs", "00000001TXT.cs"})
            EXPECT_NE(readFile(member / part).find("namespace VELMO." + stem + ".X0000001"), std::string::npos)
                << stem << " " << part;
        const std::string proj = readFile(member / "00000001.csproj");
        EXPECT_NE(proj.find("<RootNamespace>VELMO." + stem + ".X0000001</RootNamespace>"), std::string::npos) << proj;
        EXPECT_NE(proj.find("<AssemblyName>" + stem + ".X0000001</AssemblyName>"), std::string::npos) << proj;
        EXPECT_NE(readFile(member / "00000001.sln").find("\"" + stem + ".X0000001\", \"00000001.csproj\""),
                  std::string::npos);
        EXPECT_EQ(mcs(member), "") << stem;
        EXPECT_EQ(mcs(project(stem, stem)), "") << stem;
        /* the home's project stays where a component's project is */
        EXPECT_NE(readFile(project(stem, stem) / (stem + ".cs")).find("namespace VELMO." + stem + "\r\n"),
                  std::string::npos);
    }
}

TEST_F(Components, NamesMapToStemsAndTwoNamesOfOneStemAreRefused)
{
    exec("INSERT INTO QV_OCS VALUES ('DEM', 'INV-01', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'), "
         "('DEM', 'INV-01', 2, 'END_COM'), ('DEM', 'INV_01', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'), "
         "('DEM', 'INV_01', 2, 'END_COM')");
    int32_t result = -9;
    std::string out = runComponent("INV-01", result, false);
    EXPECT_NE(out.find("Name INV-01 has the file stem INV_01 of component INV_01"), std::string::npos) << out;
    EXPECT_GT(errors, 0);
    EXPECT_FALSE(std::filesystem::exists(sourceDir() / "INV_01.C"));
    out = runComponent("INV_01", result, false);
    EXPECT_NE(out.find("Name INV_01 has the file stem INV_01 of component INV-01"), std::string::npos) << out;

    /* alone, the name is mapped: 'X' first, '_' elsewhere */
    exec("DELETE FROM QV_OCS WHERE XCSCMP = 'INV_01'");
    out = runComponent("INV-01", result, false);
    ASSERT_EQ(result, 0) << out;
    EXPECT_EQ(errors, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(sourceDir() / "INV_01.C"));
    EXPECT_EQ(gcc(sourceDir(), "INV_01"), "");
    /* a function's stem counts as well: a component named like a function */
    exec("INSERT INTO QV_OCS VALUES ('DEM', 'DEMOMIN', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'), "
         "('DEM', 'DEMOMIN', 2, 'END_COM')");
    out = runComponent("DEMOMIN", result, false);
    EXPECT_NE(out.find("has the file stem DEMOMIN of function DEMOMIN of DEMOPRC"), std::string::npos) << out;
    /* a function's name given in a second process: the two would write one
       set of files and one DLL */
    exec("DELETE FROM QV_OCS WHERE XCSCMP = 'DEMOMIN';"
         "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT) VALUES ('DEM', 'DEMOSEC', 'DEMOMIN')");
    std::filesystem::remove(sourceDir() / "DEMOMIN.C");
    errors = warnings = 0;
    out = RunToolsJob(sys, "DEMOPRC", "DEMOMIN", 'G', errors, warnings, result);
    EXPECT_NE(out.find("Name DEMOMIN has the file stem DEMOMIN of function DEMOMIN of DEMOSEC"), std::string::npos)
        << out;
    EXPECT_GT(errors, 0);
    EXPECT_FALSE(std::filesystem::exists(sourceDir() / "DEMOMIN.C"));
}

/* DEMOBOM's Verify service: each condition of its two verifications is its
** compiled Boolean routine, and a condition that fails reports the
** verification's message through the case's document record. */
TEST_F(Components, TheVerifyServiceTestsItsConditions)
{
    int32_t result = -9;
    const std::string out = runComponent("DEMOBOM", result, false);
    ASSERT_EQ(result, 0) << out;
    const std::string c = readFile(sourceDir() / "DEMOBOM.C");
    const size_t verify = c.find("COMPONENT_STD_FUNCTION X_BOM_DSS_Verify_DEMOBOM( COMPONENT_STD_ARGS )");
    ASSERT_NE(verify, std::string::npos);
    const std::string routine = c.substr(verify, c.find("X_TERMINATE_COMPONENT_ROUTINE", verify) - verify);
    size_t reports = 0;
    for (size_t at = routine.find("X_VAR_ProcessRecordServiceRequest( pX_Ids, pX_Pro, pX_Fun, pX_Fld, "
                                  "V_RECORD_DDR_InvoiceData, X_COMP_RECORD_SERVICE_REQUEST_DOCUMENT_REPORT_ERROR, "
                                  "apvAgreedArgs );");
         at != std::string::npos; at = routine.find("X_VAR_ProcessRecordServiceRequest", at + 1))
        ++reports;
    EXPECT_EQ(reports, 3u) << routine;
    EXPECT_NE(routine.find("/* Verify TotalAndStatus(15) */"), std::string::npos);
    EXPECT_NE(routine.find("X_ULONG    aulContexts[] = { 1, 16 };"), std::string::npos);
    EXPECT_EQ(std::regex_search(routine, std::regex(R"(if \( !Boolean_Evaluation_Routine_\d+\( FUNCTION_STD_PARMS \) \))")),
              true);
    /* a subroutine a service calls passes a failed end on */
    EXPECT_NE(c.find("sResult = Subroutine_LOADINV( FUNCTION_STD_PARMS, INSTANCE(sCurrentCursors) );"),
              std::string::npos);
    EXPECT_NE(c.find("X_COMR_CHECK_EXECUTION(sResult)"), std::string::npos);
}

/* DEMOBOM's SAVE method: a field of the extended language's types changed
** to a literal is set through the vector, and the component properties of
** a condition are the component fields they name: #InvoiceData.IOTOTAL,
** a field of the record the field vector holds, directly; #InvoiceId.IOORDNO,
** a field of the identifier record, through the component's records (its
** operand of kind 1019 named by the component field reference). The module
** compiles in C and in C#. */
TEST_F(Components, ExtendedFieldsAndPropertiesInCommands)
{
    int32_t result = -9;
    const std::string out = runComponent("DEMOBOM", result);
    ASSERT_EQ(result, 0) << out;
    ASSERT_EQ(errors, 0) << out;
    const std::string c = readFile(sourceDir() / "DEMOBOM.C");
    EXPECT_NE(c.find("X_Vec_Set_from_Vchar (pX_Ids, pX_Pro, pX_Fun, pX_Fld, \r\n"
                     "        V_FIELD_FNOTE,\"Saved by the invoice component\");"),
              std::string::npos);
    /* the IF of line 41 tests its compiled routine, which reads IOTOTAL */
    const std::regex test(R"(if \( (Boolean_Evaluation_Routine_(\d+))\( FUNCTION_STD_PARMS \) \))");
    std::smatch m;
    const size_t method = c.find("// IF COND('(#InvoiceData.IOTOTAL *GT 0) *AND (#InvoiceId.IOORDNO *NE 0)')");
    ASSERT_NE(method, std::string::npos);
    const std::string after = c.substr(method, 2000);
    ASSERT_TRUE(std::regex_search(after, m, test)) << after;
    const size_t routine = c.find("F_BOOL_FUNCTION " + m[1].str() + "( FUNCTION_STD_ARGS )");
    ASSERT_NE(routine, std::string::npos);
    const std::string body = c.substr(routine, c.find("#if (0)", routine) - routine);
    EXPECT_NE(body.find("X_Vec_Get_as_Double( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_FIELD_IOTOTAL, &dOperand1 );"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("X_Vec_Get_as_Double( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_FIELD_IOORDNO, &dOperand4 );"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("( *((decimal(7,0)*)( pX_Fld[V_FIELD_IOORDNO].pField )) != 0D )"), std::string::npos)
        << "the iSeries variant reads the same field";
    EXPECT_EQ(body.find("V_UNKNOWN"), std::string::npos);
    EXPECT_EQ(gcc(sourceDir(), "DEMOBOM"), "");
    const std::string cs = readFile(project("DEMOBOM") / "DEMOBOM.cs");
    EXPECT_NE(
        cs.find("X_RUN_DLL.X_Vec_Get_as_Double( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_FIELD_IOORDNO, ref dOperand4 );"),
        std::string::npos);
    EXPECT_EQ(mcs(project("DEMOBOM")), "");
}

/* The C# project lists a bitmap without a kind text of its own as a .jpg
** and leaves out what has no kind text and is no bitmap, whatever the
** resource script chose for them. */
TEST_F(Components, TheCSharpProjectChoosesItsOwnResourceItems)
{
    exec("INSERT INTO QV_ORS VALUES ('DEM', 'DEMOREC', 4, 1140, 104, '', '', '', '0001')");
    int32_t result = -9;
    const std::string out = runComponent("DEMOREC", result);
    ASSERT_EQ(result, 0) << out;
    const std::string rc = readFile(sourceDir() / "DEMOREC.RC");
    EXPECT_NE(rc.find("DEMOREC_Ref_Bitmap_1.BMP"), std::string::npos) << rc;
    EXPECT_NE(rc.find("DEMOREC_Ref_Cursor_3.CUR"), std::string::npos) << rc;
    const std::string project = readFile(sourceDir() / "C#" / "DEMOREC" / "DEMOREC.csproj");
    EXPECT_NE(project.find("<Resource Include=\"Resources\\DEMOREC_Ref_Bitmap_1.jpg\" />"), std::string::npos)
        << project;
    EXPECT_EQ(project.find("_Ref_Cursor"), std::string::npos) << project;
    EXPECT_EQ(project.find(".BMP"), std::string::npos) << project;
}

/* A member's property in the commands that are not dispatched (IF,
** DOWHILE, DOUNTIL, CASE, CHANGE source and target, expressions): the
** module holds it in a field of its own, an evaluation entry whose dispatch
** record (command PROPERTY) names the member and the property; the C and
** the C# both compile. */
TEST_F(Components, AMembersPropertyInEveryCommandCompilesInCAndCSharp)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMOPRC', 256, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOPRC', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOPRC', 2, 'DEFINE_COM CLASS(#PRIM_NMBR) NAME(#NUM)'),"
         " ('DEM', 'DEMOPRC', 3, 'DEFINE_COM CLASS(#PRIM_ALPH) NAME(#TXT)'),"
         " ('DEM', 'DEMOPRC', 4, 'DEFINE_COM CLASS(#CREDIT) NAME(#AMT)'),"
         " ('DEM', 'DEMOPRC', 5, 'MTHROUTINE NAME(PROPS)'),"
         " ('DEM', 'DEMOPRC', 6, 'IF COND(''(#NUM.Value *GT 1) *AND (#CREDIT *EQ #AMT.Value)'')'),"
         " ('DEM', 'DEMOPRC', 7, 'SET COM(#TXT) VALUE(XYZ)'),"
         " ('DEM', 'DEMOPRC', 8, 'ENDIF'),"
         " ('DEM', 'DEMOPRC', 9, 'DOWHILE COND(''#NUM.Value *LT 5'')'),"
         " ('DEM', 'DEMOPRC', 10, 'CHANGE FIELD(#NUM.Value) TO(''#NUM.Value + 1'')'),"
         " ('DEM', 'DEMOPRC', 11, 'ENDWHILE'),"
         " ('DEM', 'DEMOPRC', 12, 'CHANGE FIELD(#AMT.Value) TO(#CREDIT)'),"
         " ('DEM', 'DEMOPRC', 13, 'DOUNTIL COND(''#AMT.Value *GE 9'')'),"
         " ('DEM', 'DEMOPRC', 14, 'CHANGE FIELD(#AMT.Value) TO(''#AMT.Value + #NUM.Value'')'),"
         " ('DEM', 'DEMOPRC', 15, 'ENDUNTIL'),"
         " ('DEM', 'DEMOPRC', 16, 'CASE OF_FIELD(#NUM.Value)'),"
         " ('DEM', 'DEMOPRC', 17, 'WHEN VALUE_IS(''= 5'')'),"
         " ('DEM', 'DEMOPRC', 18, 'CHANGE FIELD(#ORDQTY) TO(#NUM.Value)'),"
         " ('DEM', 'DEMOPRC', 19, 'ENDCASE'),"
         " ('DEM', 'DEMOPRC', 20, 'ENDROUTINE'),"
         " ('DEM', 'DEMOPRC', 21, 'END_COM');");
    int32_t result = -9;
    const std::string out = runComponent("DEMOPRC", result, false);
    ASSERT_EQ(result, 0) << out;
    EXPECT_EQ(errors, 0) << out;
    const std::string c = readFile(sourceDir() / "DEMOPRC.C");
    const std::string ddc = readFile(sourceDir() / "DEMOPRC.DDC");
    EXPECT_NE(c.find("X_VAR_EVALUATION_DISPATCH"), std::string::npos) << "the holders are evaluation entries";
    EXPECT_NE(c.find("X_VAR_SetFldDataUsingDispatchOperation"), std::string::npos) << "a CHANGE hands its value back";
    EXPECT_NE(ddc.find("X_COMP_COMMAND_PROPERTY"), std::string::npos) << ddc;
    EXPECT_EQ(gcc(sourceDir(), "DEMOPRC"), "");
    const std::string cs = runComponent("DEMOPRC", result, true);
    ASSERT_EQ(result, 0) << cs;
    EXPECT_EQ(errors, 0) << cs;
    const std::string csharp = readFile(project("DEMOPRC") / "DEMOPRC.cs");
    EXPECT_NE(csharp.find("new X_VAR_EVALUATION_DISPATCH("), std::string::npos);
    EXPECT_NE(csharp.find("X_VAR_DLL.X_VAR_SetFldDataUsingDispatchOperation"), std::string::npos);
    EXPECT_EQ(mcs(project("DEMOPRC")), "");
    EXPECT_EQ(mcs(project("DEMOPRC"), true), "") << "with X_DEBUG";
}

/* The properties a member's class defines and the text values in the
** commands that are not dispatched: the value and the target of CHANGE
** (from a literal, a field, another property, a special value), IF,
** DOWHILE, DOUNTIL, CASE and WHEN, expressions. A text held for a property
** is reached by the instruction table only: the module evaluates every
** expression that reads or stores one with X_VAR_EvaluateExpression and
** never addresses the row's storage (direct code would copy into the
** evaluation table, whose byte length is 0). The C and the C# compile. */
TEST_F(Components, ClassPropertiesAndTextValuesInEveryCommandCompileInCAndCSharp)
{
    exec("INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMORATE', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMORATE', 2, 'DEFINE_PTY NAME(RATE) GET(*AUTO #CREDIT) SET(*AUTO #CREDIT)'),"
         " ('DEM', 'DEMORATE', 3, 'DEFINE_PTY NAME(LABEL) GET(GETLBL)'),"
         " ('DEM', 'DEMORATE', 4, 'PTYROUTINE NAME(GETLBL)'),"
         " ('DEM', 'DEMORATE', 5, 'DEFINE_MAP FOR(*OUTPUT) CLASS(#CUSTNAM) NAME(#LBL)'),"
         " ('DEM', 'DEMORATE', 6, 'ENDROUTINE'),"
         " ('DEM', 'DEMORATE', 7, 'END_COM');"
         "INSERT INTO QV_OCD VALUES ('DEM', 'DEMOPTX', 256, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOPTX', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOPTX', 2, 'DEFINE_COM CLASS(#DEMORATE) NAME(#RATES)'),"
         " ('DEM', 'DEMOPTX', 3, 'DEFINE_COM CLASS(#PRIM_ALPH) NAME(#TXT)'),"
         " ('DEM', 'DEMOPTX', 4, 'DEFINE_COM CLASS(#CUSTNAM) NAME(#NAM)'),"
         " ('DEM', 'DEMOPTX', 5, 'MTHROUTINE NAME(PROPS)'),"
         " ('DEM', 'DEMOPTX', 6, 'IF COND(''(#RATES.RATE *GT 1) *AND (#RATES.LABEL *NE #TXT.Value)'')'),"
         " ('DEM', 'DEMOPTX', 7, 'CHANGE FIELD(#TXT.Value) TO(XYZ)'),"
         " ('DEM', 'DEMOPTX', 8, 'ENDIF'),"
         " ('DEM', 'DEMOPTX', 9, 'DOWHILE COND(''#NAM.Value *NE #CUSTNAM'')'),"
         " ('DEM', 'DEMOPTX', 10, 'CHANGE FIELD(#NAM.Value) TO(#CUSTNAM)'),"
         " ('DEM', 'DEMOPTX', 11, 'ENDWHILE'),"
         " ('DEM', 'DEMOPTX', 12, 'DOUNTIL COND(''#TXT.Value *EQ #RATES.LABEL'')'),"
         " ('DEM', 'DEMOPTX', 13, 'CHANGE FIELD(#TXT.Value) TO(#RATES.LABEL)'),"
         " ('DEM', 'DEMOPTX', 14, 'ENDUNTIL'),"
         " ('DEM', 'DEMOPTX', 15, 'CHANGE FIELD(#TXT.Value) TO(*BLANKS)'),"
         " ('DEM', 'DEMOPTX', 16, 'CHANGE FIELD(#NAM.Value) TO(*HIVAL)'),"
         " ('DEM', 'DEMOPTX', 17, 'CASE OF_FIELD(#TXT.Value)'),"
         " ('DEM', 'DEMOPTX', 18, 'WHEN VALUE_IS(''= ABC'' ''= #NAM.Value'')'),"
         " ('DEM', 'DEMOPTX', 19, 'CHANGE FIELD(#CUSTNAM) TO(#TXT.Value)'),"
         " ('DEM', 'DEMOPTX', 20, 'ENDCASE'),"
         " ('DEM', 'DEMOPTX', 21, 'CHANGE FIELD(#CREDIT) TO(''#RATES.RATE * 2'')'),"
         " ('DEM', 'DEMOPTX', 22, 'ENDROUTINE'),"
         " ('DEM', 'DEMOPTX', 23, 'END_COM');");
    int32_t result = -9;
    const std::string out = runComponent("DEMOPTX", result, false);
    ASSERT_EQ(result, 0) << out;
    EXPECT_EQ(errors, 0) << out;
    const std::string c = readFile(sourceDir() / "DEMOPTX.C");
    const std::string ddc = readFile(sourceDir() / "DEMOPTX.DDC");
    /* one PROPERTY record a property: RATES.RATE, RATES.LABEL, TXT.VALUE, NAM.VALUE */
    size_t records = 0;
    for (size_t at = ddc.find("X_COMP_COMMAND_PROPERTY"); at != std::string::npos;
         at = ddc.find("X_COMP_COMMAND_PROPERTY", at + 1))
        ++records;
    EXPECT_EQ(records, 4u) << ddc;
    EXPECT_NE(c.find("X_COMP_OPCODE_PULL_DISPATCH_SET_FROM_STRING"), std::string::npos) << c;
    EXPECT_NE(c.find("X_COMP_OPCODE_PUSH_DISPATCH_GET_AS_STRING"), std::string::npos) << c;
    /* a held text's row is never addressed as storage */
    for (const char* use : {"X_CPYBYTES( pX_Fld[V_FIELD_XP", "memcmp( pX_Fld[V_FIELD_XP", "memset( pX_Fld[V_FIELD_XP",
                            "pX_Fld[V_FIELD_XP0000003].pField,", "m_Char = pX_Fld[V_FIELD_XP"})
        EXPECT_EQ(c.find(use), std::string::npos) << use;
    EXPECT_EQ(gcc(sourceDir(), "DEMOPTX"), "");
    const std::string cs = runComponent("DEMOPTX", result, true);
    ASSERT_EQ(result, 0) << cs;
    EXPECT_EQ(errors, 0) << cs;
    EXPECT_EQ(mcs(project("DEMOPTX")), "");
    EXPECT_EQ(mcs(project("DEMOPTX"), true), "") << "with X_DEBUG";
}

}  // namespace
}  // namespace gencore_test
