// A check on its own and a check that generation follows give one verdict:
// what the check refuses is refused at its line by both, with the same
// finding; what it passes generates (exit 0) into C that gcc compiles.
// Each row is a function as a business programmer writes it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "generator/compile_c.h"
#include "runcontrol/sample_env.h"
#include "support/files.h"

namespace {

using Lines = std::vector<std::string>;

struct Agreement {
    const char* name;  // the function, of process DEMOPRC
    Lines source;
    Lines findings;  // "ID S Line n COMMAND: text", in order; none for a clean function
};

void PrintTo(const Agreement& row, std::ostream* os)
{
    *os << row.name;
}

const std::vector<Agreement>& Rows()
{
    static const std::vector<Agreement> rows = {
        // LABEL has no default: a GOTO that names no label jumps nowhere
        {"GOTONO",
         {"FUNCTION OPTIONS(*DIRECT)", "GOTO", "L10: RETURN"},
         {"PRC0046 F Line 2 GOTO: GOTO label (none) is not valid or not defined in this routine."}},
        {"GOTOEM",
         {"FUNCTION OPTIONS(*DIRECT)", "GOTO LABEL()", "L10: RETURN"},
         {"PRC0046 F Line 2 GOTO: GOTO label (none) is not valid or not defined in this routine."}},
        {"GOTOOK", {"FUNCTION OPTIONS(*DIRECT)", "GOTO LABEL(L10)", "L10: RETURN"}, {}},
        // a label on a SUBROUTINE marks the routine's first command: a GOTO
        // within the routine reaches it, one from the main routine does not
        {"LBLOUT",
         {"FUNCTION OPTIONS(*DIRECT)", "EXECUTE SUBROUTINE(S1)", "IF COND('#WRKCNT < 3')", "GOTO LABEL(L1)", "ENDIF",
          "RETURN", "L1: SUBROUTINE NAME(S1)", "CHANGE FIELD(#WRKCNT) TO('#WRKCNT + 1')", "ENDROUTINE"},
         {"PRC0046 F Line 4 GOTO: GOTO label L1 is not valid or not defined in this routine."}},
        {"LBLIN",
         {"FUNCTION OPTIONS(*DIRECT)", "EXECUTE SUBROUTINE(S1)", "RETURN", "L1: SUBROUTINE NAME(S1)",
          "CHANGE FIELD(#WRKCNT) TO('#WRKCNT + 1')", "IF COND('#WRKCNT < 3')", "GOTO LABEL(L1)", "ENDIF",
          "ENDROUTINE"},
         {}},
        // a routine stands outside every other routine
        {"NESTSB",
         {"FUNCTION OPTIONS(*DIRECT)", "EXECUTE SUBROUTINE(S1)", "RETURN", "SUBROUTINE NAME(S1)",
          "CHANGE FIELD(#WRKCNT) TO(1)", "SUBROUTINE NAME(S2)", "CHANGE FIELD(#WRKCNT) TO(2)", "ENDROUTINE",
          "ENDROUTINE"},
         {"DCM9898 F Line 6 SUBROUTINE: Illegal or invalid reference to SUBROUTINE in SUBROUTINE command at line 6."}},
        // OTHERWISE is the last part of its CASE
        {"OTHER2",
         {"FUNCTION OPTIONS(*DIRECT)", "CASE OF_FIELD(#WRKCNT)", "WHEN VALUE_IS('= 1')", "CHANGE FIELD(#CREDIT) TO(1)",
          "OTHERWISE", "CHANGE FIELD(#CREDIT) TO(2)", "OTHERWISE", "CHANGE FIELD(#CREDIT) TO(3)", "ENDCASE", "RETURN"},
         {"PRC1431 F Line 7 OTHERWISE: OTHERWISE cannot follow the OTHERWISE of its CASE: OTHERWISE is the last part "
          "of a CASE, and no value could reach what follows it."}},
        {"WHENOT",
         {"FUNCTION OPTIONS(*DIRECT)", "CASE OF_FIELD(#WRKCNT)", "WHEN VALUE_IS('= 1')", "CHANGE FIELD(#CREDIT) TO(1)",
          "OTHERWISE", "CHANGE FIELD(#CREDIT) TO(2)", "WHEN VALUE_IS('= 2')", "CHANGE FIELD(#CREDIT) TO(3)",
          "ENDCASE", "RETURN"},
         {"PRC1431 F Line 7 WHEN: WHEN cannot follow the OTHERWISE of its CASE: OTHERWISE is the last part of a "
          "CASE, and no value could reach what follows it."}},
        // a CASE inside the OTHERWISE of another has parts of its own
        {"CASEIN",
         {"FUNCTION OPTIONS(*DIRECT)", "CASE OF_FIELD(#WRKCNT)", "WHEN VALUE_IS('= 1')", "CHANGE FIELD(#CREDIT) TO(1)",
          "OTHERWISE", "CASE OF_FIELD(#CREDIT)", "WHEN VALUE_IS('= 2')", "CHANGE FIELD(#CREDIT) TO(3)", "OTHERWISE",
          "CHANGE FIELD(#CREDIT) TO(4)", "ENDCASE", "ENDCASE", "RETURN"},
         {}},
        // USING holds SELECT_SQL's whole statement: a clause keyword beside
        // it would not reach the statement the program runs
        {"USINGW",
         {"FUNCTION OPTIONS(*DIRECT)",
          "SELECT_SQL FIELDS(#CUSTNAM) FROM_FILES((CUSTMST)) WHERE('CREDIT > 0') DISTINCT(*YES) "
          "USING('SELECT CUSTNAM FROM CUSTMST')",
          "ENDSELECT", "RETURN"},
         {"PRC1432 F Line 2 SELECT_SQL: Keyword FROM_FILES cannot be given with USING: USING holds the whole "
          "statement, which takes its files, conditions, order and columns from its own text alone.",
          "PRC1432 F Line 2 SELECT_SQL: Keyword WHERE cannot be given with USING: USING holds the whole statement, "
          "which takes its files, conditions, order and columns from its own text alone.",
          "PRC1432 F Line 2 SELECT_SQL: Keyword DISTINCT cannot be given with USING: USING holds the whole "
          "statement, which takes its files, conditions, order and columns from its own text alone."}},
        {"USINGO",
         {"FUNCTION OPTIONS(*DIRECT)", "SELECT_SQL FIELDS(#CUSTNAM) USING('SELECT CUSTNAM FROM CUSTMST')",
          "ENDSELECT", "RETURN"},
         {}},
        // a file named twice without a correlation name of its own for each
        {"SQLTWO",
         {"FUNCTION OPTIONS(*DIRECT)", "SELECT_SQL FIELDS(#CUSTNAM) FROM_FILES((CUSTMST) (CUSTMST))", "ENDSELECT",
          "RETURN"},
         {"PRC1433 F Line 2 SELECT_SQL: CUSTMST names more than one file of FROM_FILES: give each of them a "
          "correlation name of its own."}},
        {"SQLCOR",
         {"FUNCTION OPTIONS(*DIRECT)", "SELECT_SQL FIELDS(#CUSTNAM) FROM_FILES((CUSTMST) (ORDLIN L))", "ENDSELECT",
          "RETURN"},
         {}},
        // a key literal its key field (CUSTNO, packed 7,0) cannot hold
        {"KEYLNG",
         {"FUNCTION OPTIONS(*DIRECT)", "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(12345678)", "RETURN"},
         {"DCM0403 F Line 2 FETCH: Operand 12345678 is +0000008 long; at most +0000007 is allowed here."}},
        {"KEYDEC",
         {"FUNCTION OPTIONS(*DIRECT)", "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(1.5)", "RETURN"},
         {"DCM0404 F Line 2 FETCH: Operand 1.5 has +0000001 decimal positions; at most +0000000 are allowed here."}},
        {"KEYFIT",
         {"FUNCTION OPTIONS(*DIRECT)", "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(1234567)",
          "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#WRKCNT)", "RETURN"},
         {}},
        // a field list whose entries take out every field they name
        {"LSTNON",
         {"FUNCTION OPTIONS(*DIRECT)", "FETCH FIELDS(#CUSTNAM *EXCLUDING *ALL) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)",
          "RETURN"},
         {"PRC0181 F Line 2 FETCH: Parameter FIELDS has no entry."}},
        // a field group is one group whether or not its name is written with
        // the name character, where it is defined and where it is named
        {"GRPPFX",
         {"FUNCTION OPTIONS(*DIRECT)", "GROUP_BY NAME(#XG_A) FIELDS(#CUSTNAM #CREDIT)",
          "FETCH FIELDS(#XG_A) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)", "RETURN"},
         {}},
        {"GRPMIX",
         {"FUNCTION OPTIONS(*DIRECT)", "GROUP_BY NAME(XG_B) FIELDS(#CUSTNAM #CREDIT)",
          "FETCH FIELDS(#XG_B) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)", "GROUP_BY NAME(#XG_C) FIELDS(#CUSTSTS)",
          "FETCH FIELDS(XG_C) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)", "RETURN"},
         {}},
        // a file command's FIELDS holds fields: a system variable is none
        {"FETSYS",
         {"FUNCTION OPTIONS(*DIRECT)", "FETCH FIELDS(*DATE) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)", "RETURN"},
         {"PRC1196 F Line 2 FETCH: Command FETCH cannot use *DATE in keyword FIELDS."}},
        {"SELSYS",
         {"FUNCTION OPTIONS(*DIRECT)", "SELECT FIELDS(#CUSTNAM *TIME) FROM_FILE(CUSTMST)", "ENDSELECT", "RETURN"},
         {"PRC1196 F Line 2 SELECT: Command SELECT cannot use *TIME in keyword FIELDS."}},
        {"FETOK",
         {"FUNCTION OPTIONS(*DIRECT)", "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)", "RETURN"},
         {}},
        // a KEEP_ command keeps its value over the rows of a SELECT: a
        // DOWHILE counts none
        {"KEEPWH",
         {"FUNCTION OPTIONS(*DIRECT)", "DOWHILE COND('#WRKCNT < 3')", "KEEP_TOTAL OF_FIELD(#CREDIT) IN_FIELD(#WRKCNT)",
          "CHANGE FIELD(#WRKCNT) TO('#WRKCNT + 1')", "ENDWHILE", "RETURN"},
         {"PRC1192 F Line 3 KEEP_TOTAL: Command KEEP_TOTAL is not inside a SELECT, SELECT_SQL or SELECTLIST loop; it "
          "has no rows to keep a value over."}},
        {"KEEPSL",
         {"FUNCTION OPTIONS(*DIRECT)", "SELECT FIELDS(#CREDIT) FROM_FILE(CUSTMST)",
          "DOWHILE COND('#WRKCNT < 3')", "KEEP_COUNT OF_FIELD(#CREDIT) IN_FIELD(#WRKCNT)", "ENDWHILE", "ENDSELECT",
          "RETURN"},
         {}},
        // a special value of a value list: blanks, zero, the highest and
        // the lowest value take an entry shaped as the field; the field's
        // default and "not available" are none a check compares with
        {"RNGSPC",
         {"FUNCTION OPTIONS(*DIRECT)", "BEGINCHECK", "RANGECHECK FIELD(#CREDIT) RANGE((*ZERO 100) (200 *HIVAL))",
          "VALUECHECK FIELD(#CUSTNAM) WITH_LIST(*BLANK 'A' *LOVAL)", "ENDCHECK", "RETURN"},
         {}},
        {"RNGDEF",
         {"FUNCTION OPTIONS(*DIRECT)", "BEGINCHECK", "RANGECHECK FIELD(#CREDIT) RANGE((*DEFAULT 100) (200 300))",
          "ENDCHECK", "RETURN"},
         {"DCM0410 F Line 3 RANGECHECK: Operand *DEFAULT (kind SV) cannot be used here: this keyword takes no operand "
          "of that kind, or the check cannot know its type (a component property, kind CP, has one only where its "
          "class gives it)."}},
        {"VALNAV",
         {"FUNCTION OPTIONS(*DIRECT)", "BEGINCHECK", "VALUECHECK FIELD(#CUSTNAM) WITH_LIST(*NAVAIL 'X')", "ENDCHECK",
          "RETURN"},
         {"DCM0410 F Line 3 VALUECHECK: Operand *NAVAIL (kind SV) cannot be used here: this keyword takes no operand "
          "of that kind, or the check cannot know its type (a component property, kind CP, has one only where its "
          "class gives it)."}},
        // the findings say what is wrong
        {"DEFINT",
         {"FUNCTION OPTIONS(*DIRECT)", "DEFINE FIELD(#WINT) TYPE(*INT) LENGTH(4)", "RETURN"},
         {"PRC0058 F Line 2 DEFINE: DEFINE of field #WINT is not valid: TYPE(*INT) is no type DEFINE takes: *CHAR (or "
          "*ALPHA, A), *DEC (or *PACKED, P) or *SIGNED (S)."}},
        // a field is one element of one array, and one member of a list's
        // entry, and a list is defined once: each second one would lose a
        // value (an element no field names, a member named twice, a list's
        // fields and entries dropped)
        {"ARRTWC",
         {"FUNCTION OPTIONS(*DIRECT)", "DEF_ARRAY NAME(#ARY) INDEXES(#QTY) OF_FIELDS(#CREDIT #CREDIT)", "RETURN"},
         {"PRC1421 F Line 2 DEF_ARRAY: Field CREDIT of DEF_ARRAY array #ARY is already an element of array #ARY; a "
          "field can be one element of one array only."}},
        {"ARRSHR",
         {"FUNCTION OPTIONS(*DIRECT)", "DEF_ARRAY NAME(#ARA) INDEXES(#QTY) OF_FIELDS(#CREDIT)",
          "DEF_ARRAY NAME(#ARB) INDEXES(#QTY) OF_FIELDS(#CREDIT)", "RETURN"},
         {"PRC1421 F Line 3 DEF_ARRAY: Field CREDIT of DEF_ARRAY array #ARB is already an element of array #ARA; a "
          "field can be one element of one array only."}},
        {"ARRTWO",
         {"FUNCTION OPTIONS(*DIRECT)", "DEF_ARRAY NAME(#ARA) INDEXES(#QTY) OF_FIELDS(#CREDIT)",
          "DEF_ARRAY NAME(#ARB) INDEXES(#QTY) OF_FIELDS(#CUSTNO)", "CHANGE FIELD(#QTY) TO(1)",
          "CHANGE FIELD(#ARB#QTY) TO(7)", "RETURN"},
         {}},
        {"LSTTWC",
         {"FUNCTION OPTIONS(*DIRECT)", "DEF_LIST NAME(#LA) FIELDS(#CUSTNO #CUSTNAM #CUSTNO) TYPE(*WORKING) ENTRYS(10)",
          "INZ_LIST NAMED(#LA) NUM_ENTRYS(2)", "RETURN"},
         {"PRC1422 F Line 2 DEF_LIST: Field CUSTNO is given more than once in the fields of DEF_LIST list LA."}},
        {"LSTTWO",
         {"FUNCTION OPTIONS(*DIRECT)", "DEF_LIST NAME(#LA) FIELDS(#CUSTNO) TYPE(*WORKING) ENTRYS(10)",
          "DEF_LIST NAME(#LA) FIELDS(#CUSTNAM #CREDIT) TYPE(*WORKING) ENTRYS(20)", "CHANGE FIELD(#CUSTNAM) TO('X')",
          "ADD_ENTRY TO_LIST(#LA)", "RETURN"},
         {"PRC1423 F Line 3 DEF_LIST: DEF_LIST list LA is defined more than once."}},
        // IF_ERROR and ON_ERROR test the count of a validation block: the
        // one they stand in or the last one closed; before any there is
        // none to test
        {"IFERNB",
         {"FUNCTION OPTIONS(*DIRECT)", "RANGECHECK FIELD(#CREDIT) RANGE((1 5))",
          "SET_ERROR FOR_FIELD(#CUSTNAM) MSGTXT('Name is wrong')", "IF_ERROR MSGTXT('Still in error')", "ENDIF",
          "RETURN"},
         {"PRC0044 F Line 4 IF_ERROR: Command IF_ERROR is only valid inside a BEGINCHECK structure."}},
        {"ONERNB",
         {"FUNCTION OPTIONS(*DIRECT)", "ON_ERROR IF_ERROR(*NEXT) MSGTXT('x')", "BEGINCHECK", "ENDCHECK", "RETURN"},
         {"PRC0044 F Line 2 ON_ERROR: Command ON_ERROR is only valid inside a BEGINCHECK structure."}},
        {"IFERAF",
         {"FUNCTION OPTIONS(*DIRECT)", "BEGINCHECK", "RANGECHECK FIELD(#CREDIT) RANGE((1 5))",
          "ON_ERROR IF_ERROR(*NEXT) MSGTXT('In error')", "ENDCHECK IF_ERROR(*NEXT)", "IF_ERROR MSGTXT('Still')",
          "CHANGE FIELD(#CREDIT) TO(3)", "ENDIF", "RETURN"},
         {}},
        // one function field stands for one field of a file
        {"RENTWO",
         {"FUNCTION OPTIONS(*DIRECT)", "RENAME FILE(CUSTMST) FIELDS((#CUSTNAM #FLWCNAM) (#CREDIT #FLWCNAM))",
          "FETCH FIELDS(#FLWCNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)", "RETURN"},
         {"PRC1426 F Line 2 RENAME: RENAME of field CREDIT of file CUSTMST to FLWCNAM is not valid: FLWCNAM already "
          "stands for field CUSTNAM of that file; a function field can stand for one field of a file only."}},
        {"RENSAM",
         {"FUNCTION OPTIONS(*DIRECT)", "RENAME FILE(CUSTMST) FIELDS((#CUSTNAM #FLWCNAM))",
          "RENAME FILE(CUSTMST) FIELDS((#CUSTNAM #FLWCNAM))",
          "FETCH FIELDS(#FLWCNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)", "RETURN"},
         {"PRC1426 F Line 3 RENAME: RENAME of field CUSTNAM of file CUSTMST to FLWCNAM is not valid: FLWCNAM already "
          "stands for field CUSTNAM of that file; a function field can stand for one field of a file only."}},
        {"RENONE",
         {"FUNCTION OPTIONS(*DIRECT)", "RENAME FILE(CUSTMST) FIELDS((#CUSTNAM #FLWCNAM) (#CREDIT #FLWCRED))",
          "FETCH FIELDS(#FLWCNAM #FLWCRED) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)", "RETURN"},
         {}},
        // a list's entry members are named by the list's name and the
        // field's joined with '_': two lists whose joins meet are refused
        {"LSTMET",
         {"FUNCTION OPTIONS(*DIRECT)", "DEFINE FIELD(#X) TYPE(*CHAR) LENGTH(2) LABEL('X')",
          "DEFINE FIELD(#C) TYPE(*CHAR) LENGTH(2) LABEL('C')", "DEFINE FIELD(#B_C) TYPE(*CHAR) LENGTH(2) LABEL('BC')",
          "DEF_LIST NAME(#A_B) FIELDS(#X #C) ENTRYS(10)", "DEF_LIST NAME(#A) FIELDS(#B_C) ENTRYS(10)",
          "ADD_ENTRY TO_LIST(#A_B)", "ADD_ENTRY TO_LIST(#A)", "RETURN"},
         {"PRC1427 F Line 6 DEF_LIST: Field B_C of DEF_LIST list A and field C of list A_B would be one entry name of "
          "the program (the list's name and the field's joined by an underscore); rename one of the lists or "
          "fields."}},
        {"LSTAPT",
         {"FUNCTION OPTIONS(*DIRECT)", "DEFINE FIELD(#X) TYPE(*CHAR) LENGTH(2) LABEL('X')",
          "DEFINE FIELD(#C) TYPE(*CHAR) LENGTH(2) LABEL('C')", "DEFINE FIELD(#B_D) TYPE(*CHAR) LENGTH(2) LABEL('BD')",
          "DEF_LIST NAME(#A_B) FIELDS(#X #C) ENTRYS(10)", "DEF_LIST NAME(#A) FIELDS(#B_D) ENTRYS(10)",
          "ADD_ENTRY TO_LIST(#A_B)", "ADD_ENTRY TO_LIST(#A)", "RETURN"},
         {}},
        {"USECAT",
         {"FUNCTION OPTIONS(*DIRECT)", "USE BUILTIN(TCONCAT) WITH_ARGS(#CUSTNAM) TO_GET(#CUSTNAM)", "RETURN"},
         {"PRC0373 F Line 2 USE: USE of built-in function TCONCAT is not valid: the catalogue of built-in functions "
          "(QV_F47) holds no function of that name."}},
    };
    return rows;
}

class CheckGenerateAgree : public ::testing::TestWithParam<Agreement> {
protected:
    static void SetUpTestSuite() { env_ = std::make_unique<SampleEnv>(); }
    static void TearDownTestSuite() { env_.reset(); }
    static std::unique_ptr<SampleEnv> env_;

