// Routines of a generated component run under the test run time: a method
// that returns early ends as one that reaches its ENDROUTINE does, through
// its end-of-routine step, so that its caller's routine is the active one
// again, also for the method the caller calls next.
#include "generator/runs/run_fixture.h"

namespace runs_test {
namespace {

using ComponentRoutineRuns = RunFixture;

/* EARLY sets CREDIT to 1 and, CREDIT being above 0, returns before it
** sets 2; LATER sets ORDQTY to 7. Each ends with the code of a normal end
** (0), and after each the caller's routine is active. The routines are
** named by the lines of their MTHROUTINE commands (2 and 9). */
TEST_F(ComponentRoutineRuns, AMethodThatReturnsEarlyEndsThroughItsEndStep)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMORET', 0, '');"
         "INSERT INTO QV_OCS VALUES ('DEM', 'DEMORET', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMORET', 2, 'MTHROUTINE NAME(EARLY)'),"
         " ('DEM', 'DEMORET', 3, 'CHANGE FIELD(#CREDIT) TO(1)'),"
         " ('DEM', 'DEMORET', 4, 'IF COND(''#CREDIT > 0'')'),"
         " ('DEM', 'DEMORET', 5, 'RETURN'),"
         " ('DEM', 'DEMORET', 6, 'ENDIF'),"
         " ('DEM', 'DEMORET', 7, 'CHANGE FIELD(#CREDIT) TO(2)'),"
         " ('DEM', 'DEMORET', 8, 'ENDROUTINE'),"
         " ('DEM', 'DEMORET', 9, 'MTHROUTINE NAME(LATER)'),"
         " ('DEM', 'DEMORET', 10, 'CHANGE FIELD(#ORDQTY) TO(7)'),"
         " ('DEM', 'DEMORET', 11, 'ENDROUTINE'),"
         " ('DEM', 'DEMORET', 12, 'END_COM');");
    const RunResult r = runComponentRoutines("DEMORET", {"Subroutine_XMTH_2", "Subroutine_XMTH_9"});
    ASSERT_TRUE(r.ran) << r.errors << r.output;
    EXPECT_EQ(r.linesStarting({"CALLED "}), (std::vector<std::string>{"CALLED 1 0 CALLER", "CALLED 2 0 CALLER"}))
        << r.output;
    EXPECT_EQ(r["CREDIT"], "1.00");
    EXPECT_EQ(r["ORDQTY"], "7");
    const std::string module = testsupport::readFile(sourceDir() / "DEMORET.C");
    EXPECT_NE(module.find("lReturnCode = X_COMP_RETURN_OK; \r\n      X_TERMINATE_COMPONENT_ROUTINE"), std::string::npos)
        << "the RETURN ends the routine through its end step";
}

/* The state word of the module's function definition record, as the run
** time reads it: a component whose kind word carries 1 in its second byte
** runs at language level two, and its module says so with the level-two
** state (1); the state of a component of level one lacks it. Both hold the
** sizing state (16) and the ZOPHX state (4): their commands are the object
** layer's. */
TEST_F(ComponentRoutineRuns, TheModuleStatesItsLanguageLevel)
{
    for (const auto& [kind, state] : {std::pair<const char*, const char*>{"0", "20"}, {"256", "21"}}) {
        exec(std::string("DELETE FROM QV_OCS WHERE XCSCMP = 'DEMOLVL';"
                         "DELETE FROM QV_OCD WHERE XCDCMP = 'DEMOLVL';"
                         "INSERT INTO QV_OCD VALUES ('DEM', 'DEMOLVL', ") +
             kind +
             ", '');"
             "INSERT INTO QV_OCS VALUES ('DEM', 'DEMOLVL', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
             " ('DEM', 'DEMOLVL', 2, 'MTHROUTINE NAME(SETQTY)'),"
             " ('DEM', 'DEMOLVL', 3, 'CHANGE FIELD(#ORDQTY) TO(3)'),"
             " ('DEM', 'DEMOLVL', 4, 'ENDROUTINE'),"
             " ('DEM', 'DEMOLVL', 5, 'END_COM');");
        const RunResult r = runComponentRoutines("DEMOLVL", {"Subroutine_XMTH_2"});
        ASSERT_TRUE(r.ran) << "kind " << kind << ": " << r.errors << r.output;
        EXPECT_EQ(r["ORDQTY"], "3") << "kind " << kind << ": " << r.output;
        EXPECT_EQ(r.at.count("FUNCTION STATE") ? r.at.at("FUNCTION STATE") : "<none>", state)
            << "kind " << kind << ": " << r.output;
    }
}

