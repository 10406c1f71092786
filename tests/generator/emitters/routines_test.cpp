// Subroutines, component commands and their tables, and the function's
// entry and exit interface: the lines the Parts give for them.
#include "checked_access.h"
#include "emit_fixture.h"

#include "generator/core/model/data_structures.h"
#include "generator/emitters/emit_support.h"

#include <algorithm>

namespace emitters_test {
namespace {

// The fixture adds nothing to EmitterFixture. Each test builds parsed commands with its helpers,
// makes one current, and captures what an emitter writes through lines().
class Routines : public EmitterFixture {};

// The SUBROUTINE head is emitted with cRoutineFlag1 'Y'. The flag is set back to 'N' before the
// EXECUTE, so the call is emitted as from outside any subroutine.
TEST_F(Routines, SubroutineWithoutCursorsAndItsExecute)
{
    field("A");
    field("P1");
    // The USRSUBP record names SUB1 with the one parameter P1, matching the PARMS of the command
    // below. Its key text is padded to fixed width as the records expect.
    writeRecord("USRSUBP   ", "SUB1      0000001", "", {{0, "RP1        "}});
    FFC_PARSED_COMMAND& sub = command("SUBROUTINE", "SUBROUTINE NAME(SUB1) PARMS((#P1 *RECEIVED))");
    set(sub, "NAME", "SUB1");
    current(sub);
    GEN_MODULE_STATE& g = P3109_State();
    g.cRoutineFlag1 = 'Y';
    g.out.usIndent = 0;
    const std::vector<Line> head = lines([] { P3109_EmitSubroutine('S', ""); });
    EXPECT_TRUE(holds(head, {{6, 0, "F_SHORT_FUNCTION Subroutine_SUB1(FUNCTION_STD_ARGS)"}, {6, 0, "{"}}));
    EXPECT_TRUE(holds(head, {{6, 0, "#if ((defined(X_32BIT_COMPILER)) || (defined(X_MODULE_COMPONENT_1)))"}}));
    // The emitted subroutine is recorded once in the subroutine list, which the routine section
    // further down reads to declare it.
    EXPECT_EQ(P3109_SubroutineList().size(), 1u);
    g.cRoutineFlag1 = 'N';

    FFC_PARSED_COMMAND& exec = command("EXECUTE");
    set(exec, "SUBROUTINE", "SUB1");
    // Only #A is passed. Since P1 is *RECEIVED only, the call assigns its arguments but gets
    // nothing back, as the last check of this part shows.
    list(exec, "WITH_PARMS", {"#A"});
    current(exec);
    const std::vector<Line> call = lines([] { P3109_EmitExecute(); });
    EXPECT_TRUE(holdsText(call, "X_SHORT sResult;"));
    EXPECT_TRUE(holdsText(call, "/* Assign the subroutine arguments */"));
    EXPECT_TRUE(holdsText(call, "sResult = Subroutine_SUB1(FUNCTION_STD_PARMS);"));
    // The check macro carries the module's name from g.cName, so the expected text is built from
    // the state rather than written out.
    EXPECT_TRUE(holdsText(call, "X_MAIN_CHECK_EXECUTION(sResult," + g.cName + ")"));
    // No line of the call may mention sCurrentCursors, since the subroutine declares no cursors.
    for (const Line& l : call)
        EXPECT_EQ(l.text.find("sCurrentCursors"), std::string::npos) << l.text;
    /* the argument is received only: nothing comes back */
    EXPECT_FALSE(holdsText(call, "/* Get the subroutine returned values */"));

    /* the routine section declares it */
    g.header = 5;
    // With header set to 5 the declaration is expected on stream 5 at second number 3. It ends in
    // a semicolon, unlike the definition's head.
    const std::vector<Line> section = lines([] { P3109_EmitRoutineSection(); });
    EXPECT_TRUE(holds(section, {{5, 3, "F_SHORT_FUNCTION Subroutine_SUB1 (FUNCTION_STD_ARGS);"}}));
}

TEST_F(Routines, ComponentTables)
{
    /* 16 ids: 3 on the first line, 12 on the next, 1 on the last */
    GEN_COMPONENT_DISPATCH_TABLE ids{"aDispatch", {}};
    // The ids are 1 to 16. With the arguments 6, 1, 3 below, the first line takes 3 ids and each
    // continuation line takes 12.
    for (int i = 1; i <= 16; ++i)
        ids.ids.push_back(i);
    // Only stream 6 is kept. c[0] is a line of that stream before the table and is not checked.
    const std::vector<Line> t = lines([&ids] { P3109_EmitComponentDispatchIdTable(&ids, 6, 1, 3); });
    std::vector<Line> c;
    for (const Line& l : t)
        if (l.stream == 6)
            c.push_back(l);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[1].text, "static const X_COMP_DISPATCH_ID aDispatch[] = {1L,2L,3L");
    // The worked split: 1 to 3 follow the opening brace. Then 4 to 15, twelve ids, follow a
    // leading comma aligned under the brace. Then 16 stands alone with the closing "};".
    EXPECT_EQ(c[2].text, "             ,4L,5L,6L,7L,8L,9L,10L,11L,12L,13L,14L,15L");
    EXPECT_EQ(c[3].text, "             ,16L};");