    static void store(const Agreement& row)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(env_->repository().c_str(), &db), SQLITE_OK);
        std::string sql = "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) VALUES ('DEM', "
                          "'DEMOPRC', '" +
                          std::string(row.name) + "', '', 'N', 'Y');";
        for (size_t i = 0; i < row.source.size(); ++i) {
            std::string label, rest = row.source[i];
            if (const size_t colon = rest.find(": "); colon != std::string::npos && colon <= 3) {
                label = rest.substr(0, colon);
                rest = rest.substr(colon + 2);
            }
            const size_t blank = rest.find(' ');
            sql += "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCLBL, SRCCMD, SRCPRM) VALUES ('DEM', "
                   "'DEMOPRC', '" +
                   std::string(row.name) + "', " + std::to_string(i + 1) + ", " + testsupport::sqlQuote(label) +
                   ", " + testsupport::sqlQuote(rest.substr(0, blank)) + ", " +
                   testsupport::sqlQuote(blank == std::string::npos ? "" : rest.substr(blank + 1)) + ");";
        }
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

std::unique_ptr<SampleEnv> CheckGenerateAgree::env_;

TEST_P(CheckGenerateAgree, OneVerdictAtItsLine)
{
    const Agreement& row = GetParam();
    store(row);
    const ToolResult check = runTool(env_->toolArguments() + " DEMOPRC " + row.name);
    const ToolResult generate = runTool("--generate " + env_->toolArguments() + " DEMOPRC " + row.name);
    EXPECT_EQ(testsupport::findingLines(check.out), row.findings) << check.out;
    EXPECT_EQ(testsupport::findingLines(generate.out), row.findings) << generate.out;
    const int status = row.findings.empty() ? 0 : 1;
    EXPECT_EQ(check.status, status) << check.out;
    EXPECT_EQ(generate.status, status) << generate.out;
    if (!row.findings.empty())
        return;
    const std::filesystem::path work = std::filesystem::path(env_->root()).parent_path() / "gcc";
    std::filesystem::create_directories(work);
    EXPECT_EQ(gentest::compileGeneratedFunction(env_->root() + "/X_VELMO/X_DEM/SOURCE", row.name, work), "");
}

INSTANTIATE_TEST_SUITE_P(Functions, CheckGenerateAgree, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Agreement>& info) { return std::string(info.param.name); });

