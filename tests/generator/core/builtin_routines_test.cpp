// The routine a USE of a built-in function calls is named by the function's
// identifier, every digit of it: two functions whose identifiers end in the
// same three digits are two routines. A generated program that called the
// routine of 148 for a USE of 1148 would compile and run the wrong function.
// The C set compiles with gcc, the C# set with mcs.
#include "gen_fixture.h"

#include "generator/compile_c.h"

namespace gencore_test {
namespace {

using BuiltinRoutines = JobFixture;

TEST_F(BuiltinRoutines, EveryDigitOfTheIdentifierNamesTheRoutine)
{
    const struct {
        const char* name;
        int identifier;
        const char* routine;
    } rows[] = {
        {"BR_ZERO", 0, "X_BuiltIn_000"},        {"BR_TWELVE", 12, "X_BuiltIn_012"},
        {"BR_148", 148, "X_BuiltIn_148"},       {"BR_1148", 1148, "X_BuiltIn_1148"},
        {"BR_32767", 32767, "X_BuiltIn_32767"}, {"BR_MINUS_7", -7, "X_BuiltIn_R007"},
        {"BR_MINUS_1007", -1007, "X_BuiltIn_R1007"}, {"BR_MINUS_32768", -32768, "X_BuiltIn_R32768"},
    };
    std::string bifs;
    std::vector<std::string> source{"FUNCTION OPTIONS(*DIRECT)"};
    for (const auto& r : rows) {
        bifs += std::string(bifs.empty() ? "" : ", ") + "('" + r.name + "', " + std::to_string(r.identifier) +
                ", 0, 0, 'N', 'Routine test', 'XPGM')";
        source.push_back(std::string("USE BUILTIN(") + r.name + ")");
    }
    source.push_back("RETURN");
    exec("INSERT INTO QV_F47 (X47BIF, X47IDN, X47ARG, X47RET, X47SLR, X47DES, X47PGM) VALUES " + bifs + ";");
    addFunction("DEMOPRC", "BIFRTN", source);
    int32_t result = -9;
    errors = warnings = 0;
    const std::string out = RunToolsJob(sys, "DEMOPRC", "BIFRTN", 'G', errors, warnings, result, true);
    ASSERT_EQ(result, 0) << out;
    ASSERT_EQ(errors, 0) << out;
    const std::string c = readFile(sourceDir() / "BIFRTN.C");
    /* each USE marks its own routine called (and the end of the program
       shuts down each routine marked): one mark per routine */
    const auto count = [&c](const std::string& text) {
        size_t n = 0;
        for (size_t at = c.find(text); at != std::string::npos; at = c.find(text, at + 1))
            ++n;
        return n;
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(count(std::string("INSTANCE(") + r.routine + "_Called) = YES;"), 1u) << c;
        /* a routine of the run time is called by that name */
        if (r.identifier >= 0) {
            EXPECT_EQ(count(std::string(r.routine) + "( pX_Ids, pX_Pro, pX_Fun, &(X_BIF_"), 1u);
        }
    }
    EXPECT_EQ(gentest::compileGeneratedFunction(sourceDir(), "BIFRTN", dir_), "");
    EXPECT_EQ(gentest::compileGeneratedCSharp(sourceDir(), "BIFRTN", dir_), "");
}

}  // namespace
}  // namespace gencore_test
