// Routines of a generated component run under the test run time: a method
// that returns early ends as one that reaches its ENDROUTINE does, through
// its end-of-routine step, so that its caller's routine is the active one
// again, also for the method the caller calls next; a routine ends where a
// subroutine it executes ends abnormally or a fatal error ends it, in C and
// in C#.
#include "generator/runs/run_fixture.h"

#include <cctype>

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
        EXPECT_EQ(r.told("FUNCTION STATE"), state) << "kind " << kind << ": " << r.output;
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
    EXPECT_EQ(r.told("ITERATORS LIVE"), "0") << r.output;
    EXPECT_EQ(r.told("ITERATORS MADE"), "17") << r.output;
    EXPECT_EQ(r.told("ITERATORS MOST"), "2") << r.output;
}

/* A GOTO out of FOR loops releases the iterator of each loop it leaves,
** as a RETURN does: a GOTO to a label after the loops, a GOTO back to a
** label in the outer loop (the inner loop only), a GOTO back to the label
** of the FOR itself (the loop starts again with a new iterator); a GOTO to a
** label inside the same loop releases nothing. LINES holds three items
** (FILL, line 4). OUT (line 9), called twice, jumps to L1 past both loops
** once ORDQTY is 2 or more: ORDQTY 1, 2 (jump), then 3 (jump); IOCOUNT 2;
** two iterators a call. BACK (line 20) jumps back to L2 in the outer loop
** while CREDIT is below 3: CREDIT 1, 2 (two jumps, each leaving an inner
** iterator), then 3 with a whole inner loop (IOTOTAL 3), and the outer
** loop's second and third items (CREDIT 4 and 5, IOTOTAL 6 and 9): one
** outer and five inner iterators. AGAIN (line 32) jumps back to its FOR's
** label at the first item (CUSTNO 1), then walks the three items (CUSTNO 2,
** 3, 4): two iterators. SKIP (line 40) jumps over a CHANGE inside its loop
** at each of the three items (CUSTNO 34, IOCOUNT stays 2, one iterator). So
** 4 + 6 + 2 + 1 = 13 iterators were made, at most two alive at once, none
** alive at the end. */
TEST_F(ComponentRoutineRuns, EveryWayOutOfForLoopsReleasesTheirIterators)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMOGTO', 0, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOGTO', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOGTO', 2, 'DEFINE_COM CLASS(#PRIM_ACOL) NAME(#LINES)'),"
         " ('DEM', 'DEMOGTO', 3, 'DEFINE_COM CLASS(#PRIM_ALPH) NAME(#LINE)'),"
         " ('DEM', 'DEMOGTO', 4, 'MTHROUTINE NAME(FILL)'),"
         " ('DEM', 'DEMOGTO', 5, 'INVOKE METHOD(#LINES.Insert) ITEM(#LINE)'),"
         " ('DEM', 'DEMOGTO', 6, 'INVOKE METHOD(#LINES.Insert) ITEM(#LINE)'),"
         " ('DEM', 'DEMOGTO', 7, 'INVOKE METHOD(#LINES.Insert) ITEM(#LINE)'),"
         " ('DEM', 'DEMOGTO', 8, 'ENDROUTINE'),"
         " ('DEM', 'DEMOGTO', 9, 'MTHROUTINE NAME(OUT)'),"
         " ('DEM', 'DEMOGTO', 10, 'FOR EACH(#OUTER) IN(#LINES)'),"
         " ('DEM', 'DEMOGTO', 11, 'FOR EACH(#INNER) IN(#LINES)'),"
         " ('DEM', 'DEMOGTO', 12, 'CHANGE FIELD(#ORDQTY) TO(''#ORDQTY + 1'')'),"
         " ('DEM', 'DEMOGTO', 13, 'IF COND(''#ORDQTY *GE 2'')'),"
         " ('DEM', 'DEMOGTO', 14, 'GOTO LABEL(L1)'),"
         " ('DEM', 'DEMOGTO', 15, 'ENDIF'),"
         " ('DEM', 'DEMOGTO', 16, 'ENDFOR'),"
         " ('DEM', 'DEMOGTO', 17, 'ENDFOR'),"
         " ('DEM', 'DEMOGTO', 18, 'L1: CHANGE FIELD(#IOCOUNT) TO(''#IOCOUNT + 1'')'),"
         " ('DEM', 'DEMOGTO', 19, 'ENDROUTINE'),"
         " ('DEM', 'DEMOGTO', 20, 'MTHROUTINE NAME(BACK)'),"
         " ('DEM', 'DEMOGTO', 21, 'CHANGE FIELD(#CREDIT) TO(0)'),"
         " ('DEM', 'DEMOGTO', 22, 'FOR EACH(#OUTER) IN(#LINES)'),"
         " ('DEM', 'DEMOGTO', 23, 'L2: CHANGE FIELD(#CREDIT) TO(''#CREDIT + 1'')'),"
         " ('DEM', 'DEMOGTO', 24, 'FOR EACH(#INNER) IN(#LINES)'),"
         " ('DEM', 'DEMOGTO', 25, 'IF COND(''#CREDIT *LT 3'')'),"
         " ('DEM', 'DEMOGTO', 26, 'GOTO LABEL(L2)'),"
         " ('DEM', 'DEMOGTO', 27, 'ENDIF'),"
         " ('DEM', 'DEMOGTO', 28, 'CHANGE FIELD(#IOTOTAL) TO(''#IOTOTAL + 1'')'),"
         " ('DEM', 'DEMOGTO', 29, 'ENDFOR'),"
         " ('DEM', 'DEMOGTO', 30, 'ENDFOR'),"
         " ('DEM', 'DEMOGTO', 31, 'ENDROUTINE'),"
         " ('DEM', 'DEMOGTO', 32, 'MTHROUTINE NAME(AGAIN)'),"
         " ('DEM', 'DEMOGTO', 33, 'L4: FOR EACH(#ITEM) IN(#LINES)'),"
         " ('DEM', 'DEMOGTO', 34, 'CHANGE FIELD(#CUSTNO) TO(''#CUSTNO + 1'')'),"
         " ('DEM', 'DEMOGTO', 35, 'IF COND(''#CUSTNO *LT 2'')'),"
         " ('DEM', 'DEMOGTO', 36, 'GOTO LABEL(L4)'),"
         " ('DEM', 'DEMOGTO', 37, 'ENDIF'),"
         " ('DEM', 'DEMOGTO', 38, 'ENDFOR'),"
         " ('DEM', 'DEMOGTO', 39, 'ENDROUTINE'),"
         " ('DEM', 'DEMOGTO', 40, 'MTHROUTINE NAME(SKIP)'),"
         " ('DEM', 'DEMOGTO', 41, 'FOR EACH(#ITEM) IN(#LINES)'),"
         " ('DEM', 'DEMOGTO', 42, 'GOTO LABEL(L3)'),"
         " ('DEM', 'DEMOGTO', 43, 'CHANGE FIELD(#IOCOUNT) TO(99)'),"
         " ('DEM', 'DEMOGTO', 44, 'L3: CHANGE FIELD(#CUSTNO) TO(''#CUSTNO + 10'')'),"
         " ('DEM', 'DEMOGTO', 45, 'ENDFOR'),"
         " ('DEM', 'DEMOGTO', 46, 'ENDROUTINE'),"
         " ('DEM', 'DEMOGTO', 47, 'END_COM');");
    const std::vector<std::string> routines = {"Subroutine_XMTH_4",  "Subroutine_XMTH_9",  "Subroutine_XMTH_9",
                                               "Subroutine_XMTH_20", "Subroutine_XMTH_32", "Subroutine_XMTH_40"};
    const RunResult r = runComponentRoutines("DEMOGTO", routines);
    ASSERT_TRUE(r.ran) << r.errors << r.output;
    EXPECT_EQ(r.linesStarting({"CALLED "}).size(), routines.size()) << r.output;
    EXPECT_EQ(r["ORDQTY"], "3");
    EXPECT_EQ(r["IOCOUNT"], "2");
    EXPECT_EQ(r["CREDIT"], "5.00");
    EXPECT_EQ(r["IOTOTAL"], "9.00");
    EXPECT_EQ(r["CUSTNO"], "34");
    EXPECT_EQ(r.told("ITERATORS LIVE"), "0") << r.output;
    EXPECT_EQ(r.told("ITERATORS MADE"), "13") << r.output;
    EXPECT_EQ(r.told("ITERATORS MOST"), "2") << r.output;
}

