// A component routine left by TRANSFER and a component's working lists:
// the routine ends as an EXIT ends it, the iterators of the FOR loops it
// leaves released, and answers the code of a transfer (C, run under the
// test run time); its C# answers the same code, and the field vector of a
// working list of fields of every kind names each field's component
// subtype, which the run-time interface of samples/runtime/cs declares as
// the C interface numbers it (mcs compiles the set).
#include "generator/runs/run_fixture.h"

#include <regex>

#include "support/scratch.h"

namespace runs_test {
namespace {

using ComponentTransfer = RunFixture;

/* LINES holds three items (FILL, line 4). MOVE (line 9) counts ORDQTY up at
** each item and transfers to DEMOMIN at the second: ORDQTY 2, one iterator
** made and released by the TRANSFER, the routine's code X_SUBR_TRANSFERRED
** (6); the line after the loop (IOCOUNT 9) is not reached. STAY (line 18)
** walks all three items (IOTOTAL 3) and ends normally (0): its iterator is
** released at its ENDFOR, two in all. */
TEST_F(ComponentTransfer, ATransferOutOfAForLoopReleasesItsIteratorAndAnswersItsCode)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMOTRN', 0, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOTRN', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOTRN', 2, 'DEFINE_COM CLASS(#PRIM_ACOL) NAME(#LINES)'),"
         " ('DEM', 'DEMOTRN', 3, 'DEFINE_COM CLASS(#PRIM_ALPH) NAME(#LINE)'),"
         " ('DEM', 'DEMOTRN', 4, 'MTHROUTINE NAME(FILL)'),"
         " ('DEM', 'DEMOTRN', 5, 'INVOKE METHOD(#LINES.Insert) ITEM(#LINE)'),"
         " ('DEM', 'DEMOTRN', 6, 'INVOKE METHOD(#LINES.Insert) ITEM(#LINE)'),"
         " ('DEM', 'DEMOTRN', 7, 'INVOKE METHOD(#LINES.Insert) ITEM(#LINE)'),"
         " ('DEM', 'DEMOTRN', 8, 'ENDROUTINE'),"
         " ('DEM', 'DEMOTRN', 9, 'MTHROUTINE NAME(MOVE)'),"
         " ('DEM', 'DEMOTRN', 10, 'FOR EACH(#ITEM) IN(#LINES)'),"
         " ('DEM', 'DEMOTRN', 11, 'CHANGE FIELD(#ORDQTY) TO(''#ORDQTY + 1'')'),"
         " ('DEM', 'DEMOTRN', 12, 'IF COND(''#ORDQTY *EQ 2'')'),"
         " ('DEM', 'DEMOTRN', 13, 'TRANSFER TOFUNCTION(DEMOPRC/DEMOMIN)'),"
         " ('DEM', 'DEMOTRN', 14, 'ENDIF'),"
         " ('DEM', 'DEMOTRN', 15, 'ENDFOR'),"
         " ('DEM', 'DEMOTRN', 16, 'CHANGE FIELD(#IOCOUNT) TO(9)'),"
         " ('DEM', 'DEMOTRN', 17, 'ENDROUTINE'),"
         " ('DEM', 'DEMOTRN', 18, 'MTHROUTINE NAME(STAY)'),"
         " ('DEM', 'DEMOTRN', 19, 'FOR EACH(#ITEM) IN(#LINES)'),"
         " ('DEM', 'DEMOTRN', 20, 'CHANGE FIELD(#IOTOTAL) TO(''#IOTOTAL + 1'')'),"
         " ('DEM', 'DEMOTRN', 21, 'ENDFOR'),"
         " ('DEM', 'DEMOTRN', 22, 'ENDROUTINE'),"
         " ('DEM', 'DEMOTRN', 23, 'END_COM');");
    const std::vector<std::string> routines = {"Subroutine_XMTH_4", "Subroutine_XMTH_9", "Subroutine_XMTH_18"};
    const RunResult r = runComponentRoutines("DEMOTRN", routines);
    ASSERT_TRUE(r.ran) << r.errors << r.output;
    const std::vector<std::string> called = r.linesStarting({"CALLED "});
    ASSERT_EQ(called.size(), routines.size()) << r.output;
    EXPECT_EQ(called[0].rfind("CALLED 1 0 ", 0), 0u) << called[0];
    EXPECT_EQ(called[1].rfind("CALLED 2 6 ", 0), 0u) << called[1];
    EXPECT_EQ(called[2].rfind("CALLED 3 0 ", 0), 0u) << called[2];
    EXPECT_EQ(r["ORDQTY"], "2");
    EXPECT_EQ(r["IOCOUNT"], "0");
    EXPECT_EQ(r["IOTOTAL"], "3.00");
    EXPECT_EQ(r.at.count("ITERATORS LIVE") ? r.at.at("ITERATORS LIVE") : "<none>", "0") << r.output;
    EXPECT_EQ(r.at.count("ITERATORS MADE") ? r.at.at("ITERATORS MADE") : "<none>", "2") << r.output;
}

/* A component of language level two with a working list of fields of
** every kind the dictionary has (alphanumeric, packed, signed, integer,
** float, date, time, timestamp, Boolean, varying), and a routine that adds
** an entry and transfers: its C# set compiles with mcs against
** samples/runtime/cs, the list's field vector names the component subtype
** of each kind, and the TRANSFER answers X_SUBR_TRANSFERRED. */
TEST_F(ComponentTransfer, ACSharpComponentOfListsAndATransferCompiles)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMOLST', 256, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOLST', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOLST', 2, 'DEF_LIST NAME(#ORDERS) FIELDS(#CUSTNO #CUSTNAM #FSIGNED #FINT2 #FRATE "
         "#FDATE #FTIME #FSTAMP #FACTIVE #FNOTE) TYPE(*WORKING) ENTRYS(10)'),"
         " ('DEM', 'DEMOLST', 3, 'MTHROUTINE NAME(SEND)'),"
         " ('DEM', 'DEMOLST', 4, 'ADD_ENTRY TO_LIST(#ORDERS)'),"
         " ('DEM', 'DEMOLST', 5, 'TRANSFER TOFUNCTION(DEMOPRC/DEMOMIN)'),"
         " ('DEM', 'DEMOLST', 6, 'ENDROUTINE'),"
         " ('DEM', 'DEMOLST', 7, 'END_COM');");
    int32_t result = -9;
    errors = warnings = 0;
    const std::string out = RunToolsJob(sys, "DEMOLST", "*COMP", 'G', errors, warnings, result, true);
    ASSERT_EQ(result, 0) << out;
    ASSERT_EQ(errors, 0) << out;
    const std::filesystem::path project = sourceDir() / "C#" / "DEMOLST";
    const std::string cs = testsupport::readFile(project / "DEMOLST.cs");
    for (const char* subtype : {"X_DEFS.X_SUBTYPE_COMPONENT_ALPHA", "X_DEFS.X_SUBTYPE_COMPONENT_PACKED"})
        EXPECT_NE(cs.find(subtype), std::string::npos) << subtype;
    EXPECT_NE(cs.find("return X_GloDef.X_SUBR_TRANSFERRED;"), std::string::npos);
    EXPECT_EQ(cs.find("X_COMR_TRANSFER"), std::string::npos) << "a C statement macro in the C#";
    const std::string log = (dir_ / "DEMOLST.mcs").string();
    const std::string mcs = "mcs -target:library -nologo -out:" + shellQuote((dir_ / "DEMOLST.dll").string()) + " " +
                            shellQuote(std::string(DQOV_SOURCE_DIR) + "/samples/runtime/cs") + "/*.cs " +
                            shellQuote(project.string()) + "/*.cs " +
                            shellQuote((project / "Properties" / "AssemblyInfo.cs").string()) + " > " +
                            shellQuote(log) + " 2>&1";
    EXPECT_EQ(runCommand(mcs), 0) << testsupport::readFile(log);
}