// SELECT_SQL on a logical view reads the view's physical file, as the check
// says it does (PRC1020): the statement's table and the loop's file block
// name CUSTMST, the physical file of view CUSTMSTL1, never the view. (The
// statement named the view while the check said the physical file was read.)
TEST(SelectSqlOnAView, TheProgramReadsThePhysicalFileTheCheckNames)
{
    SampleEnv env;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(env.repository().c_str(), &db), SQLITE_OK);
    const char* sql =
        "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) VALUES ('DEM', 'DEMOPRC', 'SQLVIEW', "
        "'', 'N', 'Y');"
        "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCLBL, SRCCMD, SRCPRM) VALUES "
        "('DEM', 'DEMOPRC', 'SQLVIEW', 1, '', 'FUNCTION', 'OPTIONS(*DIRECT)'),"
        "('DEM', 'DEMOPRC', 'SQLVIEW', 2, '', 'SELECT_SQL', 'FIELDS(#CUSTNAM) FROM_FILES((CUSTMSTL1))'),"
        "('DEM', 'DEMOPRC', 'SQLVIEW', 3, '', 'ENDSELECT', ''),"
        "('DEM', 'DEMOPRC', 'SQLVIEW', 4, '', 'RETURN', '');";
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_close(db);
    const ToolResult generate = runTool("--generate " + env.toolArguments() + " DEMOPRC SQLVIEW");
    ASSERT_EQ(generate.status, 0) << generate.out;
    EXPECT_NE(generate.out.find("PRC1020 W Line 2 SELECT_SQL: The physical file of logical view CUSTMSTL1 is used in "
                                "its place."),
              std::string::npos)
        << generate.out;
    const std::string c = testsupport::readFile(env.root() + "/X_VELMO/X_DEM/SOURCE/SQLVIEW.C");
    EXPECT_EQ(c.find("// \"CUSTMSTL1\""), std::string::npos) << "the statement names the view";
    EXPECT_NE(c.find("X_DBM_V9, \"CUSTMST   \", X_DBM_SELECT"), std::string::npos)
        << "the loop's file block names the physical file";
    const size_t table = c.find("pCurrentODBC->chInfoType = X_ODBC_SELECT_TABLE;");
    ASSERT_NE(table, std::string::npos);
    EXPECT_NE(c.find("// \"CUSTMST\"", table), std::string::npos) << "the statement's table is the physical file";
    const std::filesystem::path work = std::filesystem::path(env.root()).parent_path() / "gcc";
    std::filesystem::create_directories(work);
    EXPECT_EQ(gentest::compileGeneratedFunction(env.root() + "/X_VELMO/X_DEM/SOURCE", "SQLVIEW", work), "");
}

}  // namespace