/* A field of a record or document of the component's description, written
** "#RECORD.FIELD", is the component's field of that name in every command
** that takes an operand: CHANGE's value, the conditions of IF and DOWHILE,
** an expression, and the values and targets of the dispatched commands
** (ASSIGN, SET, INVOKE), which the object layer resolves the same way.
** DEMORFLD has the description of DEMOXUC (records AccountData and
** ContactData of the documents Account and Contact). RECS sets CREDIT to
** 12: ORDQTY takes AccountData.CREDIT (12), the IF (12 > 10) counts IOCOUNT
** to 1, the DOWHILE counts CUSTNO up while ContactData.CUSTNO < 3 (3), and
** IOTOTAL is AccountData.CREDIT * 2 (24.00). DISPATCH is generated and
** compiled with the module; the test run time gives the method Round no
** meaning, so it is not called. */
TEST_F(ComponentRoutineRuns, ARecordFieldIsTheComponentsFieldInEveryCommand)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMORFLD', 256, '');"
         "INSERT INTO QV_OBN SELECT XBNP_I, 'DEMORFLD', XBNNID, XBNPAR, XBNLST, XBNSEQ, XBNKND FROM QV_OBN"
         " WHERE XBNCMP = 'DEMOXUC' AND XBNKND < 2000;"
         "INSERT INTO QV_OBW SELECT XBWP_I, 'DEMORFLD', XBWNID, XBWWRD, XBWTYP, XBWNUM, XBWTXT FROM QV_OBW"
         " WHERE XBWCMP = 'DEMOXUC' AND XBWNID IN (SELECT XBNNID FROM QV_OBN WHERE XBNCMP = 'DEMORFLD');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMORFLD', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMORFLD', 2, 'DEFINE_COM CLASS(#PRIM_NMBR) NAME(#NUM)'),"
         " ('DEM', 'DEMORFLD', 3, 'MTHROUTINE NAME(RECS)'),"
         " ('DEM', 'DEMORFLD', 4, 'CHANGE FIELD(#CREDIT) TO(12)'),"
         " ('DEM', 'DEMORFLD', 5, 'CHANGE FIELD(#ORDQTY) TO(#AccountData.CREDIT)'),"
         " ('DEM', 'DEMORFLD', 6, 'IF COND(''#AccountData.CREDIT *GT 10'')'),"
         " ('DEM', 'DEMORFLD', 7, 'CHANGE FIELD(#IOCOUNT) TO(''#IOCOUNT + 1'')'),"
         " ('DEM', 'DEMORFLD', 8, 'ENDIF'),"
         " ('DEM', 'DEMORFLD', 9, 'DOWHILE COND(''#ContactData.CUSTNO *LT 3'')'),"
         " ('DEM', 'DEMORFLD', 10, 'CHANGE FIELD(#CUSTNO) TO(''#CUSTNO + 1'')'),"
         " ('DEM', 'DEMORFLD', 11, 'ENDWHILE'),"
         " ('DEM', 'DEMORFLD', 12, 'CHANGE FIELD(#IOTOTAL) TO(''#AccountData.CREDIT * 2'')'),"
         " ('DEM', 'DEMORFLD', 13, 'ENDROUTINE'),"
         " ('DEM', 'DEMORFLD', 14, 'MTHROUTINE NAME(DISPATCH)'),"
         " ('DEM', 'DEMORFLD', 15, 'ASSIGN #FSIGNED := #AccountData.CREDIT'),"
         " ('DEM', 'DEMORFLD', 16, 'ASSIGN #ContactData.FSIGNED := #NUM.Value'),"
         " ('DEM', 'DEMORFLD', 17, 'SET COM(#NUM) VALUE(#ContactData.CUSTNO)'),"
         " ('DEM', 'DEMORFLD', 18, 'INVOKE METHOD(#NUM.Round) DECIMALS(#Account.CREDIT)'),"
         " ('DEM', 'DEMORFLD', 19, 'ENDROUTINE'),"
         " ('DEM', 'DEMORFLD', 20, 'END_COM');");
    const RunResult r = runComponentRoutines("DEMORFLD", {"Subroutine_XMTH_3"});
    ASSERT_TRUE(r.ran) << r.errors << r.output;
    EXPECT_EQ(r["ORDQTY"], "12");
    EXPECT_EQ(r["IOCOUNT"], "1");
    EXPECT_EQ(r["CUSTNO"], "3");
    EXPECT_EQ(r["IOTOTAL"], "24.00");
    /* the dispatched commands pass the record's field as the component's
       field: its exchange number, not the record's name */
    const std::string texts = testsupport::readFile(sourceDir() / "DEMORFLD.TXT");
    EXPECT_EQ(texts.find("ACCOUNTDATA"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("CONTACTDATA"), std::string::npos) << texts;
    EXPECT_NE(texts.find("TO=@"), std::string::npos) << texts;
}

