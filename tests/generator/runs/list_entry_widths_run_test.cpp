// A working list whose entry holds fields at the edges of their storage: a
// decimal of 31 digits (kept in the extended form, 27 bytes), one of 7
// digits (4 bytes), a character of 1 and one of 256. Two entries are added
// with other values each, then read back by number: every field of each
// entry comes back whole, in the C run, in the ZOPH2 layout's and in the C#
// run.
#include "generator/runs/run_fixture.h"

namespace runs_test {
namespace {

using ListEntryWidths = RunFixture;

TEST_F(ListEntryWidths, EveryFieldOfEachEntryComesBackWhole)
{
    addFunction("DEMORUN", "RUNLWID",
                {"FUNCTION OPTIONS(*DIRECT)",
                 "DEFINE FIELD(#LWP31) TYPE(*DEC) LENGTH(31) DECIMALS(2)",
                 "DEFINE FIELD(#LWP7) TYPE(*DEC) LENGTH(7) DECIMALS(0)",
                 "DEFINE FIELD(#LWA1) TYPE(*CHAR) LENGTH(1)",
                 "DEFINE FIELD(#LWA256) TYPE(*CHAR) LENGTH(256)",
                 "DEFINE FIELD(#LWN) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                 "DEF_LIST NAME(#LW@$) FIELDS(#LWP31 #LWP7 #LWA1 #LWA256) ENTRYS(9999)",
                 "CHANGE FIELD(#LWP31) TO(-12345678901234567890123456789.01)",
                 "CHANGE FIELD(#LWP7) TO(-9999999)",
                 "CHANGE FIELD(#LWA1) TO('''Z''')",
                 "CHANGE FIELD(#LWA256) TO('''first''')",
                 "ADD_ENTRY TO_LIST(#LW@$)",
                 "CHANGE FIELD(#LWP31) TO(99999999999999999999999999999.99)",
                 "CHANGE FIELD(#LWP7) TO(7)",
                 "CHANGE FIELD(#LWA1) TO('''Y''')",
                 "CHANGE FIELD(#LWA256) TO('''second''')",
                 "ADD_ENTRY TO_LIST(#LW@$)",
                 "CHANGE FIELD(#LWN) TO(1)",
                 "GET_ENTRY NUMBER(#LWN) FROM_LIST(#LW@$)",
                 "RETURN"});
    const struct {
        const char* name;
        bool zoph2;
        Target target;
    } runs[] = {{"C", false, Target::C}, {"C, ZOPH2", true, Target::C}, {"C#", false, Target::CSharp}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const RunResult r = runFunction("DEMORUN", "RUNLWID", run.zoph2, "", run.target);
        ASSERT_TRUE(r.ran) << r.output << r.errors;
        EXPECT_EQ(r["LWP31"], "-12345678901234567890123456789.01");
        EXPECT_EQ(r["LWP7"], "-9999999");
        EXPECT_EQ(r["LWA1"], text("Z"));
        EXPECT_EQ(r["LWA256"], text("first" + std::string(251, ' ')));
    }
}

}  // namespace
}  // namespace runs_test