// A function receives its working lists in the order RCV_LIST gives them,
// the order a caller passes them in (PASS_LST): list LB, named first, is
// parameter 0 and list LA parameter 1, on the way in and on the way back.
// (The lists were numbered in the order of their names: a caller's first
// list arrived in the second one.)
TEST(ReceivedLists, NumberedInTheOrderTheyAreGiven)
{
    SampleEnv env;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(env.repository().c_str(), &db), SQLITE_OK);
    const char* sql =
        "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) VALUES ('DEM', 'DEMOPRC', 'RCVTWO', "
        "'', 'N', 'Y');"
        "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCLBL, SRCCMD, SRCPRM) VALUES "
        "('DEM', 'DEMOPRC', 'RCVTWO', 1, '', 'FUNCTION', 'OPTIONS(*DIRECT) RCV_LIST(#LB #LA)'),"
        "('DEM', 'DEMOPRC', 'RCVTWO', 2, '', 'DEF_LIST', 'NAME(#LA) FIELDS(#CUSTNO) TYPE(*WORKING) ENTRYS(10)'),"
        "('DEM', 'DEMOPRC', 'RCVTWO', 3, '', 'DEF_LIST', 'NAME(#LB) FIELDS(#CUSTNAM) TYPE(*WORKING) ENTRYS(10)'),"
        "('DEM', 'DEMOPRC', 'RCVTWO', 4, '', 'RETURN', '');";
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_close(db);
    const ToolResult generate = runTool("--generate " + env.toolArguments() + " DEMOPRC RCVTWO");
    ASSERT_EQ(generate.status, 0) << generate.out;
    const std::string c = testsupport::readFile(env.root() + "/X_VELMO/X_DEM/SOURCE/RCVTWO.C");
    for (const char* call : {"X_Receive_Working_List", "X_Return_Working_List"}) {
        const std::string tail = ", INSTANCE(scX_Parm), INSTANCE(pX_Parm) );";
        const size_t first = c.find(std::string(call) + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_LIST_LB, pX_List, 0" + tail);
        const size_t second = c.find(std::string(call) + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_LIST_LA, pX_List, 1" + tail);
        EXPECT_NE(first, std::string::npos) << call << "\n" << c;
        EXPECT_NE(second, std::string::npos) << call << "\n" << c;
        EXPECT_LT(first, second) << call;
    }
    const std::filesystem::path work = std::filesystem::path(env.root()).parent_path() / "gcc";
    std::filesystem::create_directories(work);
    EXPECT_EQ(gentest::compileGeneratedFunction(env.root() + "/X_VELMO/X_DEM/SOURCE", "RCVTWO", work), "");
}

// The run time is asked for a system variable by its whole name: the
// program sets *CURRENT_DATE (13 characters) before each use under that
// name, in C and in C#, never under the 11 characters a work record keeps
// of it ("*CURRENT_DA", which names no system variable).
TEST(SystemVariables, AskedForByTheirWholeName)
{
    SampleEnv env;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(env.repository().c_str(), &db), SQLITE_OK);
    const char* sql =
        "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) VALUES ('DEM', 'DEMOPRC', 'SVLONG', "
        "'', 'N', 'Y');"
        "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCLBL, SRCCMD, SRCPRM) VALUES "
        "('DEM', 'DEMOPRC', 'SVLONG', 1, '', 'FUNCTION', 'OPTIONS(*DIRECT)'),"
        "('DEM', 'DEMOPRC', 'SVLONG', 2, '', 'CHANGE', 'FIELD(#CUSTNAM) TO(*CURRENT_DATE)'),"
        "('DEM', 'DEMOPRC', 'SVLONG', 3, '', 'IF', 'COND(''#CUSTNAM = *CURRENT_DATE'')'),"
        "('DEM', 'DEMOPRC', 'SVLONG', 4, '', 'CHANGE', 'FIELD(#CREDIT) TO(1)'),"
        "('DEM', 'DEMOPRC', 'SVLONG', 5, '', 'ENDIF', ''),"
        "('DEM', 'DEMOPRC', 'SVLONG', 6, '', 'RETURN', '');";
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_close(db);
    const ToolResult generate = runTool("--generate --csharp " + env.toolArguments() + " DEMOPRC SVLONG");
    ASSERT_EQ(generate.status, 0) << generate.out;
    const std::filesystem::path source = env.root() + "/X_VELMO/X_DEM/SOURCE";
    std::string all = testsupport::readFile(source / "SVLONG.C");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / "C#" / "SVLONG"))
        if (entry.is_regular_file() && entry.path().extension() == ".cs")
            all += testsupport::readFile(entry.path());
    EXPECT_NE(all.find("\"*CURRENT_DATE\""), std::string::npos) << all;
    EXPECT_EQ(all.find("\"*CURRENT_DA\""), std::string::npos) << all;
    const std::filesystem::path work = std::filesystem::path(env.root()).parent_path() / "gcc";
    std::filesystem::create_directories(work);
    EXPECT_EQ(gentest::compileGeneratedFunction(source, "SVLONG", work), "");
    EXPECT_EQ(gentest::compileGeneratedCSharp(source, "SVLONG", work), "");
}