/* The properties of member components live in the run time, which the
** dispatched commands reach: SET stores a value into a member's property,
** ASSIGN reads one into a field or stores one into a property. PROPS sets
** CREDIT to 12; NUM.Value takes CREDIT (12.00) and ORDQTY (5 digits, no
** decimals) takes NUM.Value: 12. TXT.Value takes the text ABC; NUM.Value
** is assigned 7 and IOCOUNT takes it: 7. */
TEST_F(ComponentRoutineRuns, TheDispatchedCommandsSetAndReadAMembersProperty)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMOPSET', 256, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOPSET', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOPSET', 2, 'DEFINE_COM CLASS(#PRIM_NMBR) NAME(#NUM)'),"
         " ('DEM', 'DEMOPSET', 3, 'DEFINE_COM CLASS(#PRIM_ALPH) NAME(#TXT)'),"
         " ('DEM', 'DEMOPSET', 4, 'MTHROUTINE NAME(PROPS)'),"
         " ('DEM', 'DEMOPSET', 5, 'CHANGE FIELD(#CREDIT) TO(12)'),"
         " ('DEM', 'DEMOPSET', 6, 'SET COM(#NUM) VALUE(#CREDIT)'),"
         " ('DEM', 'DEMOPSET', 7, 'ASSIGN #ORDQTY := #NUM.Value'),"
         " ('DEM', 'DEMOPSET', 8, 'SET COM(#TXT) VALUE(''ABC'')'),"
         " ('DEM', 'DEMOPSET', 9, 'ASSIGN #NUM.Value := 7'),"
         " ('DEM', 'DEMOPSET', 10, 'ASSIGN #IOCOUNT := #NUM.Value'),"
         " ('DEM', 'DEMOPSET', 11, 'ENDROUTINE'),"
         " ('DEM', 'DEMOPSET', 12, 'END_COM');");
    const RunResult r = runComponentRoutines("DEMOPSET", {"Subroutine_XMTH_4"});
    ASSERT_TRUE(r.ran) << r.errors << r.output;
    EXPECT_EQ(r.linesStarting({"CALLED "}), (std::vector<std::string>{"CALLED 1 0 CALLER"})) << r.output;
    EXPECT_EQ(r["CREDIT"], "12.00");
    EXPECT_EQ(r["ORDQTY"], "12");
    EXPECT_EQ(r["IOCOUNT"], "7");
    EXPECT_EQ(r.linesStarting({"PROPERTY "}),
              (std::vector<std::string>{"PROPERTY NUM.VALUE 7", "PROPERTY TXT.VALUE ABC"}))
        << r.output;
}