/* Every field subtype of the C interface (samples/runtime/c/x_fldstd.h,
** the enum X_FIELD_SUBTYPE) is a constant of X_DEFS in the C# interface
** (samples/runtime/cs) of the same value: the generator names them alike
** in both languages. */
TEST(FieldSubtypes, TheCSharpInterfaceDeclaresEveryCSubtypeAlike)
{
    const std::string root(DQOV_SOURCE_DIR);
    const std::string header = testsupport::readFile(root + "/samples/runtime/c/x_fldstd.h");
    const size_t from = header.find("enum X_FIELD_SUBTYPE {");
    ASSERT_NE(from, std::string::npos);
    const std::string body = header.substr(from, header.find('}', from) - from);
    std::vector<std::string> names;
    const std::regex name(R"(X_SUBTYPE_[A-Z_]+)");
    for (std::sregex_iterator it(body.begin(), body.end(), name), end; it != end; ++it)
        names.push_back(it->str());
    ASSERT_GT(names.size(), 20u);
    std::string cs;
    for (const auto& file : std::filesystem::directory_iterator(root + "/samples/runtime/cs"))
        if (file.path().extension() == ".cs")
            cs += testsupport::readFile(file.path());
    for (size_t i = 0; i < names.size(); ++i) {
        std::smatch m;
        EXPECT_TRUE(std::regex_search(cs, m, std::regex("\\b" + names[i] + R"( = (\d+)\b)")) &&
                    m[1] == std::to_string(i))
            << names[i] << " is " << i << " in C";
    }
}

}  // namespace
}  // namespace runs_test
