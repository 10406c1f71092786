// Named conditions, a numeric CASE, an array element's default, IF_NULL of
// the extended kinds and ABORT, run under the test run times (in C and in
// C#): the sample function RUNSWCH of process DEMORUN
// (samples/sources/DEM/DEMORUN/RUNSWCH.zoph); and value lists holding
// special values (RUNSPV). Every value below was worked out by hand from
// the function's source.
#include "generator/runs/run_fixture.h"

namespace runs_test {
namespace {

using CheckRuns = TargetRuns;

TEST_P(CheckRuns, NamedConditionsCaseArrayDefaultNullTestsAndAbort)
{
    const RunResult r = run("DEMORUN", "RUNSWCH");
    ASSERT_TRUE(r.ran);
    /* code blank (+1) and quantity zero (+10) at first; then code ABC is
       no longer blank, 7 * 2 = 14 > 10 + 1 (+1000) but not > 13 + 1 */
    EXPECT_EQ(r["SWHIT"], "1011");
    /* 12.50 is not below 4, but equals 12.5: the second WHEN */
    EXPECT_EQ(r["SWCAS"], "2");
    /* slot 2 emptied through the array, slot 3 set and read through it */
    EXPECT_EQ(r["SWA1"], text("        "));
    EXPECT_EQ(r["SWA2"], text("        "));
    EXPECT_EQ(r["SWA3"], text("three   "));
    EXPECT_EQ(r["SWOUT"], text("three   "));
    EXPECT_EQ(r["SWX"], "3");
    /* all four empty at first (1); the note set is not empty (+10 not
       taken); the note and the date set to their null values (+100) */
    EXPECT_EQ(r["SWNUL"], "101");
    EXPECT_EQ(r["FDATE"], "0001-01-01");
    EXPECT_EQ(r["FNOTE"], text(""));
    /* the ABORT's message, then the end code of an abort */
    EXPECT_EQ(r.output.compare(0, 23, "ABORT I - Order checked"), 0) << r.output;
    EXPECT_EQ(r.ended, "3");
}

/* RUNSPV: lists of fifty entries with special values anywhere in them
** (samples/sources/DEM/DEMORUN/RUNSPV.zoph), in one validation block. A
** check that fails issues its message, whose id names the scenario. */
TEST_P(CheckRuns, FiftyEntryListsWithSpecialValues)
{
    const RunResult r = run("DEMORUN", "RUNSPV");
    ASSERT_TRUE(r.ran);
    /* code: blanks, V47 and the highest value are in the list, V48 is not;
       quantity: -250 is at most -100, -50 is in no range, zero is in 0 to
       0.25, 0.5 in none, 47.5 in 47 to 47.5, 47.75 in none, 99999.99 (its
       highest value) from 1000 on, 500 in none; adjustment: 0, 999 (its
       highest), -999 (its lowest) and 47 are in the list, 48 is not; the
       whole number: 0 (*ZEROS) and 98 are in the list, 51 is not */
    const std::vector<std::string> expected = {
        "MESSAGE E SPCODE:SPC0003", "MESSAGE E SPQTY:SPQ0002", "MESSAGE E SPQTY:SPQ0004", "MESSAGE E SPQTY:SPQ0006",
        "MESSAGE E SPQTY:SPQ0008",  "MESSAGE E SPADJ:SPA0004", "MESSAGE E FINT2:SPI0003"};
    std::vector<std::string> failed;
    for (const std::string& line : r.linesStarting({"MESSAGE E SP", "MESSAGE E FINT2"}))
        failed.push_back(line.substr(0, line.find(' ', 10)));
    EXPECT_EQ(failed, expected) << r.output;
    EXPECT_EQ(r["SPERRS"], "7");
}

INSTANTIATE_TEST_SUITE_P(Targets, CheckRuns, testing::Values(Target::C, Target::CSharp), targetName);

}  // namespace
}  // namespace runs_test
