// Arithmetic with operands that may be SQL null, and integers of every size
// mixed into wider targets, run in C and in C#. A sum, difference, product
// or quotient with a null operand is null: stored into a field that can hold
// null it leaves the field null (its value cleared), into one that cannot
// the field is cleared; a comparison with a null value holds for no test.
// Whole numbers are computed in the width of the operation, not of their
// fields (an I 4 field at 2,147,483,647 plus 1 is 2,147,483,648 in an
// I 8 field). Each value is worked out by hand from the source.
#include "generator/runs/run_fixture.h"

namespace runs_test {
namespace {

class NullWidthRuns : public RunFixture, public testing::WithParamInterface<Target> {};

// #NLA is 5 (no null), #NLB SQL null, #NLH 3 (can be null, is not). Every
// target starts at 7, so that a store of 0 without the null shows in the
// tests after it: '#X = 0' holds for a field holding 0, for none holding
// null. The sums of packed numbers of two decimals are computed in direct
// code (a double), the quotient by the instruction table (its decimals are
// too many for a double), the rounded product straight into its field.
TEST_P(NullWidthRuns, NullOperandMakesTheResultNull)
{
    dictionary({{"NLA", 'P', 7, 2, false},
                {"NLB", 'P', 7, 2, true},
                {"NLH", 'P', 7, 2, true},
                {"NLC", 'P', 9, 2, true},
                {"NLD", 'P', 9, 2, false},
                {"NLE", 'P', 9, 2, true},
                {"NLM", 'P', 15, 4, true},
                {"NLQ", 'P', 9, 2, true},
                {"NLK", 'P', 9, 2, true},
                {"NLG", 'P', 9, 2, true},
                {"NLI", 'I', 4, 0, true},
                {"NLJ", 'I', 8, 0, true}});
    std::vector<std::string> lines = {"FUNCTION OPTIONS(*DIRECT)"};
    for (int i = 1; i <= 12; ++i)
        lines.push_back("DEFINE FIELD(#NF" + std::to_string(i) + ") TYPE(*DEC) LENGTH(1) DECIMALS(0)");
    for (const char* f : {"NLC", "NLD", "NLE", "NLM", "NLQ", "NLK", "NLG", "NLJ"})
        lines.push_back(std::string("CHANGE FIELD(#") + f + ") TO(7)");
    const std::vector<std::string> body = {
        "CHANGE FIELD(#NLA) TO(5)",
        "CHANGE FIELD(#NLB) TO(*SQLNULL)",
        "CHANGE FIELD(#NLH) TO(3)",
        "CHANGE FIELD(#NLI) TO(*SQLNULL)",
        "CHANGE FIELD(#NLC) TO('#NLA + #NLB')",
        "CHANGE FIELD(#NLD) TO('#NLA + #NLB')",
        "CHANGE FIELD(#NLE) TO('#NLB - #NLA')",
        "CHANGE FIELD(#NLM) TO('#NLA * #NLB')",
        "CHANGE FIELD(#NLQ) TO('#NLB / #NLA')",
        "CHANGE FIELD(#NLK) TO('#NLB * 1.555') ROUND_UP(*YES)",
        "CHANGE FIELD(#NLG) TO('#NLA + #NLH')",
        "CHANGE FIELD(#NLJ) TO('#NLI + 1')",
        "IF COND('#NLC = 0')", "CHANGE FIELD(#NF1) TO(1)", "ELSE", "CHANGE FIELD(#NF1) TO(2)", "ENDIF",
        "IF COND('#NLD = 0')", "CHANGE FIELD(#NF2) TO(1)", "ELSE", "CHANGE FIELD(#NF2) TO(2)", "ENDIF",
        "IF COND('#NLE = 0')", "CHANGE FIELD(#NF3) TO(1)", "ELSE", "CHANGE FIELD(#NF3) TO(2)", "ENDIF",
        "IF COND('#NLM = 0')", "CHANGE FIELD(#NF4) TO(1)", "ELSE", "CHANGE FIELD(#NF4) TO(2)", "ENDIF",
        "IF COND('#NLQ = 0')", "CHANGE FIELD(#NF5) TO(1)", "ELSE", "CHANGE FIELD(#NF5) TO(2)", "ENDIF",
        "IF COND('#NLK = 0')", "CHANGE FIELD(#NF6) TO(1)", "ELSE", "CHANGE FIELD(#NF6) TO(2)", "ENDIF",
        "IF COND('#NLG = 8')", "CHANGE FIELD(#NF7) TO(1)", "ELSE", "CHANGE FIELD(#NF7) TO(2)", "ENDIF",
        "IF COND('#NLA + #NLB > 0')", "CHANGE FIELD(#NF8) TO(1)", "ELSE", "CHANGE FIELD(#NF8) TO(2)", "ENDIF",
        "IF COND('#NLA + #NLB <= 0')", "CHANGE FIELD(#NF9) TO(1)", "ELSE", "CHANGE FIELD(#NF9) TO(2)", "ENDIF",
        "IF COND('(#NLB = 0) OR (#NLA = 5)')", "CHANGE FIELD(#NF10) TO(1)", "ELSE", "CHANGE FIELD(#NF10) TO(2)",
        "ENDIF",
        "IF COND('#NLJ = 0')", "CHANGE FIELD(#NF11) TO(1)", "ELSE", "CHANGE FIELD(#NF11) TO(2)", "ENDIF",
        /* a value stored into a null field ends its null */
        "CHANGE FIELD(#NLC) TO('#NLA + #NLH')",
        "IF COND('#NLC = 8')", "CHANGE FIELD(#NF12) TO(1)", "ELSE", "CHANGE FIELD(#NF12) TO(2)", "ENDIF",
        "RETURN"};
    lines.insert(lines.end(), body.begin(), body.end());
    addFunction("DEMORUN", "RUNNULL", lines);
    const RunResult r = runFunction("DEMORUN", "RUNNULL", false, "", GetParam());
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    /* null targets hold their cleared value; the non-nullable one is cleared */
    EXPECT_EQ(r["NLC"], "8.00");
    EXPECT_EQ(r["NLD"], "0.00");
    EXPECT_EQ(r["NLE"], "0.00");
    EXPECT_EQ(r["NLM"], "0.0000");
    EXPECT_EQ(r["NLQ"], "0.00");
    EXPECT_EQ(r["NLK"], "0.00");
    EXPECT_EQ(r["NLG"], "8.00");
    EXPECT_EQ(r["NLJ"], "0");
    EXPECT_EQ(r["NF1"], "2") << "5 + null is null: '#NLC = 0' holds for no value";
    EXPECT_EQ(r["NF2"], "1") << "a field that cannot be null is cleared to 0";
    EXPECT_EQ(r["NF3"], "2") << "null - 5 is null";
    EXPECT_EQ(r["NF4"], "2") << "5 * null is null";
    EXPECT_EQ(r["NF5"], "2") << "null / 5 is null";
    EXPECT_EQ(r["NF6"], "2") << "null * 1.555 rounded is null";
    EXPECT_EQ(r["NF7"], "1") << "5 + 3 with a nullable operand that is not null";
    EXPECT_EQ(r["NF8"], "2") << "a comparison of a null sum holds for no test";
    EXPECT_EQ(r["NF9"], "2") << "nor for its opposite";
    EXPECT_EQ(r["NF10"], "1") << "an OR holds by its other side";
    EXPECT_EQ(r["NF11"], "2") << "a null integer plus 1 is null";
    EXPECT_EQ(r["NF12"], "1") << "8 stored into the null field";
}

// Under strict SQL-null assignment a null result stored into a field that
// cannot hold null ends the program (message text 1076, naming the field),
// from the direct code (the sum) and from the instruction table (the
// quotient) alike; the field is cleared first.
TEST_P(NullWidthRuns, StrictAssignmentOfANullResultEndsTheProgram)
{
    dictionary({{"NSA", 'P', 7, 2, false}, {"NSB", 'P', 7, 2, true}, {"NSD", 'P', 9, 2, false}});
    for (const char* value : {"'#NSA + #NSB'", "'#NSB / #NSA'"}) {
        const std::string name = value[1] == '#' && value[4] == 'A' ? "RUNSTRA" : "RUNSTRB";
        addFunction("DEMORUN", name,
                    {"FUNCTION OPTIONS(*DIRECT *STRICT_NULL_ASSIGN)", "CHANGE FIELD(#NSA) TO(5)",
                     "CHANGE FIELD(#NSD) TO(7)", "CHANGE FIELD(#NSB) TO(*SQLNULL)",
                     std::string("CHANGE FIELD(#NSD) TO(") + value + ")", "RETURN"});
        const RunResult r = runFunction("DEMORUN", name.c_str(), false, "", GetParam());
        ASSERT_TRUE(r.ran) << value << r.output << r.errors;
        EXPECT_EQ(r.linesStarting({"FATAL 1076"}).size(), 1u) << value << r.output;
        EXPECT_EQ(r["NSD"], "0.00") << value;
    }
}

// A value rounded from a null float into an element of an array of 4-byte
// integers (which cannot hold null) clears the element: the element is
// reached before the guard that clears it. 8.5 - 4 rounded is 5 (half up).
TEST_P(NullWidthRuns, NullRoundedIntoAnArrayElement)
{
    if (GetParam() == Target::CSharp)
        GTEST_SKIP() << "the C# test run time sets up no array of integer fields";
    dictionary({{"NRF", 'F', 4, 0, true},
                {"NRX", 'S', 3, 0, false},
                {"NRI1", 'I', 4, 0, false},
                {"NRI2", 'I', 4, 0, false},
                {"NRI3", 'I', 4, 0, false},
                {"NRA", 'I', 4, 0, false},
                {"NRB", 'I', 4, 0, false},
                {"NRP", 'P', 7, 0, false}});
    /* each element is read back into a field of its own after its store */
    addFunction("DEMORUN", "RUNNRE",
                {"FUNCTION OPTIONS(*DIRECT)", "DEF_ARRAY NAME(#NRY) INDEXES(#NRX) OF_FIELDS(#NRI1 #NRI2 #NRI3)",
                 "CHANGE FIELD(#NRX) TO(2)", "CHANGE FIELD(#NRY#NRX) TO(9)", "CHANGE FIELD(#NRP) TO(4)",
                 "CHANGE FIELD(#NRF) TO(*SQLNULL)", "CHANGE FIELD(#NRY#NRX) TO('#NRF - #NRP') ROUND_UP(*YES)",
                 "CHANGE FIELD(#NRA) TO(#NRY#NRX)", "CHANGE FIELD(#NRX) TO(3)", "CHANGE FIELD(#NRY#NRX) TO(9)",
                 "CHANGE FIELD(#NRF) TO(8.5)", "CHANGE FIELD(#NRY#NRX) TO('#NRF - #NRP') ROUND_UP(*YES)",
                 "CHANGE FIELD(#NRB) TO(#NRY#NRX)", "RETURN"});
    const RunResult r = runFunction("DEMORUN", "RUNNRE", false, "", GetParam());
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    EXPECT_EQ(r["NRA"], "0") << r.output;
    EXPECT_EQ(r["NRB"], "5") << r.output;
}

// Integers of 1, 2, 4 and 8 bytes at or near their limits, summed,
// subtracted and multiplied into wider fields: each operation is done in
// its own width (64 bits, or a double with decimals), so nothing overflows
// where the value fits its target.
TEST_P(NullWidthRuns, IntegersComputedInTheWidthOfTheResult)
{
    dictionary({{"WDI1", 'I', 1, 0, false},
                {"WDI2", 'I', 2, 0, false},
                {"WDI4", 'I', 4, 0, false},
                {"WDN4", 'I', 4, 0, false},
                {"WDO2", 'I', 2, 0, false},
                {"WDI8", 'I', 8, 0, false},
                {"WDJ8", 'I', 8, 0, false},
                {"WDK8", 'I', 8, 0, false},
                {"WDL8", 'I', 8, 0, false},
                {"WDM8", 'I', 8, 0, false},
                {"WDQ8", 'I', 8, 0, false},
                {"WDR8", 'I', 8, 0, false},
                {"WDS4", 'I', 4, 0, false},
                {"WDP", 'P', 15, 1, false}});
    addFunction("DEMORUN", "RUNWID",
                {"FUNCTION OPTIONS(*DIRECT)",
                 "CHANGE FIELD(#WDI4) TO(2147483647)",
                 "CHANGE FIELD(#WDI2) TO(32767)",
                 "CHANGE FIELD(#WDI1) TO(127)",
                 "CHANGE FIELD(#WDN4) TO(*LOVAL)",
                 "CHANGE FIELD(#WDI8) TO('#WDI4 + 1')",
                 "CHANGE FIELD(#WDJ8) TO('#WDI4 * #WDI2')",
                 "CHANGE FIELD(#WDK8) TO('#WDI2 * #WDI2 * #WDI2')",
                 "CHANGE FIELD(#WDL8) TO('0 - #WDN4')",
                 "CHANGE FIELD(#WDM8) TO('#WDN4 - #WDI4')",
                 "CHANGE FIELD(#WDQ8) TO('#WDN4 * -1')",
                 "CHANGE FIELD(#WDP) TO('#WDI4 * #WDI1 + 0.5')",
                 "CHANGE FIELD(#WDR8) TO('#WDI8 * #WDI8')",
                 "CHANGE FIELD(#WDO2) TO('#WDI1 * #WDI1')",
                 "CHANGE FIELD(#WDS4) TO('#WDI2 * #WDI2 + #WDI2 * #WDI2')",
                 "RETURN"});
    const RunResult r = runFunction("DEMORUN", "RUNWID", false, "", GetParam());
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    EXPECT_EQ(r["WDN4"], "-2147483648");
    /* 2,147,483,647 + 1 */
    EXPECT_EQ(r["WDI8"], "2147483648");
    /* 2,147,483,647 * 32,767 */
    EXPECT_EQ(r["WDJ8"], "70366596661249");
    /* 32,767 cubed */
    EXPECT_EQ(r["WDK8"], "35181150961663");
    /* 0 - (-2,147,483,648) */
    EXPECT_EQ(r["WDL8"], "2147483648");
    /* -2,147,483,648 - 2,147,483,647 */
    EXPECT_EQ(r["WDM8"], "-4294967295");
    EXPECT_EQ(r["WDQ8"], "2147483648");
    /* 2,147,483,647 * 127 + 0.5 */
    EXPECT_EQ(r["WDP"], "272730423169.5");
    /* 2,147,483,648 squared: 2 to the 62nd */
    EXPECT_EQ(r["WDR8"], "4611686018427387904");
    /* 127 * 127 */
    EXPECT_EQ(r["WDO2"], "16129");
    /* 2 * 1,073,676,289 = 2,147,352,578, just within 32 bits */
    EXPECT_EQ(r["WDS4"], "2147352578");
}

// A whole number stored into an integer field that cannot hold it is a
// fatal error of the program ("does not fit"), as it is for a packed or
// signed field: the field keeps the value it had. The value comes from the
// direct code (a sum or product held in 64 bits, or in 32, a float rounded
// straight into the field) or from the instruction table (an I 8 field into
// a narrower one). A value at the field's limit is stored.
TEST_P(NullWidthRuns, IntegerResultThatDoesNotFitIsAFatalError)
{
    struct Row {
        const char* function;
        const char* start;  /* the target's value before the store */
        const char* value;  /* the stored expression, and ROUND_UP when it rounds */
        const char* target;
        const char* fatal;  /* the run time's line, "" when the value fits */
        const char* after;  /* the target's value at the end */
    };
    const Row rows[] = {
        {"RUNFIT1", "2147483647", "'#FTI4 + 1'", "FTI4", "FATAL 2147483648 does not fit FTI4", "2147483647"},
        {"RUNFIT2", "0", "'100 * 2'", "FTI1", "FATAL 200 does not fit FTI1", "0"},
        {"RUNFIT3", "5", "'-114 * 1000'", "FTI2", "FATAL -114000 does not fit FTI2", "5"},
        {"RUNFIT4", "1", "'#FTI8'", "FTI4", "FATAL 4294967297 does not fit FTI4", "1"},
        /* 42.625 * 3 = 127.875, rounded half up in the direct code */
        {"RUNFIT5", "3", "'#FTF8 * 3') ROUND_UP(*YES", "FTI1", "FATAL 128 does not fit FTI1", "3"},
        /* 4,294,967,297 / 1,000,000,000 = 4.29..., cut to 4 */
        {"RUNFIT6", "7", "'#FTI8 / 1000000000'", "FTI1", "", "4"},
        {"RUNFIT7", "7", "'-64 * 2'", "FTI1", "", "-128"},
        {"RUNFIT8", "7", "'#FTI8 * 0 + 32767'", "FTI2", "", "32767"},
        /* 42.625 * 2.99 = 127.44875, rounded half up */
        {"RUNFIT9", "7", "'#FTF8 * 2.99') ROUND_UP(*YES", "FTI1", "", "127"},
    };
    dictionary({{"FTI1", 'I', 1, 0, false},
                {"FTI2", 'I', 2, 0, false},
                {"FTI4", 'I', 4, 0, false},
                {"FTI8", 'I', 8, 0, false},
                {"FTF8", 'F', 8, 0, false}});
    for (const Row& row : rows) {
        addFunction("DEMORUN", row.function,
                    {"FUNCTION OPTIONS(*DIRECT)", "CHANGE FIELD(#FTI8) TO(4294967297)",
                     "CHANGE FIELD(#FTF8) TO(42.625)",
                     std::string("CHANGE FIELD(#") + row.target + ") TO(" + row.start + ")",
                     std::string("CHANGE FIELD(#") + row.target + ") TO(" + row.value + ")",
                     "RETURN"});
        const RunResult r = runFunction("DEMORUN", row.function, false, "", GetParam());
        ASSERT_TRUE(r.ran) << row.value << r.output << r.errors;
        const bool fits = *row.fatal == '\0';
        const std::vector<std::string> fatal =
            fits ? std::vector<std::string>()
                 : std::vector<std::string>({row.fatal, "FATAL 100 store", "FATAL ERROR SET"});
        EXPECT_EQ(r.linesStarting({"FATAL"}), fatal) << row.value;
        EXPECT_EQ(r[row.target], row.after) << row.value;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, NullWidthRuns, testing::Values(Target::C, Target::CSharp),
                         [](const testing::TestParamInfo<Target>& info) {
                             return info.param == Target::C ? std::string("C") : std::string("CSharp");
                         });

}  // namespace
}  // namespace runs_test