/* A FOR loop's iterator lives from the loop's first step to its ENDFOR, and
** a RETURN out of loops releases the iterator of each loop it leaves,
** innermost first. The collection LINES holds three items (FILL inserts
** them). FIND (line 9), called five times, steps twice and returns inside
** its loop: ORDQTY counts 2 a call, 10 in all. NEST (line 19), called three
** times, returns from within a DOWHILE within an IF within two loops at the
** fifth inner step (the outer loop's second item): CREDIT is 5, and each
** call made three iterators (one outer, two inner), two of them alive at the
** RETURN. QUIT (line 32), called twice, leaves its loop at the first step
** (IOCOUNT 2); ALL (line 38) runs its loop to the end (IOTOTAL 3). So 5 + 9 +
** 2 + 1 = 17 iterators were made, at most two alive at once, and none is
** alive at the end. */
TEST_F(ComponentRoutineRuns, AReturnOutOfForLoopsReleasesTheirIterators)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMOFOR', 0, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOFOR', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOFOR', 2, 'DEFINE_COM CLASS(#PRIM_ACOL) NAME(#LINES)'),"
         " ('DEM', 'DEMOFOR', 3, 'DEFINE_COM CLASS(#PRIM_ALPH) NAME(#LINE)'),"
         " ('DEM', 'DEMOFOR', 4, 'MTHROUTINE NAME(FILL)'),"
         " ('DEM', 'DEMOFOR', 5, 'INVOKE METHOD(#LINES.Insert) ITEM(#LINE)'),"
         " ('DEM', 'DEMOFOR', 6, 'INVOKE METHOD(#LINES.Insert) ITEM(#LINE)'),"
         " ('DEM', 'DEMOFOR', 7, 'INVOKE METHOD(#LINES.Insert) ITEM(#LINE)'),"
         " ('DEM', 'DEMOFOR', 8, 'ENDROUTINE'),"
         " ('DEM', 'DEMOFOR', 9, 'MTHROUTINE NAME(FIND)'),"
         " ('DEM', 'DEMOFOR', 10, 'CHANGE FIELD(#CREDIT) TO(0)'),"
         " ('DEM', 'DEMOFOR', 11, 'FOR EACH(#ITEM) IN(#LINES)'),"
         " ('DEM', 'DEMOFOR', 12, 'CHANGE FIELD(#CREDIT) TO(''#CREDIT + 1'')'),"
         " ('DEM', 'DEMOFOR', 13, 'CHANGE FIELD(#ORDQTY) TO(''#ORDQTY + 1'')'),"
         " ('DEM', 'DEMOFOR', 14, 'IF COND(''#CREDIT *EQ 2'')'),"
         " ('DEM', 'DEMOFOR', 15, 'RETURN'),"
         " ('DEM', 'DEMOFOR', 16, 'ENDIF'),"
         " ('DEM', 'DEMOFOR', 17, 'ENDFOR'),"
         " ('DEM', 'DEMOFOR', 18, 'ENDROUTINE'),"
         " ('DEM', 'DEMOFOR', 19, 'MTHROUTINE NAME(NEST)'),"
         " ('DEM', 'DEMOFOR', 20, 'CHANGE FIELD(#CREDIT) TO(0)'),"
         " ('DEM', 'DEMOFOR', 21, 'FOR EACH(#OUTER) IN(#LINES)'),"
         " ('DEM', 'DEMOFOR', 22, 'FOR EACH(#INNER) IN(#LINES)'),"
         " ('DEM', 'DEMOFOR', 23, 'CHANGE FIELD(#CREDIT) TO(''#CREDIT + 1'')'),"
         " ('DEM', 'DEMOFOR', 24, 'IF COND(''#CREDIT *EQ 5'')'),"
         " ('DEM', 'DEMOFOR', 25, 'DOWHILE COND(''#CREDIT *GT 0'')'),"
         " ('DEM', 'DEMOFOR', 26, 'RETURN'),"
         " ('DEM', 'DEMOFOR', 27, 'ENDWHILE'),"
         " ('DEM', 'DEMOFOR', 28, 'ENDIF'),"
         " ('DEM', 'DEMOFOR', 29, 'ENDFOR'),"
         " ('DEM', 'DEMOFOR', 30, 'ENDFOR'),"
         " ('DEM', 'DEMOFOR', 31, 'ENDROUTINE'),"
         " ('DEM', 'DEMOFOR', 32, 'MTHROUTINE NAME(QUIT)'),"
         " ('DEM', 'DEMOFOR', 33, 'FOR EACH(#ITEM) IN(#LINES)'),"
         " ('DEM', 'DEMOFOR', 34, 'CHANGE FIELD(#IOCOUNT) TO(''#IOCOUNT + 1'')'),"
         " ('DEM', 'DEMOFOR', 35, 'LEAVE'),"
         " ('DEM', 'DEMOFOR', 36, 'ENDFOR'),"
         " ('DEM', 'DEMOFOR', 37, 'ENDROUTINE'),"
         " ('DEM', 'DEMOFOR', 38, 'MTHROUTINE NAME(ALL)'),"
         " ('DEM', 'DEMOFOR', 39, 'FOR EACH(#ITEM) IN(#LINES)'),"
         " ('DEM', 'DEMOFOR', 40, 'CHANGE FIELD(#IOTOTAL) TO(''#IOTOTAL + 1'')'),"
         " ('DEM', 'DEMOFOR', 41, 'ENDFOR'),"
         " ('DEM', 'DEMOFOR', 42, 'ENDROUTINE'),"
         " ('DEM', 'DEMOFOR', 43, 'END_COM');");
    std::vector<std::string> routines = {"Subroutine_XMTH_4"};
    for (int i = 0; i < 5; ++i)
        routines.push_back("Subroutine_XMTH_9");
    for (int i = 0; i < 3; ++i)
        routines.push_back("Subroutine_XMTH_19");
    routines.insert(routines.end(), {"Subroutine_XMTH_32", "Subroutine_XMTH_32", "Subroutine_XMTH_38"});
    const RunResult r = runComponentRoutines("DEMOFOR", routines);
    ASSERT_TRUE(r.ran) << r.errors << r.output;
    EXPECT_EQ(r.linesStarting({"CALLED "}).size(), routines.size()) << r.output;
    for (const std::string& line : r.linesStarting({"CALLED "}))
        EXPECT_NE(line.find(" 0 CALLER"), std::string::npos) << line;
    EXPECT_EQ(r["ORDQTY"], "10");
    EXPECT_EQ(r["CREDIT"], "5.00");
    EXPECT_EQ(r["IOCOUNT"], "2");
    EXPECT_EQ(r["IOTOTAL"], "3.00");
    EXPECT_EQ(r.at.count("ITERATORS LIVE") ? r.at.at("ITERATORS LIVE") : "<none>", "0") << r.output;
    EXPECT_EQ(r.at.count("ITERATORS MADE") ? r.at.at("ITERATORS MADE") : "<none>", "17") << r.output;
    EXPECT_EQ(r.at.count("ITERATORS MOST") ? r.at.at("ITERATORS MOST") : "<none>", "2") << r.output;
}

}  // namespace
}  // namespace runs_test