/* A property of a member component is resolved alike by every command:
** the dispatched commands read it (ASSIGN) and so do the others (IF,
** CHANGE); FIELD.Value is the field itself everywhere (never a field named
** VALUE); a property the member's class lacks and a field no record holds
** are unknown alike (the object layer's finding for ASSIGN, DCM0408 for
** IF). */
TEST_F(ComponentRoutineRuns, AMemberPropertyIsResolvedAlikeByEveryCommand)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMOPROP', 256, '');"
         "INSERT INTO QV_OBN SELECT XBNP_I, 'DEMOPROP', XBNNID, XBNPAR, XBNLST, XBNSEQ, XBNKND FROM QV_OBN"
         " WHERE XBNCMP = 'DEMOXUC' AND XBNKND < 2000;"
         "INSERT INTO QV_OBW SELECT XBWP_I, 'DEMOPROP', XBWNID, XBWWRD, XBWTYP, XBWNUM, XBWTXT FROM QV_OBW"
         " WHERE XBWCMP = 'DEMOXUC' AND XBWNID IN (SELECT XBNNID FROM QV_OBN WHERE XBNCMP = 'DEMOPROP');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOPROP', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOPROP', 2, 'DEFINE_COM CLASS(#PRIM_NMBR) NAME(#NUM)'),"
         " ('DEM', 'DEMOPROP', 3, 'MTHROUTINE NAME(PROPS)'),"
         " ('DEM', 'DEMOPROP', 4, 'ASSIGN #ORDQTY := #NUM.Value'),"
         " ('DEM', 'DEMOPROP', 5, 'IF COND(''#NUM.Value *GT 0'')'),"
         " ('DEM', 'DEMOPROP', 6, 'ENDIF'),"
         " ('DEM', 'DEMOPROP', 7, 'CHANGE FIELD(#ORDQTY) TO(#NUM.Value)'),"
         " ('DEM', 'DEMOPROP', 8, 'CHANGE FIELD(#ORDQTY) TO(#ORDQTY.Value)'),"
         " ('DEM', 'DEMOPROP', 9, 'IF COND(''#NUM.Size *GT 0'')'),"
         " ('DEM', 'DEMOPROP', 10, 'ENDIF'),"
         " ('DEM', 'DEMOPROP', 11, 'ASSIGN #ORDQTY := #AccountData.NOSUCH'),"
         " ('DEM', 'DEMOPROP', 12, 'ENDROUTINE'),"
         " ('DEM', 'DEMOPROP', 13, 'END_COM');");
    int32_t result = -9;
    errors = warnings = 0;
    const std::string out = RunToolsJob(sys, "DEMOPROP", "*COMP", 'C', errors, warnings, result, false);
    EXPECT_EQ(errors, 2) << out;
    auto at = [&](int line) {
        std::vector<std::string> found;
        std::istringstream lines(out);
        for (std::string l; std::getline(lines, l);)
            if (l.find(" Line " + std::to_string(line) + " ") != std::string::npos)
                found.push_back(l);
        return found;
    };
    EXPECT_TRUE(at(4).empty()) << out;
    EXPECT_TRUE(at(5).empty()) << out;
    EXPECT_TRUE(at(7).empty()) << out;
    EXPECT_TRUE(at(8).empty()) << out;
    ASSERT_EQ(at(9).size(), 1u) << out;
    EXPECT_NE(at(9)[0].find("DCM0408"), std::string::npos) << out;
    ASSERT_EQ(at(11).size(), 1u) << out;
    EXPECT_NE(at(11)[0].find("ACCOUNTDATA"), std::string::npos) << out;
}

/* A member's property is an operand of the commands the run time is not
** dispatched: a field of its own holds it, filled through the property's
** dispatch record before each read and handed back after each store. NUM
** (a numeric value holder) is set to 2 by SET. The IF (2 > 1) sets IOCOUNT
** to 1. The DOWHILE reads NUM.Value afresh at each test: it adds 1 to
** NUM.Value (an expression read and a CHANGE store) and to CUSTNO while
** NUM.Value < 5, three times: NUM.Value 5, CUSTNO 3. ORDQTY takes NUM.Value
** (5). AMT, a member whose class is the field CREDIT, holds a value of
** CREDIT's type (2 decimals) apart from the field CREDIT, which keeps 3.
** AMT.Value is 7; the DOUNTIL adds NUM.Value / 5 (1) until AMT.Value >= 9:
** 8, then 9. IOTOTAL is AMT.Value * 2: 18.00. The CASE over NUM.Value
** (5) takes its WHEN = 5: IOCOUNT is 2. The run time holds NUM.VALUE 5 (30
** digits, 9 decimals) and AMT.VALUE 9.00. */
TEST_F(ComponentRoutineRuns, AMembersPropertyIsAnOperandOfEveryCommand)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMOPRF', 256, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOPRF', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOPRF', 2, 'DEFINE_COM CLASS(#PRIM_NMBR) NAME(#NUM)'),"
         " ('DEM', 'DEMOPRF', 3, 'DEFINE_COM CLASS(#CREDIT) NAME(#AMT)'),"
         " ('DEM', 'DEMOPRF', 4, 'MTHROUTINE NAME(PROPS)'),"
         " ('DEM', 'DEMOPRF', 5, 'CHANGE FIELD(#CREDIT) TO(3)'),"
         " ('DEM', 'DEMOPRF', 6, 'SET COM(#NUM) VALUE(2)'),"
         " ('DEM', 'DEMOPRF', 7, 'IF COND(''#NUM.Value *GT 1'')'),"
         " ('DEM', 'DEMOPRF', 8, 'CHANGE FIELD(#IOCOUNT) TO(1)'),"
         " ('DEM', 'DEMOPRF', 9, 'ENDIF'),"
         " ('DEM', 'DEMOPRF', 10, 'DOWHILE COND(''#NUM.Value *LT 5'')'),"
         " ('DEM', 'DEMOPRF', 11, 'CHANGE FIELD(#NUM.Value) TO(''#NUM.Value + 1'')'),"
         " ('DEM', 'DEMOPRF', 12, 'CHANGE FIELD(#CUSTNO) TO(''#CUSTNO + 1'')'),"
         " ('DEM', 'DEMOPRF', 13, 'ENDWHILE'),"
         " ('DEM', 'DEMOPRF', 14, 'CHANGE FIELD(#ORDQTY) TO(#NUM.Value)'),"
         " ('DEM', 'DEMOPRF', 15, 'CHANGE FIELD(#AMT.Value) TO(7)'),"
         " ('DEM', 'DEMOPRF', 16, 'DOUNTIL COND(''#AMT.Value *GE 9'')'),"
         " ('DEM', 'DEMOPRF', 17, 'CHANGE FIELD(#AMT.Value) TO(''#AMT.Value + #NUM.Value / 5'')'),"
         " ('DEM', 'DEMOPRF', 18, 'ENDUNTIL'),"
         " ('DEM', 'DEMOPRF', 19, 'CHANGE FIELD(#IOTOTAL) TO(''#AMT.Value * 2'')'),"
         " ('DEM', 'DEMOPRF', 20, 'CASE OF_FIELD(#NUM.Value)'),"
         " ('DEM', 'DEMOPRF', 21, 'WHEN VALUE_IS(''= 5'')'),"
         " ('DEM', 'DEMOPRF', 22, 'CHANGE FIELD(#IOCOUNT) TO(2)'),"
         " ('DEM', 'DEMOPRF', 23, 'ENDCASE'),"
         " ('DEM', 'DEMOPRF', 24, 'ENDROUTINE'),"
         " ('DEM', 'DEMOPRF', 25, 'END_COM');");
    const RunResult r = runComponentRoutines("DEMOPRF", {"Subroutine_XMTH_4"});
    ASSERT_TRUE(r.ran) << r.errors << r.output;
    EXPECT_EQ(r["CREDIT"], "3.00");
    EXPECT_EQ(r["IOCOUNT"], "2");
    EXPECT_EQ(r["CUSTNO"], "3");
    EXPECT_EQ(r["ORDQTY"], "5");
    EXPECT_EQ(r["IOTOTAL"], "18.00");
    EXPECT_EQ(r.linesStarting({"PROPERTY "}),
              (std::vector<std::string>{"PROPERTY NUM.VALUE 5.000000000", "PROPERTY AMT.VALUE 9.00"}))
        << r.output;
}