// A WHERE value that is a literal longer than a work record's name (49
// characters between its quotes, 51 with them) is named in the I/O tables
// by its own vector, as a shorter one is; a value that names nothing
// (V_NOT_AVAILABLE) would hand the I/O module another selection than the
// source gives.
TEST(WhereLiterals, LongerThanARecordNameAreNamedInTheTables)
{
    SampleEnv env;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(env.repository().c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE QV_SRC SET SRCPRM = 'FIELDS(#BZSTAT) IN_FILE(BZORDHD) WHERE(''#BZSTAT = ''''" +
                            std::string(49, 'Y') +
                            "'''''') NOT_FOUND(L80)' WHERE SRCMOD = 'DEMOBIZ' AND SRCFMT = 'BZFILES' AND SRCSEQ = 21;";
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
    const ToolResult generate = runTool("--generate --csharp " + env.toolArguments() + " DEMOBIZ BZFILES");
    ASSERT_EQ(generate.status, 0) << generate.out;
    const std::filesystem::path source = env.root() + "/X_VELMO/X_DEM/SOURCE";
    const std::string c = testsupport::readFile(source / "BZFILES.C");
    const size_t group = c.find("asWhere_Group_0021[]");
    ASSERT_NE(group, std::string::npos) << c;
    const std::string rows = c.substr(group, c.find("};", group) - group);
    EXPECT_NE(rows.find("X_DBM_WHERE_VALUE, V_ALPHA_LITERAL_"), std::string::npos) << rows;
    std::string cs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / "C#" / "BZFILES"))
        if (entry.is_regular_file() && entry.path().extension() == ".cs")
            cs += testsupport::readFile(entry.path());
    EXPECT_NE(cs.find("DqooDef.X_DBM_WHERE_VALUE, V_ALPHA_LITERAL_"), std::string::npos);
    /* no value of a WHERE row or of a component row names nothing */
    for (const std::string& text : std::vector<std::string>{c, cs})
        for (const char* row : {"X_DBM_WHERE_VALUE, V_NOT_AVAILABLE", "X_DBM_COMPONENT_FIELD_VALUE, V_NOT_AVAILABLE"})
            EXPECT_EQ(text.find(row), std::string::npos) << row;
    const std::filesystem::path work = std::filesystem::path(env.root()).parent_path() / "gcc";
    std::filesystem::create_directories(work);
    EXPECT_EQ(gentest::compileGeneratedFunction(source, "BZFILES", work), "");
    EXPECT_EQ(gentest::compileGeneratedCSharp(source, "BZFILES", work), "");
}

// Two fields passed crosswise into each other's parameters make a ring of
// moves that no field of the function can break (the second move would
// read what the first just wrote): the generation stops, naming EXECUTE,
// WITH_PARMS and a field of the ring, and keeps nothing.
TEST(ExecuteArguments, ARingOfMovesStopsTheGenerationNamingIt)
{
    SampleEnv env;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(env.repository().c_str(), &db), SQLITE_OK);
    const char* sql =
        "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) VALUES ('DEM', 'DEMOPRC', 'RING', '', "
        "'N', 'Y');"
        "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCLBL, SRCCMD, SRCPRM) VALUES "
        "('DEM', 'DEMOPRC', 'RING', 1, '', 'FUNCTION', 'OPTIONS(*DIRECT)'),"
        "('DEM', 'DEMOPRC', 'RING', 2, '', 'EXECUTE', 'SUBROUTINE(SWP) WITH_PARMS(#CREDIT #QTY)'),"
        "('DEM', 'DEMOPRC', 'RING', 3, '', 'RETURN', ''),"
        "('DEM', 'DEMOPRC', 'RING', 4, '', 'SUBROUTINE', 'NAME(SWP) PARMS((#QTY *RECEIVED) (#CREDIT *RECEIVED))'),"
        "('DEM', 'DEMOPRC', 'RING', 5, '', 'ENDROUTINE', '');";
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_close(db);
    const ToolResult generate = runTool("--generate " + env.toolArguments() + " DEMOPRC RING");
    EXPECT_EQ(generate.status, 1) << generate.out;
    EXPECT_EQ(testsupport::findingLines(generate.out),
              std::vector<std::string>{"PRC1196 F Line 2 EXECUTE: Command EXECUTE cannot use CREDIT in keyword WITH_PARMS."})
        << generate.out;
    EXPECT_FALSE(std::filesystem::exists(env.root() + "/X_VELMO/X_DEM/SOURCE/RING.C"));
}
