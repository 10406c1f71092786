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

}  // namespace