/* A member's property whose class gives it no value (no field) is refused
** by the commands the run time is not dispatched, at their line, with the
** one finding that says why (DCM0411, naming the operand), so that no
** condition or CHANGE runs without it: the item count of a collection and
** UpperCase of a text holder (the primitive classes' rows name their
** properties, never their types), a property DEMOOWN defines whose GET
** routine hands out a component (its map's class is a class, not a field),
** and a property of the component itself (only members' properties are
** held). The values of members whose class is a field of any type are
** operands with that field's type: a packed number of 40 digits and 10
** decimals (line 19), a date (line 21). The job finds one error a line and
** generates nothing. The value of a numeric member in the same routine (the
** CASE) and of a text holder (line 10) are accepted. */
TEST_F(ComponentRoutineRuns, AMembersPropertyOfNoKnownTypeIsRefusedWhereNotDispatched)
{
    exec("INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOOWN', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOOWN', 2, 'DEFINE_PTY NAME(OWNER) GET(GETOWN)'),"
         " ('DEM', 'DEMOOWN', 3, 'PTYROUTINE NAME(GETOWN)'),"
         " ('DEM', 'DEMOOWN', 4, 'DEFINE_MAP FOR(*OUTPUT) CLASS(#PRIM_OBJT) NAME(#OWN)'),"
         " ('DEM', 'DEMOOWN', 5, 'ENDROUTINE'),"
         " ('DEM', 'DEMOOWN', 6, 'END_COM');"
         "INSERT INTO QV_OCD VALUES ('DEM', 'DEMOPRX', 256, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOPRX', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOPRX', 2, 'DEFINE_COM CLASS(#PRIM_ACOL) NAME(#LINES)'),"
         " ('DEM', 'DEMOPRX', 3, 'DEFINE_COM CLASS(#PRIM_NMBR) NAME(#NUM)'),"
         " ('DEM', 'DEMOPRX', 4, 'DEFINE_COM CLASS(#PRIM_ALPH) NAME(#TXT)'),"
         " ('DEM', 'DEMOPRX', 5, 'MTHROUTINE NAME(PROPS)'),"
         " ('DEM', 'DEMOPRX', 6, 'DOWHILE COND(''#LINES.ItemCount *LT 3'')'),"
         " ('DEM', 'DEMOPRX', 7, 'ENDWHILE'),"
         " ('DEM', 'DEMOPRX', 8, 'IF COND(''#TXT.UpperCase *EQ ABC'')'),"
         " ('DEM', 'DEMOPRX', 9, 'ENDIF'),"
         " ('DEM', 'DEMOPRX', 10, 'CHANGE FIELD(#TXT.Value) TO(XYZ)'),"
         " ('DEM', 'DEMOPRX', 11, 'CASE OF_FIELD(#NUM.Value)'),"
         " ('DEM', 'DEMOPRX', 12, 'WHEN VALUE_IS(''= 1'')'),"
         " ('DEM', 'DEMOPRX', 13, 'CHANGE FIELD(#ORDQTY) TO(1)'),"
         " ('DEM', 'DEMOPRX', 14, 'ENDCASE'),"
         " ('DEM', 'DEMOPRX', 15, 'DEFINE_COM CLASS(#DEMOOWN) NAME(#OWN)'),"
         " ('DEM', 'DEMOPRX', 16, 'CHANGE FIELD(#CUSTNAM) TO(#OWN.OWNER)'),"
         " ('DEM', 'DEMOPRX', 17, 'DEFINE_COM CLASS(#RNP40) NAME(#BIG)'),"
         " ('DEM', 'DEMOPRX', 18, 'DEFINE_COM CLASS(#FDATE) NAME(#DAY)'),"
         " ('DEM', 'DEMOPRX', 19, 'IF COND(''#BIG.Value *GT 1'')'),"
         " ('DEM', 'DEMOPRX', 20, 'ENDIF'),"
         " ('DEM', 'DEMOPRX', 21, 'IF COND(''#DAY.Value *EQ #FDATE'')'),"
         " ('DEM', 'DEMOPRX', 22, 'ENDIF'),"
         " ('DEM', 'DEMOPRX', 23, 'CHANGE FIELD(#CUSTNAM) TO(#COM_OWNER.MINE)'),"
         " ('DEM', 'DEMOPRX', 24, 'ENDROUTINE'),"
         " ('DEM', 'DEMOPRX', 25, 'DEFINE_PTY NAME(MINE) GET(*AUTO #CUSTNAM)'),"
         " ('DEM', 'DEMOPRX', 26, 'END_COM');");
    int32_t result = -9;
    errors = warnings = 0;
    const std::string out = RunToolsJob(sys, "DEMOPRX", "*COMP", 'G', errors, warnings, result, false);
    EXPECT_EQ(errors, 4) << out;
    auto at = [&](int line) {
        std::vector<std::string> found;
        std::istringstream lines(out);
        for (std::string l; std::getline(lines, l);)
            if (l.find(" Line " + std::to_string(line) + " ") != std::string::npos)
                found.push_back(l);
        return found;
    };
    for (const auto& [line, operand] : {std::pair<int, const char*>{6, "LINES.ITEMCOUNT"},
                                        {8, "TXT.UPPERCASE"},
                                        {16, "OWN.OWNER"},
                                        {23, "COM_OWNER.MINE"}}) {
        ASSERT_EQ(at(line).size(), 1u) << "line " << line << ": " << out;
        std::string upper = at(line)[0];
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_NE(upper.find("DCM0411"), std::string::npos) << "line " << line << ": " << out;
        EXPECT_NE(upper.find("ITS CLASS GIVES IT NO FIELD"), std::string::npos) << "line " << line << ": " << out;
        EXPECT_NE(upper.find(operand), std::string::npos) << "line " << line << ": " << out;
        EXPECT_NE(upper.find(line == 6                  ? "DOWHILE:"
                             : line == 16 || line == 23 ? "CHANGE:"
                                                        : "IF:"),
                  std::string::npos)
            << "the finding names its command: " << upper;
    }
    EXPECT_TRUE(at(10).empty()) << out;
    EXPECT_TRUE(at(19).empty()) << out;
    EXPECT_TRUE(at(21).empty()) << out;
    EXPECT_FALSE(std::filesystem::exists(sourceDir() / "DEMOPRX.C")) << "no module is generated";
}

