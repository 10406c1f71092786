// Entry numbers and substring positions in fields, past what the program's
// work variable holds (16 bits without the second language level): the run
// finds no entry and refuses the substring, as it does for the number
// itself, in C and in C#; their low bits would name entry 1 and position 2.
// Every value below was worked out by hand from the function's source.
#include "generator/runs/run_fixture.h"

namespace runs_test {
namespace {

using HeldNumberRuns = TargetRuns;

/* A working list of two entries (7, 8). GET_ENTRY by the number in #XNUM:
** 32,767 (the most the variable holds), 32,768 and 65,537 (one and two
** past it, 65,537 being entry 1 in 16 bits) find nothing ("NR"); 2 finds
** the second entry. Then SUBSTRING from position 2 of #XLONG, and from
** 65,538 (position 2 in 16 bits), which the run refuses: the program stops
** there and #XSHORT keeps the first part. */
TEST_P(HeldNumberRuns, EntryNumbersAndPositionsPastTheVariableFindNothing)
{
    addFunction("DEMORUN", "RUNHELD",
                {"FUNCTION OPTIONS(*DIRECT)",
                 "DEFINE FIELD(#XLONG) TYPE(*CHAR) LENGTH(256)",
                 "DEFINE FIELD(#XSHORT) TYPE(*CHAR) LENGTH(10)",
                 "DEFINE FIELD(#XNUM) TYPE(*DEC) LENGTH(7) DECIMALS(0)",
                 "DEFINE FIELD(#XCNT) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                 "DEFINE FIELD(#XST1) TYPE(*CHAR) LENGTH(2)",
                 "DEFINE FIELD(#XST2) TYPE(*CHAR) LENGTH(2)",
                 "DEFINE FIELD(#XST3) TYPE(*CHAR) LENGTH(2)",
                 "DEFINE FIELD(#XST4) TYPE(*CHAR) LENGTH(2)",
                 "DEF_LIST NAME(#XWL) FIELDS(#XCNT) TYPE(*WORKING) ENTRYS(10)",
                 "CHANGE FIELD(#XCNT) TO(7)",
                 "ADD_ENTRY TO_LIST(#XWL)",
                 "CHANGE FIELD(#XCNT) TO(8)",
                 "ADD_ENTRY TO_LIST(#XWL)",
                 "CHANGE FIELD(#XCNT) TO(0)",
                 "CHANGE FIELD(#XNUM) TO(32767)",
                 "GET_ENTRY NUMBER(#XNUM) FROM_LIST(#XWL) RET_STATUS(#XST1)",
                 "CHANGE FIELD(#XNUM) TO(32768)",
                 "GET_ENTRY NUMBER(#XNUM) FROM_LIST(#XWL) RET_STATUS(#XST2)",
                 "CHANGE FIELD(#XNUM) TO(65537)",
                 "GET_ENTRY NUMBER(#XNUM) FROM_LIST(#XWL) RET_STATUS(#XST3)",
                 "CHANGE FIELD(#XNUM) TO(2)",
                 "GET_ENTRY NUMBER(#XNUM) FROM_LIST(#XWL) RET_STATUS(#XST4)",
                 "CHANGE FIELD(#XLONG) TO('ABCDEFGHIJ')",
                 "SUBSTRING FIELD(#XLONG #XNUM 5) INTO_FIELD(#XSHORT 1 5)",
                 "CHANGE FIELD(#XNUM) TO(65538)",
                 "SUBSTRING FIELD(#XLONG #XNUM 5) INTO_FIELD(#XSHORT 6 5)",
                 "RETURN"});
    const RunResult r = run("DEMORUN", "RUNHELD");
    EXPECT_EQ(r["XST1"], text("NR"));
    EXPECT_EQ(r["XST2"], text("NR"));
    EXPECT_EQ(r["XST3"], text("NR")) << "entry 65,537 taken as entry 1";
    EXPECT_EQ(r["XST4"], text("OK"));
    EXPECT_EQ(r["XCNT"], "8");
    /* from position 2 for 5; the second move refused, not from position 2 */
    EXPECT_EQ(r["XSHORT"], text("BCDEF     ")) << r.output;
    EXPECT_NE(r.ended, "1") << "the run went past the refused substring\n" << r.output;
}

INSTANTIATE_TEST_SUITE_P(Targets, HeldNumberRuns, testing::Values(Target::C, Target::CSharp), targetName);

}  // namespace
}  // namespace runs_test