    /* a table whose members are all left out still closes */
    GEN_COMPONENT_HEADER_TABLE none{"aHeader", {{"Routine_1", false}}};
    const std::vector<Line> h = lines([&none] { P3109_EmitComponentHeaderTable(&none, 6, 1, 0); });
    EXPECT_TRUE(holds(h, {{6, 0, "static const X_PVOID aHeader[] = { pX_NULL };"}}));
    // With two included members, each entry carries its index in a comment. A comma follows every
    // entry but the last, which closes with "};".
    GEN_COMPONENT_HEADER_TABLE two{"aHeader", {{"Routine_1", true}, {"Routine_2", true}}};
    const std::vector<Line> h2 = lines([&two] { P3109_EmitComponentHeaderTable(&two, 6, 1, 0); });
    EXPECT_TRUE(holds(
        h2, {{6, 3, "/* [0] */ ( (X_PVOID) &(Routine_1) ) ,"}, {6, 3, "/* [1] */ ( (X_PVOID) &(Routine_2) ) };"}}));
}

TEST_F(Routines, ComponentDispatchAndFor)
{
    // lZophxUsed turns on component dispatch for the commands below. It is set back to 0 at the
    // end of the test.
    ctx.lZophxUsed = 1;
    FFC_PARSED_COMMAND& set1 = command("SET");
    // A dispatch id makes SET end with a dispatch of that id as a long literal, 42L. Its result is
    // checked under the module's name.
    set1.lDispatchId = 42;
    current(set1);
    EXPECT_EQ(checked::Last(texts(lines([] { P3109_EmitSet(); }))),
              "X_DISPATCH_COMPONENT_COMMAND( 42L, pX_NULL, pX_NULL, 0, pX_NULL, X_COMP_DISPATCH_ZOPHX_COMMAND, "
              "X_MAIN_CHECK_DISPATCH( lReturnCode, " +
                  P3109_State().cName + " ) )");
    /* without an id: the prologue only */
    FFC_PARSED_COMMAND& set2 = command("SET");
    // set2 is given no dispatch id, and none of the lines it yields may contain X_DISPATCH.
    current(set2);
    for (const Line& l : lines([] { P3109_EmitSet(); }))
        EXPECT_EQ(l.text.find("X_DISPATCH"), std::string::npos);

    FFC_PARSED_COMMAND& loop = command("FOR");
    loop.lDispatchId = 7;
    FFC_PARSED_COMMAND& end = command("ENDFOR");
    // The FOR and its ENDFOR are dispatched in turn. The iterator and result variables share the
    // suffix 3, which ties the ENDFOR's destroy to the FOR's iterator.
    const std::vector<Line> head = dispatch(loop);
    EXPECT_TRUE(holdsText(head, "X_PVOID pvForLoopIterator3 = pX_NULL;"));
    EXPECT_TRUE(holdsText(head, "if ( lForCommandResult3 != X_COMP_RETURN_TRUE ) break;"));
    const std::vector<Line> tail = dispatch(end);
    // The iterator's destroy is expected on the second-to-last line of the ENDFOR's output.
    EXPECT_NE(texts(tail)[texts(tail).size() - 2].find("X_COMP_DISPATCH_ITERATOR_DESTROY, &pvForLoopIterator3"),
              std::string::npos);
    // A depth of 0 after ENDFOR shows that the block the FOR opened has been closed.
    EXPECT_EQ(P3109_State().sBlockDepth, 0);
    ctx.lZophxUsed = 0;
}

TEST_F(Routines, ReceivedAndReturnedListsAndStructures)
{
    /* two lists received in the order given (LISTB first, not defined),
       then a data structure */
    writeRecord("RCV_LIST  ", "0001", "LISTB", {});
    // The keys 0001 and 0002 fix the order. LISTB takes slot 0 and LISTA slot 1, though only LISTA
    // has a LISTNAME record.
    writeRecord("RCV_LIST  ", "0002", "LISTA", {});
    writeRecord("RCV_DS    ", "", "DEMDS", {});
    writeRecord("LISTNAME  ", "LISTA", "", {{0, "0001W"}});
    writeRecord("USE_DS    ", "DEMDS", "", {});
    // The structures are loaded from the RCV_DS and USE_DS records. DEMDS must be found before
    // anything is emitted.
    P3109_LoadDataStructures();
    ASSERT_NE(P3109_pFindDataStructure("DEMDS"), nullptr);
    const std::vector<std::string> in = texts(lines([] { P3109_EmitReceiveParameters(); }));
    auto at = [&in](const std::string& text) { return std::find(in.begin(), in.end(), text) != in.end(); };
    EXPECT_TRUE(at("X_Receive_Working_List( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_LIST_LISTB, pX_List, 0, "
                   "INSTANCE(scX_Parm), INSTANCE(pX_Parm) );"));
    EXPECT_TRUE(at("X_Receive_Working_List( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_LIST_LISTA, pX_List, 1, "
                   "INSTANCE(scX_Parm), INSTANCE(pX_Parm) );"));
    // Two lists and the structure make three parameters, so the structure is at index 2. A call
    // giving fewer than 3 parameters, or something other than a structure there, fails this test.
    EXPECT_TRUE(at("if ((INSTANCE(scX_Parm) < 3)"));
    EXPECT_TRUE(at(" || (INSTANCE(pX_Parm[2].sType) != X_PARM_DATA_STRUCTURE)"));
    EXPECT_TRUE(at("X_DisAssemble_DEMDS (FUNCTION_STD_PARMS);"));

    /* the defined list goes back into its own slot, 1 */
    const std::vector<std::string> out = texts(lines([] { P3109_EmitReturnParameters(); }));
    EXPECT_NE(std::find(out.begin(), out.end(),
                        "X_Return_Working_List( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_LIST_LISTA, pX_List, 1, "
                        "INSTANCE(scX_Parm), INSTANCE(pX_Parm) );"),
              out.end());

    /* the structure's routines: an alphanumeric member of one byte by address */
    GEN_DATA_STRUCTURE ds = *P3109_pFindDataStructure("DEMDS");
    // FALPHA is alphanumeric of length 1. FPACKED is packed 9 with 2 decimals.
    ds.components = {{"FALPHA    ", 'A', 1, 0}, {"FPACKED   ", 'P', 9, 2}};
    useField("FALPHA", "FL", "FALPHA");
    useField("FPACKED", "FL", "FPACKED");
    const std::vector<std::string> assign = texts(lines([&ds] { P3109_EmitDataStructureAssign(ds, 'D'); }));
    ASSERT_EQ(assign.size(), 2u);
    // The one-byte alpha member is passed by address with &(...). The packed member is passed
    // without &.
    EXPECT_EQ(assign[0], "X_Vec_Assign_from_Data_Structure( pX_Ids,pX_Pro,pX_Fun, &(INSTANCE(pDEMDS_STORAGE->FALPHA)), "
                         "pX_Fld, V_FIELD_FALPHA );");
    EXPECT_EQ(assign[1], "X_Vec_Assign_from_Data_Structure( pX_Ids,pX_Pro,pX_Fun, INSTANCE(pDEMDS_STORAGE->FPACKED), "
                         "pX_Fld, V_FIELD_FPACKED );");
}

/* A structure received that the function has no definition of would
** receive the caller's record nowhere: the generation stops, naming it. */
TEST_F(Routines, AStructureReceivedWithoutItsDefinitionStopsTheGeneration)
{
    writeRecord("RCV_DS    ", "", "NODS", {});
    P3109_LoadDataStructures();
    // NODS has a RCV_DS record but no USE_DS record, so loading gives no definition for it.
    ASSERT_EQ(P3109_pFindDataStructure("NODS"), nullptr);
    lines([] { P3109_EmitReceiveParameters(); });
    const std::vector<std::string> issued = issuedMessages();
    // Receiving the undefined structure must issue DCM9992 exactly once, naming it.
    EXPECT_EQ(std::count(issued.begin(), issued.end(), "DCM9992 F Data structure NODS is not defined"), 1)
        << ::testing::PrintToString(issued);
}

TEST_F(Routines, TransferAndExecCpf)
{
    FFC_PARSED_COMMAND& next = command("TRANSFER");
    set(next, "TOFUNCTION", "*NEXT");
    current(next);
    const std::vector<std::string> t = texts(lines([] { P3109_EmitTransfer(); }));
    EXPECT_EQ(t.back(), "X_MAIN_TRANSFER(" + P3109_State().cName + ")");
    // A *NEXT target emits no line setting a user-specified next function, and the transfer ends
    // with X_MAIN_TRANSFER.
    EXPECT_EQ(std::count(t.begin(), t.end(), "/* Set next function from user specified value */"), 0);

    FFC_PARSED_COMMAND& cpf = command("EXEC_CPF");
    set(cpf, "COMMAND", "DSPLIBL");
    set(cpf, "IF_ERROR", "@ABORT");
    current(cpf);
    const std::vector<std::string> c = texts(lines([] { P3109_EmitExecCpf(); }));
    // With @ABORT the fatal-error flag is not reset.
    EXPECT_EQ(std::count(c.begin(), c.end(), "pX_Ids->chFatalError = NO;"), 0);
    EXPECT_EQ(c.front(), " ");
    EXPECT_NE(std::find(c.begin(), c.end(), "#if defined X_OPERATING_SYSTEM_ISERIES"), c.end());
    // The length 7 is that of "DSPLIBL". The whole block sits between the iSeries #if and the
    // final #endif.
    EXPECT_NE(std::find(c.begin(), c.end(), "X_SHORT sCommandLen = 7;"), c.end());
    EXPECT_EQ(c.back(), "#endif");
}

/* A transfer to *ABORT, or @ABORT, ends the function with the fatal error
** the command met: EXEC_CPF and CALL keep the fatal-error flag for it; any
** other target resets it first. */
TEST_F(Routines, AnAbortTargetKeepsTheFatalErrorFlag)
{
    struct Row {
        const char* command;
        const char* target;
        bool reset;
    };
    // Each row gives a command, its IF_ERROR target, and whether the fatal-error reset is
    // expected. Only *ABORT and @ABORT keep the flag.
    for (const Row& row : {Row{"EXEC_CPF", "*ABORT", false}, Row{"EXEC_CPF", "@ABORT", false},
                           Row{"EXEC_CPF", "*NEXT", true}, Row{"EXEC_CPF", "L10", true}, Row{"CALL", "*ABORT", false},
                           Row{"CALL", "@ABORT", false}, Row{"CALL", "*NEXT", true}}) {
        FFC_PARSED_COMMAND& c = command(row.command);
        // CALL needs its process, function, program, exit and menu parameters set. EXEC_CPF needs
        // only its command.
        if (std::string(row.command) == "CALL") {
            set(c, "PROCESS", "*DIRECT");
            set(c, "FUNCTION", "CUSTUPD");
            set(c, "PGM", "*NONE");
            set(c, "EXIT_USED", "*NEXT");
            set(c, "MENU_USED", "*NEXT");
        } else
            set(c, "COMMAND", "DSPLIBL");
        set(c, "IF_ERROR", row.target);
        current(c);
        const std::vector<std::string> t =
            texts(lines([&row] { std::string(row.command) == "CALL" ? P3109_EmitCall() : P3109_EmitExecCpf(); }));
        // Expect exactly one reset line for a target other than an abort, and none for *ABORT or
        // @ABORT.
        EXPECT_EQ(std::count(t.begin(), t.end(), "pX_Ids->chFatalError = NO;"), row.reset ? 1 : 0)
            << row.command << " " << row.target;
    }
}

/* In C# a component routine ends where C's macros end it: after an
** EXECUTE whose subroutine ended abnormally (with the return code the run
** time gives) and at a fatal error; a subroutine and the main function end
** after the EXECUTE too. */
TEST_F(Routines, ACSharpRoutineEndsWhereItsSubroutineOrAFatalErrorEndsIt)
{
    const std::string args = GEN_COMPONENT_ROUTINE_ARGS;
    // This is the abnormal-end test shared by every row's expected EXECUTE lines.
    const std::string abnormal = "sResult != X_GloDef.X_SUBR_NORMAL_END && sResult != X_GloDef.X_SUBR_RETURNED";
    struct Row {
        char cSubroutine, cComponent;
        std::vector<std::string> execute; /* the lines after the call's comment */
        std::string fatal;
    };
    // The rows are, in order: a component routine's subroutine ('Y','Y'), a plain subroutine
    // ('Y','N'), and the main function ('N','N').
    const Row rows[] = {
        {'Y', 'Y',
         {"lReturnCode = X_COMR_CHECK_EXECUTION(" + args + ", sResult);", "if ( " + abnormal + " ) return lReturnCode;"},
         "if ( pX_Ids.chFatalError == YES ) return X_COMR_CHECK_FATAL(" + args + ");"},
        {'Y', 'N', {"if ( " + abnormal + " ) return sResult;"},
         "if (pX_Ids.chFatalError == YES){ pX_Pro.vchNextFunc = DqooDef.X_PROCESS_ERROR; return X_GloDef.X_SUBR_FAILED; }"},
        {'N', 'N', {"if ( " + abnormal + " ) { X_RUN_DLL.X_End_Main( pX_Ids, pX_Pro, pX_Fun, sResult ); return; }"},
         "if ( pX_Ids.chFatalError == YES ) { X_RUN_DLL.X_End_Main( pX_Ids, pX_Pro, pX_Fun, X_GloDef.X_SUBR_FAILED ); "
         "return; }"},
    };
    GEN_MODULE_STATE& g = P3109_State();
    // The C# target is set once and holds for every row.
    g.cTarget = GEN_TARGET_CSHARP;
    for (const Row& row : rows) {
        g.cRoutineFlag1 = row.cSubroutine;
        g.cRoutineFlag2 = row.cComponent;
        FFC_PARSED_COMMAND& exec = command("EXECUTE");
        set(exec, "SUBROUTINE", "SUB1");
        current(exec);
        const std::vector<std::string> t = texts(lines([] { P3109_EmitExecute(); }));
        const auto trap = std::find(t.begin(), t.end(), "/* Trap termination/shutdown in the subroutine */");
        ASSERT_NE(trap, t.end());
        std::vector<std::string> after(trap + 1, t.end());
        // Blank lines are removed before the lines after the trap comment are compared with the
        // row.
        after.erase(std::remove(after.begin(), after.end(), " "), after.end());
        after.pop_back(); /* the block's "}" */
        EXPECT_EQ(after, row.execute) << row.cSubroutine << row.cComponent;
        // The fatal-error test is emitted under the same flags, and only its last line is
        // compared.
        const std::vector<std::string> f = texts(lines([] { P3109_EmitFatalErrorTest(); }));
        EXPECT_EQ(f.back(), row.fatal) << row.cSubroutine << row.cComponent;
    }
}

}  // namespace
}  // namespace emitters_test