/* The class DEMORATE defines four properties: RATE is the field CREDIT
** (*AUTO: packed 11,2), LABEL what its GET routine hands out (a map of
** class CUSTNAM: alphanumeric 30), SCORE what its SET routine takes in (a
** map of class PRIM_NMBR: packed 30,9). RATES and RT are members of that
** class, TXT a text holder (alphanumeric 256). Each property is an operand
** of the commands the run time is not dispatched, read and stored through
** its PROPERTY dispatch record, by hand:
**   SET makes RATES.RATE 2.5 and RATES.LABEL GOLD (the run time's texts);
**   the IF (2.50 > 2 and GOLD = GOLD) sets ORDQTY to 1;
**   IOTOTAL = RATES.RATE * 3 = 7.50;
**   the DOWHILE adds 1 to RT.SCORE (never set: 0) and to CUSTNO while
**   RT.SCORE < 3: three times, RT.SCORE 3, CUSTNO 3;
**   the DOUNTIL sets TXT.Value to ZZ and adds 1 to IOCOUNT until TXT.Value
**   is ZZ: once, IOCOUNT 1;
**   RT.LABEL takes RATES.LABEL (GOLD), CUSTNAM takes RT.LABEL (GOLD);
**   the CASE over RT.LABEL takes its WHEN = GOLD: ORDQTY 1 + 10 = 11;
**   RT.RATE = RATES.RATE + RT.SCORE = 5.50;
**   the CASE over RT.RATE (5.50) takes its WHEN = 5.5: CREDIT 4.00;
**   RT.LABEL takes *BLANKS and RT.SCORE *ZERO, so the IF (blanks and 0)
**   sets WRKCNT to 9; RT.RATE takes *HIVAL, the highest 11,2: 999999999.99;
**   TXT.Value takes CUSTNAM (GOLD); the CASE over the field CUSTNAM, whose
**   WHEN values are properties, takes the first that holds: RATES.LABEL is
**   GOLD, so WRKCNT is 9 + 1 = 10 (the second WHEN, TXT.Value, is not
**   reached).
** The run time then holds RATES.RATE 2.5 and RATES.LABEL GOLD as SET gave
** them, RT.SCORE 0 in 30 digits with 9 decimals, TXT.VALUE GOLD and
** RT.LABEL blank in their lengths (256 and 30), and RT.RATE 999999999.99. */
TEST_F(ComponentRoutineRuns, PropertiesAClassDefinesAndTextsAreOperandsOfEveryCommand)
{
    exec("INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMORATE', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMORATE', 2, 'DEFINE_PTY NAME(RATE) GET(*AUTO #CREDIT) SET(*AUTO #CREDIT)'),"
         " ('DEM', 'DEMORATE', 3, 'DEFINE_PTY NAME(LABEL) GET(GETLBL)'),"
         " ('DEM', 'DEMORATE', 4, 'DEFINE_PTY NAME(SCORE) SET(PUTSCORE)'),"
         " ('DEM', 'DEMORATE', 5, 'PTYROUTINE NAME(GETLBL)'),"
         " ('DEM', 'DEMORATE', 6, 'DEFINE_MAP FOR(*OUTPUT) CLASS(#CUSTNAM) NAME(#LBL)'),"
         " ('DEM', 'DEMORATE', 7, 'ENDROUTINE'),"
         " ('DEM', 'DEMORATE', 8, 'PTYROUTINE NAME(PUTSCORE)'),"
         " ('DEM', 'DEMORATE', 9, 'DEFINE_MAP FOR(*INPUT) CLASS(#PRIM_NMBR) NAME(#SCR)'),"
         " ('DEM', 'DEMORATE', 10, 'ENDROUTINE'),"
         " ('DEM', 'DEMORATE', 11, 'END_COM');"
         "INSERT INTO QV_OCD VALUES ('DEM', 'DEMOUSE', 256, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOUSE', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOUSE', 2, 'DEFINE_COM CLASS(#DEMORATE) NAME(#RATES)'),"
         " ('DEM', 'DEMOUSE', 3, 'DEFINE_COM CLASS(#DEMORATE) NAME(#RT)'),"
         " ('DEM', 'DEMOUSE', 4, 'DEFINE_COM CLASS(#PRIM_ALPH) NAME(#TXT)'),"
         " ('DEM', 'DEMOUSE', 5, 'MTHROUTINE NAME(USE)'),"
         " ('DEM', 'DEMOUSE', 6, 'SET COM(#RATES) RATE(2.5) LABEL(GOLD)'),"
         " ('DEM', 'DEMOUSE', 7, 'IF COND(''(#RATES.RATE *GT 2) *AND (#RATES.LABEL *EQ GOLD)'')'),"
         " ('DEM', 'DEMOUSE', 8, 'CHANGE FIELD(#ORDQTY) TO(1)'),"
         " ('DEM', 'DEMOUSE', 9, 'ENDIF'),"
         " ('DEM', 'DEMOUSE', 10, 'CHANGE FIELD(#IOTOTAL) TO(''#RATES.RATE * 3'')'),"
         " ('DEM', 'DEMOUSE', 11, 'DOWHILE COND(''#RT.SCORE *LT 3'')'),"
         " ('DEM', 'DEMOUSE', 12, 'CHANGE FIELD(#RT.SCORE) TO(''#RT.SCORE + 1'')'),"
         " ('DEM', 'DEMOUSE', 13, 'CHANGE FIELD(#CUSTNO) TO(''#CUSTNO + 1'')'),"
         " ('DEM', 'DEMOUSE', 14, 'ENDWHILE'),"
         " ('DEM', 'DEMOUSE', 15, 'DOUNTIL COND(''#TXT.Value *EQ ZZ'')'),"
         " ('DEM', 'DEMOUSE', 16, 'CHANGE FIELD(#TXT.Value) TO(ZZ)'),"
         " ('DEM', 'DEMOUSE', 17, 'CHANGE FIELD(#IOCOUNT) TO(''#IOCOUNT + 1'')'),"
         " ('DEM', 'DEMOUSE', 18, 'ENDUNTIL'),"
         " ('DEM', 'DEMOUSE', 19, 'CHANGE FIELD(#RT.LABEL) TO(#RATES.LABEL)'),"
         " ('DEM', 'DEMOUSE', 20, 'CHANGE FIELD(#CUSTNAM) TO(#RT.LABEL)'),"
         " ('DEM', 'DEMOUSE', 21, 'CASE OF_FIELD(#RT.LABEL)'),"
         " ('DEM', 'DEMOUSE', 22, 'WHEN VALUE_IS(''= SILVER'')'),"
         " ('DEM', 'DEMOUSE', 23, 'CHANGE FIELD(#ORDQTY) TO(2)'),"
         " ('DEM', 'DEMOUSE', 24, 'WHEN VALUE_IS(''= GOLD'')'),"
         " ('DEM', 'DEMOUSE', 25, 'CHANGE FIELD(#ORDQTY) TO(''#ORDQTY + 10'')'),"
         " ('DEM', 'DEMOUSE', 26, 'ENDCASE'),"
         " ('DEM', 'DEMOUSE', 27, 'CHANGE FIELD(#RT.RATE) TO(''#RATES.RATE + #RT.SCORE'')'),"
         " ('DEM', 'DEMOUSE', 28, 'CASE OF_FIELD(#RT.RATE)'),"
         " ('DEM', 'DEMOUSE', 29, 'WHEN VALUE_IS(''= 5.5'')'),"
         " ('DEM', 'DEMOUSE', 30, 'CHANGE FIELD(#CREDIT) TO(4)'),"
         " ('DEM', 'DEMOUSE', 31, 'ENDCASE'),"
         " ('DEM', 'DEMOUSE', 32, 'CHANGE FIELD(#RT.LABEL) TO(*BLANKS)'),"
         " ('DEM', 'DEMOUSE', 33, 'CHANGE FIELD(#RT.SCORE) TO(*ZERO)'),"
         " ('DEM', 'DEMOUSE', 34, 'IF COND(''(#RT.LABEL *EQ *BLANKS) *AND (#RT.SCORE *EQ 0)'')'),"
         " ('DEM', 'DEMOUSE', 35, 'CHANGE FIELD(#WRKCNT) TO(9)'),"
         " ('DEM', 'DEMOUSE', 36, 'ENDIF'),"
         " ('DEM', 'DEMOUSE', 37, 'CHANGE FIELD(#RT.RATE) TO(*HIVAL)'),"
         " ('DEM', 'DEMOUSE', 38, 'CHANGE FIELD(#TXT.Value) TO(#CUSTNAM)'),"
         " ('DEM', 'DEMOUSE', 39, 'CASE OF_FIELD(#CUSTNAM)'),"
         " ('DEM', 'DEMOUSE', 40, 'WHEN VALUE_IS(''= #RATES.LABEL'')'),"
         " ('DEM', 'DEMOUSE', 41, 'CHANGE FIELD(#WRKCNT) TO(''#WRKCNT + 1'')'),"
         " ('DEM', 'DEMOUSE', 42, 'WHEN VALUE_IS(''= #TXT.Value'')'),"
         " ('DEM', 'DEMOUSE', 43, 'CHANGE FIELD(#WRKCNT) TO(''#WRKCNT + 2'')'),"
         " ('DEM', 'DEMOUSE', 44, 'ENDCASE'),"
         " ('DEM', 'DEMOUSE', 45, 'ENDROUTINE'),"
         " ('DEM', 'DEMOUSE', 46, 'END_COM');");
    const RunResult r = runComponentRoutines("DEMOUSE", {"Subroutine_XMTH_5"});
    ASSERT_TRUE(r.ran) << r.errors << r.output;
    EXPECT_EQ(r["ORDQTY"], "11");
    EXPECT_EQ(r["IOTOTAL"], "7.50");
    EXPECT_EQ(r["CUSTNO"], "3");
    EXPECT_EQ(r["IOCOUNT"], "1");
    EXPECT_EQ(r["CUSTNAM"], text("GOLD" + std::string(26, ' ')));
    EXPECT_EQ(r["CREDIT"], "4.00");
    EXPECT_EQ(r["WRKCNT"], "10");
    EXPECT_EQ(
        r.linesStarting({"PROPERTY "}),
        (std::vector<std::string>{"PROPERTY RATES.RATE 2.5", "PROPERTY RATES.LABEL GOLD",
                                  "PROPERTY RT.SCORE 0.000000000", "PROPERTY TXT.VALUE GOLD" + std::string(252, ' '),
                                  "PROPERTY RT.LABEL " + std::string(30, ' '), "PROPERTY RT.RATE 999999999.99"}))
        << r.output;
}

