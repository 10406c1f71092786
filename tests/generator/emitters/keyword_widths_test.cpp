// Numbers written in the source at the most their keywords take reach the
// generated code as written, in C and C#, and the programs compile; one past
// a keyword's digits is refused at its line and nothing is generated (a page
// length of 40000 was taken and written as -25536).
#include "fault_jobs.h"

namespace emitters_test {
namespace {

class KeywordWidths : public FaultJobs {
protected:
    void SetUp() override
    {
        FaultJobs::SetUp();
        dictionary({{"PROJ", 'A', 10}, {"DUEDATE", 'P', 8}});
    }
};

/* One row per number that reaches the generated code: the command at its
** keyword's most, and what C and C# write of it. */
struct AtMost {
    const char* command;
    const char* c;
    const char* cs;
};

const AtMost kAtMost[] = {
    {"DEF_REPORT REPORT_NUM(9) FORMSIZE(32767 32767) OVERFLOW(32767) LAST_LINE(32767)", "32767, /* Page Length */",
     "32767, /* Page Length */"},
    {"DEF_LINE NAME(LINE9) FIELDS(#PROJ) REPORT_NUM(9) SPACE_BEF(999) SPACE_AFT(999)", "999", "999"},
    {"PRINT LINE(LINE9) REPORT_NUM(9)", "", ""},
    {"SPACE LINES(2147483647) REPORT_NUM(9)", "sLoopCount < 2147483647;", "sLoopCount < 2147483647;"},
    {"SKIP TO_LINE(32767) REPORT_NUM(9)", "32767", "32767"},
    {"ENDPRINT REPORT_NUM(9)", "", ""},
    {"DEF_LIST NAME(#WIDE) FIELDS(#PROJ) TYPE(*WORKING) ENTRYS(50000) MAX_ENTRYS(10000)", ",50000,0,0,",
     ",50000,0,0,"},
    {"INZ_LIST NAMED(#WIDE) NUM_ENTRYS(2147483647)", ", 2147483647, ", ", 2147483647, "},
    {"FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) KEEP_LAST(2147483647)", "2147483647);",
     "2147483647);"},
    {"DATECHECK FIELD(#DUEDATE) IN_FORMAT(*YYMMDD) DAY_RANGE(-999999999 999999999) IF_VALID(*NEXT) "
     "IF_INVALID(*ERROR)",
     "-999999999L,999999999L,", "-999999999,999999999,"},
};

/* Every number at its most, in one function: each command's text in C and
** C#, and both compile. */
TEST_F(KeywordWidths, NumbersAtTheirMostReachTheCodeAsWritten)
{
    std::vector<std::string> lines = {"FUNCTION OPTIONS(*DIRECT)"};
    for (const AtMost& row : kAtMost)
        lines.push_back(row.command);
    lines.push_back("RETURN");
    const std::string c = generated("WIDEST", lines);
    ASSERT_FALSE(c.empty()) << out_;
    expectClean("WIDEST");
    std::string cs;
    for (const auto& f : std::filesystem::directory_iterator(project("WIDEST")))
        if (f.path().extension() == ".cs")
            cs += gencore_test::readFile(f.path());
    for (const AtMost& row : kAtMost) {
        EXPECT_TRUE(has(c, row.c)) << row.command;
        EXPECT_TRUE(has(cs, row.cs)) << row.command;
    }
    EXPECT_FALSE(has(c + cs, "-25536")) << "no page length wrapped";
}

/* One past a keyword's digits, or below its least: refused at its line,
** the job ends with errors and writes no program. */
TEST_F(KeywordWidths, NumbersPastTheirWidthAreRefusedAtTheirLine)
{
    struct Past {
        const char* command;
        const char* finding; /* what the job says at line 2 */
    };
    const Past rows[] = {
        {"DEF_REPORT FORMSIZE(40000 80)", "DCM0304 F Line 2 DEF_REPORT: Value 40000 of parameter FORMSIZE is longer "
                                          "than its +0000005 characters or digits."},
        {"DEF_REPORT FORMSIZE(66 80) OVERFLOW(32768)", "Value 32768 of parameter OVERFLOW is longer"},
        {"SPACE LINES(2147483648)", "Value 2147483648 of parameter LINES is longer than its +0000010"},
        {"INZ_LIST NAMED(#WIDE) NUM_ENTRYS(2147483648)",
         "Value 2147483648 of parameter NUM_ENTRYS is longer than its +0000010"},
        {"DEF_LIST NAME(#WIDE) FIELDS(#PROJ) ENTRYS(2147483648)",
         "Value 2147483648 of parameter ENTRYS is longer than its +0000010"},
        {"DATECHECK FIELD(#DUEDATE) IN_FORMAT(*YYMMDD) DAY_RANGE(-1000000000 1) IF_VALID(*NEXT) IF_INVALID(*ERROR)",
         "Value -1000000000 is not allowed for parameter DAY_RANGE."},
        {"DATECHECK FIELD(#DUEDATE) IN_FORMAT(*YYMMDD) DAY_RANGE(1 1000000000) IF_VALID(*NEXT) IF_INVALID(*ERROR)",
         "Value 1000000000 of parameter DAY_RANGE is longer than its +0000009"},
        {"FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) KEEP_LAST(2147483648)",
         "Value 2147483648 of parameter KEEP_LAST is longer than its +0000010"},
        {"DEF_LIST NAME(#WIDE) FIELDS(#PROJ) ENTRYS(-1)", "Value -1 is not allowed for parameter ENTRYS."},
    };
    int n = 0;
    for (const Past& row : rows) {
        SCOPED_TRACE(row.command);
        const std::string name = "PAST" + std::to_string(++n);
        std::vector<std::string> lines = {"FUNCTION OPTIONS(*DIRECT)", row.command};
        if (std::string(row.command).find("#WIDE") != std::string::npos &&
            std::string(row.command).rfind("DEF_LIST", 0) != 0)
            lines.push_back("DEF_LIST NAME(#WIDE) FIELDS(#PROJ)");
        lines.push_back("RETURN");
        addFunction("DEMOPRC", name, lines);
        int32_t result = -9;
        errors = warnings = 0;
        out_ = RunToolsJob(sys, "DEMOPRC", name.c_str(), 'G', errors, warnings, result, true);
        EXPECT_GT(errors, 0) << out_;
        EXPECT_TRUE(has(out_, row.finding)) << out_;
        EXPECT_FALSE(std::filesystem::exists(sourceDir() / (name + ".C")));
    }
}

}  // namespace
}  // namespace emitters_test
