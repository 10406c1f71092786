// CHANGE of field groups and RANGECHECK with the most ranges the keyword
// table allows, run under the test run times in C and in C#. Every value
// below was worked out by hand from the function's source.
#include "generator/runs/run_fixture.h"

namespace runs_test {
namespace {

using GroupRuns = TargetRuns;

// A group takes the value of a CHANGE member by member, as a list of its
// fields would: each member gets the value in its own type and size, and a
// member a value names sees the members before it changed.
TEST_P(GroupRuns, GroupChangeFromLiteralExpressionAndField)
{
    addFunction("DEMORUN", "RUNGRPC",
                {"FUNCTION OPTIONS(*DIRECT)",
                 "DEFINE FIELD(#GLA) TYPE(*CHAR) LENGTH(6)",
                 "DEFINE FIELD(#GLB) TYPE(*CHAR) LENGTH(2)",
                 "DEFINE FIELD(#GQA) TYPE(*CHAR) LENGTH(5)",
                 "DEFINE FIELD(#GQB) TYPE(*CHAR) LENGTH(8)",
                 "DEFINE FIELD(#GSA) TYPE(*CHAR) LENGTH(3)",
                 "DEFINE FIELD(#GSB) TYPE(*CHAR) LENGTH(5)",
                 "DEFINE FIELD(#GEA) TYPE(*DEC) LENGTH(5) DECIMALS(2)",
                 "DEFINE FIELD(#GEB) TYPE(*SIGNED) LENGTH(7) DECIMALS(0)",
                 "DEFINE FIELD(#GTA) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                 "DEFINE FIELD(#GTB) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                 "DEFINE FIELD(#GFA) TYPE(*CHAR) LENGTH(6)",
                 "DEFINE FIELD(#GFB) TYPE(*CHAR) LENGTH(3)",
                 "DEFINE FIELD(#GNA) TYPE(*DEC) LENGTH(5) DECIMALS(2)",
                 "DEFINE FIELD(#GNB) TYPE(*SIGNED) LENGTH(7) DECIMALS(0)",
                 "DEFINE FIELD(#GSRC) TYPE(*CHAR) LENGTH(6)",
                 "DEFINE FIELD(#GX) TYPE(*DEC) LENGTH(5) DECIMALS(2)",
                 "GROUP_BY NAME(XG_LIT) FIELDS(#GLA #GLB)",
                 "GROUP_BY NAME(XG_QUO) FIELDS(#GQA #GQB)",
                 "GROUP_BY NAME(XG_SAM) FIELDS(#GSA #GSB)",
                 "GROUP_BY NAME(XG_EXP) FIELDS(#GEA #GEB)",
                 "GROUP_BY NAME(XG_TRN) FIELDS(#GTA #GTB)",
                 "GROUP_BY NAME(XG_FAL) FIELDS(#GFA #GFB)",
                 "GROUP_BY NAME(XG_FNU) FIELDS(#GNA #GNB)",
                 "CHANGE FIELD(#GSRC) TO('''SOURCE''')",
                 "CHANGE FIELD(#GX) TO(12.5)",
                 "CHANGE FIELD(#GTA) TO(4)",
                 "CHANGE FIELD(XG_LIT) TO(AB)",
                 "CHANGE FIELD(XG_QUO) TO('XY Z')",
                 "CHANGE FIELD(XG_SAM) TO(*ALL'*')",
                 "CHANGE FIELD(XG_EXP) TO('#GX * 2 + 1.75')",
                 "CHANGE FIELD(XG_TRN) TO('#GTA + 1')",
                 "CHANGE FIELD(XG_FAL) TO(#GSRC)",
                 "CHANGE FIELD(XG_FNU) TO(#GX)",
                 "RETURN"});
    const RunResult r = run("DEMORUN", "RUNGRPC");
    ASSERT_TRUE(r.ran) << r.output;
    /* a literal, blank-filled or cut to each member */
    EXPECT_EQ(r["GLA"], text("AB    "));
    EXPECT_EQ(r["GLB"], text("AB"));
    EXPECT_EQ(r["GQA"], text("XY Z "));
    EXPECT_EQ(r["GQB"], text("XY Z    "));
    /* one character over every position of each member */
    EXPECT_EQ(r["GSA"], text("***"));
    EXPECT_EQ(r["GSB"], text("*****"));
    /* 12.50 * 2 + 1.75 = 26.75; the whole member keeps 26 */
    EXPECT_EQ(r["GEA"], "26.75");
    EXPECT_EQ(r["GEB"], "26");
    /* 4 + 1 into the first member; the second sees it: 5 + 1 */
    EXPECT_EQ(r["GTA"], "5");
    EXPECT_EQ(r["GTB"], "6");
    /* a field moved into each member */
    EXPECT_EQ(r["GFA"], text("SOURCE"));
    EXPECT_EQ(r["GFB"], text("SOU"));
    EXPECT_EQ(r["GNA"], "12.50");
    EXPECT_EQ(r["GNB"], "12");
}

// RANGECHECK with the fifty ranges the keyword table allows, (1 5), (11
// 15) ... (491 495): values in the first, the twenty-sixth (251 to 255)
// and the fiftieth range pass; one between two ranges and one above them
// all fail. VALUECHECK with its fifty values, 2, 4 ... 100: the fiftieth
// passes, an odd number fails.
TEST_P(GroupRuns, RangeCheckOfFiftyRangesAndValueCheckOfFiftyValues)
{
    std::string ranges, values;
    for (int i = 0; i < 50; ++i) {
        ranges += (i ? " (" : "(") + std::to_string(10 * i + 1) + " " + std::to_string(10 * i + 5) + ")";
        values += (i ? " " : "") + std::to_string(2 * (i + 1));
    }
    std::vector<std::string> lines = {"FUNCTION OPTIONS(*DIRECT)",
                                      "DEFINE FIELD(#RQ) TYPE(*DEC) LENGTH(5) DECIMALS(0)",
                                      "DEFINE FIELD(#RE1) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                                      "DEFINE FIELD(#RE26) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                                      "DEFINE FIELD(#RE50) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                                      "DEFINE FIELD(#REGAP) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                                      "DEFINE FIELD(#REABV) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                                      "DEFINE FIELD(#VE50) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                                      "DEFINE FIELD(#VEODD) TYPE(*DEC) LENGTH(3) DECIMALS(0)"};
    const auto check = [&](const std::string& value, const std::string& count, const std::string& command) {
        lines.push_back("CHANGE FIELD(#RQ) TO(" + value + ")");
        lines.push_back("BEGINCHECK KEEP_COUNT(#" + count + ")");
        lines.push_back(command);
        lines.push_back("ENDCHECK IF_ERROR(*NEXT)");
    };
    const std::string range = "RANGECHECK FIELD(#RQ) RANGE(" + ranges + ")";
    const std::string list = "VALUECHECK FIELD(#RQ) WITH_LIST(" + values + ")";
    check("3", "RE1", range);
    check("253", "RE26", range);
    check("495", "RE50", range);
    check("7", "REGAP", range);
    check("500", "REABV", range);
    check("100", "VE50", list);
    check("99", "VEODD", list);
    lines.push_back("RETURN");
    addFunction("DEMORUN", "RUNRNGS", lines);
    const RunResult r = run("DEMORUN", "RUNRNGS");
    ASSERT_TRUE(r.ran) << r.output;
    EXPECT_EQ(r["RE1"], "0");
    EXPECT_EQ(r["RE26"], "0");
    EXPECT_EQ(r["RE50"], "0");
    EXPECT_EQ(r["REGAP"], "1");
    EXPECT_EQ(r["REABV"], "1");
    EXPECT_EQ(r["VE50"], "0");
    EXPECT_EQ(r["VEODD"], "1");
    /* the two failed range checks and the failed value check, each with its message */
    EXPECT_EQ(r.linesStarting({"MESSAGE E RQ"}).size(), 3u) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Targets, GroupRuns, testing::Values(Target::C, Target::CSharp), targetName);

}  // namespace
}  // namespace runs_test