class ComponentRoutineEndRuns : public RunFixture, public testing::WithParamInterface<Target> {};

/* A routine ends where a subroutine it EXECUTEs ends abnormally, and where
** a fatal error of its own ends it, in C and in C#: the commands after the
** EXECUTE or the failed command do not run. A SUBSTRING from position 40
** of CUSTNAM (30 long) is the fatal error; each row is a run of its own,
** as the fatal error stays set for the rest of a run. DIRECT (line 2) sets
** ORDQTY to 1 and executes CUT, which fails at its SUBSTRING (the CHANGE
** of WRKCNT to 7 after it does not run) and ends with the code of a failed
** subroutine (2), and DIRECT with it: ORDQTY stays 1. NEST (line 7) sets
** IOCOUNT to 1 and executes OUTER, which executes CUT: OUTER ends with it
** (CREDIT stays 0) and NEST with OUTER (IOCOUNT stays 1, code 2). OWN
** (line 12) sets CUSTNO to 1 and fails at its own SUBSTRING, ending with
** the code of a failed routine (-1): CUSTNO stays 1. Had a routine or
** subroutine gone on, the field would be 2, WRKCNT 7 or CREDIT 9.00, and
** the routine's code 0. */
TEST_P(ComponentRoutineEndRuns, ARoutineEndsWhereItsSubroutineOrAFatalErrorEndsIt)
{
    exec("INSERT INTO QV_OCD VALUES ('DEM', 'DEMOABN', 0, '');"
         "INSERT INTO QV_OCS VALUES "
         " ('DEM', 'DEMOABN', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
         " ('DEM', 'DEMOABN', 2, 'MTHROUTINE NAME(DIRECT)'),"
         " ('DEM', 'DEMOABN', 3, 'CHANGE FIELD(#ORDQTY) TO(1)'),"
         " ('DEM', 'DEMOABN', 4, 'EXECUTE SUBROUTINE(CUT)'),"
         " ('DEM', 'DEMOABN', 5, 'CHANGE FIELD(#ORDQTY) TO(2)'),"
         " ('DEM', 'DEMOABN', 6, 'ENDROUTINE'),"
         " ('DEM', 'DEMOABN', 7, 'MTHROUTINE NAME(NEST)'),"
         " ('DEM', 'DEMOABN', 8, 'CHANGE FIELD(#IOCOUNT) TO(1)'),"
         " ('DEM', 'DEMOABN', 9, 'EXECUTE SUBROUTINE(OUTER)'),"
         " ('DEM', 'DEMOABN', 10, 'CHANGE FIELD(#IOCOUNT) TO(2)'),"
         " ('DEM', 'DEMOABN', 11, 'ENDROUTINE'),"
         " ('DEM', 'DEMOABN', 12, 'MTHROUTINE NAME(OWN)'),"
         " ('DEM', 'DEMOABN', 13, 'CHANGE FIELD(#CUSTNO) TO(1)'),"
         " ('DEM', 'DEMOABN', 14, 'SUBSTRING FIELD(#CUSTNAM 40 5) INTO_FIELD(#CUSTNAM 1 5)'),"
         " ('DEM', 'DEMOABN', 15, 'CHANGE FIELD(#CUSTNO) TO(2)'),"
         " ('DEM', 'DEMOABN', 16, 'ENDROUTINE'),"
         " ('DEM', 'DEMOABN', 17, 'SUBROUTINE NAME(CUT)'),"
         " ('DEM', 'DEMOABN', 18, 'SUBSTRING FIELD(#CUSTNAM 40 5) INTO_FIELD(#CUSTNAM 1 5)'),"
         " ('DEM', 'DEMOABN', 19, 'CHANGE FIELD(#WRKCNT) TO(7)'),"
         " ('DEM', 'DEMOABN', 20, 'ENDROUTINE'),"
         " ('DEM', 'DEMOABN', 21, 'SUBROUTINE NAME(OUTER)'),"
         " ('DEM', 'DEMOABN', 22, 'EXECUTE SUBROUTINE(CUT)'),"
         " ('DEM', 'DEMOABN', 23, 'CHANGE FIELD(#CREDIT) TO(9)'),"
         " ('DEM', 'DEMOABN', 24, 'ENDROUTINE'),"
         " ('DEM', 'DEMOABN', 25, 'END_COM');");
    struct Row {
        const char* routine;
        const char* field;  /* set to 1 before the EXECUTE or the SUBSTRING, to 2 after */
        const char* called; /* the driver's line of the call, up to the active routine */
    };
    for (const Row& row :
         {Row{"Subroutine_XMTH_2", "ORDQTY", "CALLED 1 2 "}, Row{"Subroutine_XMTH_7", "IOCOUNT", "CALLED 1 2 "},
          Row{"Subroutine_XMTH_12", "CUSTNO", "CALLED 1 -1 "}}) {
        const RunResult r = runComponentRoutines("DEMOABN", {row.routine}, GetParam());
        ASSERT_TRUE(r.ran) << row.routine << ": " << r.errors << r.output;
        EXPECT_EQ(r.linesStarting({"CALLED "}).size(), 1u) << row.routine << ": " << r.output;
        EXPECT_EQ(r.linesStarting({row.called}).size(), 1u) << row.routine << ": " << r.output;
        EXPECT_EQ(r.linesStarting({"FATAL substring of CUSTNAM"}).size(), 1u) << row.routine << ": " << r.output;
        EXPECT_EQ(r[row.field], "1") << row.routine << ": " << r.output;
        EXPECT_EQ(r["WRKCNT"], "0") << row.routine;
        EXPECT_EQ(r["CREDIT"], "0.00") << row.routine;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ComponentRoutineEndRuns, testing::Values(Target::C, Target::CSharp),
                         targetName);

}  // namespace
}  // namespace runs_test
