// Functions added to process DEMORUN for the test, run under the test run
// time in C and in C#: a GOTO *FIRST that jumps back to the program's first
// label, and INCLUDEs nested three deep whose commands run in the order the
// functions give them, and a function whose command numbers leave some out.
// Each value is worked out by hand from the source.
#include "generator/runs/run_fixture.h"

namespace runs_test {
namespace {

using JumpIncludeRuns = TargetRuns;

/* L1 is the first label, L2 the second: each pass adds 1 to GFN and 11 to
** GFT; GOTO *FIRST goes back to L1 while GFN < 3. Three passes: GFN 3,
** GFT 33. (A jump to L2 would never end; no jump would leave 1 and 11.) */
TEST_P(JumpIncludeRuns, GotoFirstJumpsToTheFirstLabel)
{
    addFunction("DEMORUN", "RUNGOF",
                {"FUNCTION OPTIONS(*DIRECT)", "DEFINE FIELD(#GFN) TYPE(*DEC) LENGTH(5) DECIMALS(0) LABEL('Passes')",
                 "DEFINE FIELD(#GFT) TYPE(*DEC) LENGTH(5) DECIMALS(0) LABEL('Total')", "CHANGE FIELD(#GFN) TO(0)",
                 "CHANGE FIELD(#GFT) TO(0)", "L1: CHANGE FIELD(#GFN) TO('#GFN + 1')",
                 "CHANGE FIELD(#GFT) TO('#GFT + 10')", "L2: CHANGE FIELD(#GFT) TO('#GFT + 1')", "IF COND('#GFN < 3')",
                 "GOTO LABEL(*FIRST)", "ENDIF", "RETURN"});
    const RunResult r = run("DEMORUN", "RUNGOF");
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r["GFN"], "3");
    EXPECT_EQ(r["GFT"], "33");
}

/* RUNINC includes RUNINA, which includes RUNINB, which includes RUNINC3:
** 1, + 10 (A), + 100 (B), + 1000 (C), * 3 (A, after B), * 2 (the main
** function, after A) = ((1111 * 3) * 2) = 6666; RUNINC3 alone sets NID. */
TEST_P(JumpIncludeRuns, NestedIncludesRunInPlace)
{
    addFunction("DEMORUN", "RUNINC",
                {"FUNCTION OPTIONS(*DIRECT)", "DEFINE FIELD(#NIV) TYPE(*DEC) LENGTH(7) DECIMALS(0) LABEL('Value')",
                 "DEFINE FIELD(#NID) TYPE(*DEC) LENGTH(3) DECIMALS(0) LABEL('Depth')", "CHANGE FIELD(#NIV) TO(1)",
                 "CHANGE FIELD(#NID) TO(0)", "INCLUDE PROCESS(*DIRECT) FUNCTION(RUNINA)",
                 "CHANGE FIELD(#NIV) TO('#NIV * 2')", "RETURN"});
    addFunction("DEMORUN", "RUNINA",
                {"CHANGE FIELD(#NIV) TO('#NIV + 10')", "INCLUDE PROCESS(DEMORUN) FUNCTION(RUNINB)",
                 "CHANGE FIELD(#NIV) TO('#NIV * 3')"});
    addFunction("DEMORUN", "RUNINB",
                {"CHANGE FIELD(#NIV) TO('#NIV + 100')", "INCLUDE PROCESS(*DIRECT) FUNCTION(RUNINC3)"});
    addFunction("DEMORUN", "RUNINC3", {"CHANGE FIELD(#NIV) TO('#NIV + 1000')", "CHANGE FIELD(#NID) TO(3)"});
    const RunResult r = run("DEMORUN", "RUNINC");
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r["NIV"], "6666");
    EXPECT_EQ(r["NID"], "3");
}

/* The commands keep the numbers they were stored under, which leave some
** out: 1 to 3, then 24 to 28 and 79. Every command runs, the subroutine
** after the gaps too: (1 + 10) * 100 = 1100. (The program once ended
** after line 3: GPV stayed 1, and the job ended clean.) */
TEST_P(JumpIncludeRuns, CommandsWhoseNumbersLeaveSomeOutAllRun)
{
    addFunction("DEMORUN", "RUNGAP",
                {"FUNCTION OPTIONS(*DIRECT)", "DEFINE FIELD(#GPV) TYPE(*DEC) LENGTH(7) DECIMALS(0) LABEL('Value')",
                 "CHANGE FIELD(#GPV) TO(1)", "CHANGE FIELD(#GPV) TO('#GPV + 10')", "EXECUTE SUBROUTINE(TIMESH)",
                 "RETURN", "SUBROUTINE NAME(TIMESH)", "CHANGE FIELD(#GPV) TO('#GPV * 100')", "ENDROUTINE"});
    exec("UPDATE QV_SRC SET SRCSEQ = SRCSEQ + 20 WHERE SRCFMT = 'RUNGAP' AND SRCSEQ >= 4;"
         "UPDATE QV_SRC SET SRCSEQ = SRCSEQ + 50 WHERE SRCFMT = 'RUNGAP' AND SRCSEQ >= 29;");
    const RunResult r = run("DEMORUN", "RUNGAP");
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    EXPECT_EQ(r["GPV"], "1100");
}

INSTANTIATE_TEST_SUITE_P(Targets, JumpIncludeRuns, testing::Values(Target::C, Target::CSharp), targetName);

}  // namespace
}  // namespace runs_test
