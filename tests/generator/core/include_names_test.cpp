// The commands an INCLUDE brings in share the INCLUDE's line: the names the
// generator makes of a command's number (its loops' labels and routines,
// its screen's tables, its key groups) must still differ from one included
// command to the next. The generated C compiles with gcc (-Wall -Werror)
// and the C# set with mcs.
#include "gen_fixture.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include "generator/compile_c.h"

namespace gencore_test {
namespace {

using IncludeNames = JobFixture;

/* Each row's construct stands twice in a function of its own, and one
** function includes them all, each INCLUDE on a line of its own (row i,
** from 0, on line i + 3). The names each row's copies define from their
** numbers (the INCLUDE's line, and their place in it above every line's)
** are two. */
TEST_F(IncludeNames, TwoOfAConstructInOneIncludeMakeTwoNames)
{
    const struct {
        const char* function;
        std::vector<std::string> lines;
        const char* stem; /* a name each copy defines, followed by its number */
    } rows[] = {
        {"INSEL", {"SELECT FIELDS(#CUSTNAM) FROM_FILE(CUSTMST)", "ENDSELECT"}, "Select_Routine_"},
        {"INSQL", {"SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((CUSTMST C))", "ENDSELECT"}, "pODBCSelect_"},
        {"INLOOP",
         {"DOWHILE COND('#INN < 5')", "CHANGE FIELD(#INN) TO('#INN + 1')", "CASE OF_FIELD(#INN)",
          "WHEN VALUE_IS('= 3')", "LEAVE", "ENDCASE", "ENDWHILE"},
         "Leave__"},
        {"INCASE",
         {"BEGIN_LOOP FROM(1) TO(3)", "CASE OF_FIELD(#INN)", "WHEN VALUE_IS('= 7')", "CONTINUE", "ENDCASE",
          "END_LOOP"},
         "Continue__"},
        {"INDSP", {"DISPLAY FIELDS(#CUSTNO #INN)"}, "Dialogue_"},
        {"INFET", {"FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)"}, "X_Key_"},
    };
    std::vector<std::string> main{"FUNCTION OPTIONS(*DIRECT)",
                                  "DEFINE FIELD(#INN) TYPE(*DEC) LENGTH(5) DECIMALS(0) LABEL('Count')"};
    for (const auto& r : rows) {
        std::vector<std::string> included;
        for (int twice = 0; twice < 2; ++twice)
            included.insert(included.end(), r.lines.begin(), r.lines.end());
        addFunction("DEMOPRC", r.function, included);
        main.push_back(std::string("INCLUDE PROCESS(DEMOPRC) FUNCTION(") + r.function + ")");
    }
    main.push_back("RETURN");
    addFunction("DEMOPRC", "INCNAM", main);
    int32_t result = -9;
    errors = warnings = 0;
    const std::string out = RunToolsJob(sys, "DEMOPRC", "INCNAM", 'G', errors, warnings, result, true);
    ASSERT_EQ(result, 0) << out;
    ASSERT_EQ(errors, 0) << out;
    const std::string c = readFile(sourceDir() / "INCNAM.C") + readFile(sourceDir() / "INCNAM.STG");
    for (size_t i = 0; i < std::size(rows); ++i) {
        const long line = static_cast<long>(i) + 3;
        std::set<long> numbers;
        const size_t stem = std::strlen(rows[i].stem);
        for (size_t at = c.find(rows[i].stem); at != std::string::npos; at = c.find(rows[i].stem, at + stem)) {
            const long n = std::strtol(c.c_str() + at + stem, nullptr, 10);
            if (n % 32768 == line)
                numbers.insert(n);
        }
        EXPECT_EQ(numbers.size(), 2u) << rows[i].function;
    }
    EXPECT_EQ(gentest::compileGeneratedFunction(sourceDir(), "INCNAM", dir_), "");
    EXPECT_EQ(gentest::compileGeneratedCSharp(sourceDir(), "INCNAM", dir_), "");
}

}  // namespace
}  // namespace gencore_test
