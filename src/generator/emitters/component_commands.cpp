/*
** component_commands.cpp: the code of a component routine (its locals,
** start-up and shutdown), the commands that act on components (SET,
** SIGNAL, SET_REF, INVOKE, ASSIGN, PERFORM, IF_REF, FOR/ENDFOR) as calls of
** the component dispatch macro with the dispatch id the object layer gave
** the command, and the two tables the core writes for a component: the
** routine header table and the dispatch-id table.
*/
#include <cstdint>
#include <vector>

#include "dqov/runcontrol/run_driver.h"
#include "generator/core/output/command_state.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"
#include "generator/core/points/command_loop.h"
#include "generator/emitters/emit_support.h"
#include "generator/emitters/emitters.h"
#include "generator/expressions/expr_routines.h"

namespace {

// Returns the block entry at the current block depth. A negative depth is clamped to 0, so entry 0
// is used when the depth has gone below zero.
GEN_BLOCK_ENTRY& innermost()
{
    return g().blocks[static_cast<size_t>(std::max<int16_t>(g().sBlockDepth, 0))];
}

// The object layer's dispatch id for the command being generated. -1 means the command has no id,
// and P3109_EmitComponentDispatch then writes nothing.
int32_t dispatchId()
{
    return P3109_CurrentParsedHead().lDispatchId;
}

// C# reaches the dispatch kind constants through the DqooDef class, so the name is qualified
// there. C uses the bare macro name.
std::string kindText(const char* kind)
{
    return P3109_fCSharp() ? std::string("DqooDef.") + kind : std::string(kind);
}

// A plain command dispatch with ending 1 and no macro suffix. If the command has no id (-1), no
// line is written.
void dispatchCommand()
{
    P3109_EmitComponentDispatch(kindText("X_COMP_DISPATCH_ZOPHX_COMMAND"), 1, dispatchId(), "");
}

/* INVOKE, ASSIGN and PERFORM: the dispatch, or the compiled evaluation. */
void dispatchOrEvaluate()
{
    P3109_EmitCommandPrologue();
    // Without a dispatch id, the command is compiled as an evaluation call of its routine
    // reference. If there is no reference either, only the prologue appears.
    if (dispatchId() != -1) {
        dispatchCommand();
        return;
    }
    if (const char* reference = P3109_pRoutineReference())
        EXPR_WriteCommandEvaluationCall(P3109_ExpressionWriter(), reference);
}

std::string forNumber()
{
    return std::to_string(innermost().lLineNumber);
}

}  // namespace

// Declares the routine's locals in C or C#. The dispatch, start-up and terminate lines below name
// pX_Ids, pX_Pro, pX_Fun, pX_Fld, RoutineInfo, lReturnCode and pSTACKActiveCompRtnX_Fun, so
// renaming any of them here breaks those lines.
void P3109_EmitComponentRoutineLocals()
{
    static constexpr const char* kC[] = {
        "struct X_IDS                       *  pX_Ids = ((struct X_IDS*)( pRequestBlock->pX_Ids ));",
        "X_COMP_MODULE_FRAME                *  pModuleFrame = ((X_COMP_MODULE_FRAME*)( apvAgreedArgs[0] ));",
        "struct X_PRO                       *  pX_Pro = pX_Ids->pX_IdsComponent->pX_ProComponent;",
        "struct X_FUN                       *  pX_Fun  = pModuleFrame->pX_Fun;",
        "struct X_FLD                       *  pX_Fld  = pModuleFrame->pX_Fld;",
        "struct X_LIST                      *  pX_List = pModuleFrame->pX_List;",
        "struct FUNCTION_STATIC_GLOBAL_1    *  pGlobal1 = ((struct FUNCTION_STATIC_GLOBAL_1*)( pModuleFrame->pGlobal1 "
        "));",
        "struct FUNCTION_STATIC_GLOBAL_2    *  pGlobal2 = ((struct FUNCTION_STATIC_GLOBAL_2*)( pModuleFrame->pGlobal2 "
        "));",
        "struct X_FKEY                      *  X_FKey = pX_NULL;",
        "X_COMP_RETURN_CODE                    lReturnCode = X_COMP_RETURN_OK;",
        "X_COMPONENT_ROUTINE_INFO              RoutineInfo;",
        "struct X_FUN                       *  pSTACKActiveCompRtnX_Fun = pX_Ids->pActiveCompRtnX_Fun;"};
    static constexpr const char* kCs[] = {
        "X_IDS                    pX_Ids = (X_IDS) pRequestBlock.pX_Ids;",
        "_X_COMP_MODULE_FRAME     pModuleFrame = (_X_COMP_MODULE_FRAME) apvAgreedArgs[0];",
        "X_PRO                    pX_Pro = pX_Ids.pX_IdsComponent.pX_ProComponent;",
        "X_FUN                    pX_Fun  = pModuleFrame.pX_Fun;",
        "X_FLD[]                  pX_Fld  = pModuleFrame.pX_Fld;",
        "X_LIST[]                 pX_List = pModuleFrame.pX_List;",
        "FUNCTION_STATIC_GLOBAL_1 pGlobal1 = (FUNCTION_STATIC_GLOBAL_1) pModuleFrame.pGlobal1;",
        "FUNCTION_STATIC_GLOBAL_2 pGlobal2 = (FUNCTION_STATIC_GLOBAL_2) pModuleFrame.pGlobal2;",
        "X_FKEY                   X_FKey = null;",
        "int                      lReturnCode = DqooDef.X_COMP_RETURN_OK;",
        "X_COMPONENT_ROUTINE_INFO RoutineInfo = new X_COMPONENT_ROUTINE_INFO();",
        "X_FUN                    pSTACKActiveCompRtnX_Fun = pX_Ids.pActiveCompRtnX_Fun;"};
    const bool cs = P3109_fCSharp();
    // Both tables list the same twelve locals in the same order, and only the one for the target
    // language is written.
    for (const char* line : cs ? kCs : kC)
        P3109_Line(line);
    // sEntryCursors holds the current cursor count at entry when the function has cursors.
    // Otherwise it holds the invalid-cursor marker.
    if (cs)
        P3109_Line(P3109_fHasCursors() ? "int                   sEntryCursors = pGlobal1.sCurrentCursors;"
                                       : "int                   sEntryCursors = X_FunStr.X_INVALID_CURSOR;");
    else
        P3109_Line(std::string("X_SHORT                               sEntryCursors = ") +
                   (P3109_fHasCursors() ? "INSTANCE(sCurrentCursors)" : "X_INVALID_CURSOR") + ";");
}

void P3109_EmitStartComponentRoutine(std::string_view routineKind)
{
    // In C# the start-up result is tested and returned at once, because the language has no
    // statement macro to do this. In C, the macro takes the routine kind as written.
    P3109_WriteDashedBoxComment(g().out.current, "Perform start up logic");
    const std::string kind(routineKind);
    if (P3109_fCSharp()) {
        P3109_Line(P3109_Format("lReturnCode = X_START_COMPONENT_ROUTINE( %s, DqooDef.%s );",
                                GEN_COMPONENT_ROUTINE_ARGS, kind.c_str()));
        P3109_Line("if ( lReturnCode != DqooDef.X_COMP_RETURN_OK ) return lReturnCode;");
        return;
    }
    /* the parsed routine commands carry no message routing options */
    P3109_Line("X_START_COMPONENT_ROUTINE(" + kind + ", 0, 0)");
}

void P3109_EmitTerminateComponentRoutine()
{
    // Both box comments come before the single terminate line. C# returns the terminate call's
    // result, while C writes the bare macro.
    P3109_WriteDashedBoxComment(g().out.current, "Invoke shutdown routine");
    P3109_WriteDashedBoxComment(g().out.current, "Terminate");
    P3109_Line(P3109_fCSharp() ? P3109_Format("return X_TERMINATE_COMPONENT_ROUTINE( %s );", GEN_COMPONENT_ROUTINE_ARGS)
                               : std::string("X_TERMINATE_COMPONENT_ROUTINE"));
}

namespace {

/* C# has no statement macros: the dispatch is a call of the run time's
** method that answers the return code, followed by the routine's end when
** the code is not X_COMP_RETURN_OK. */
void writeCSharpDispatch(const std::string& kind, int iEnding, int32_t lDispatchId, const std::string& suffix)
{
    // Inside a component routine, the dispatch passes the routine info, the active function at
    // entry and the negotiable components. Elsewhere it passes nulls and 0 in those places.
    const bool routine = P3109_fInComponentRoutine();
    const std::string caller = routine ? "RoutineInfo, pSTACKActiveCompRtnX_Fun, ulNoofNegotiableComps, aNegotiableComps"
                                       : "null, null, 0, null";
    P3109_Line("lReturnCode = X_DISPATCH_COMPONENT_COMMAND" + suffix + "( " + std::to_string(lDispatchId) + ", " +
               caller + ", pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + kind + " );");
    std::string end;
    // The checks run in this order. In the main routine (neither a component routine nor a
    // subroutine), the routine end with X_SUBR_FAILED is used even when iEnding is 0. iEnding 0
    // aborts a routine. A component routine returns the code itself, and a subroutine reports
    // failure.
    if (!routine && !P3109_fInSubroutine())
        end = P3109_CSharpRoutineEnd("X_GloDef.X_SUBR_FAILED");
    else if (iEnding == 0)
        end = "return X_GloDef.X_SUBR_ABORTED;";
    else if (routine)
        end = "return lReturnCode;";
    else
        end = "return X_GloDef.X_SUBR_FAILED;";
    P3109_Line("if ( lReturnCode != DqooDef.X_COMP_RETURN_OK ) " + end);
}

}  // namespace

void P3109_EmitComponentDispatch(std::string_view kind, int iEnding, int32_t lDispatchId, std::string_view suffix)
{
    // Nothing is written without a context, when the context's lZophxUsed is zero, or for a
    // command with no id (-1).
    const FFC_CONTEXT* ctx = P3109_Context();
    if (!ctx || !ctx->lZophxUsed || lDispatchId == -1)
        return;
    const std::string k(kind), sfx(suffix);
    if (P3109_fCSharp()) {
        writeCSharpDispatch(k, iEnding, lDispatchId, sfx);
        return;
    }
    // In C, the last macro argument is the statement run on a failed dispatch, and the closing
    // parenthesis is appended with it below. For example, in a subroutine with id 42, ending 1 and
    // no suffix, the line is X_DISPATCH_COMPONENT_COMMAND( 42L, pX_NULL, pX_NULL, 0, pX_NULL,
    // X_COMP_DISPATCH_ZOPHX_COMMAND, X_SUBR_CHECK_DISPATCH( lReturnCode ) ).
    std::string line =
        P3109_fInComponentRoutine()
            ? P3109_Format("X_DISPATCH_COMPONENT_COMMAND%s( %ldL, &(RoutineInfo), pSTACKActiveCompRtnX_Fun, "
                           "ulNoofNegotiableComps, aNegotiableComps, %s, ",
                           sfx.c_str(), static_cast<long>(lDispatchId), k.c_str())
            : P3109_Format("X_DISPATCH_COMPONENT_COMMAND%s( %ldL, pX_NULL, pX_NULL, 0, pX_NULL, %s, ", sfx.c_str(),
                           static_cast<long>(lDispatchId), k.c_str());
    // The failure statement is chosen in the same order as in the C# form, so both languages end a
    // failed dispatch the same way.
    if (!P3109_fInComponentRoutine() && !P3109_fInSubroutine())
        line += "X_MAIN_CHECK_DISPATCH( lReturnCode, " + P3109_ModuleName() + " ) )";
    else if (iEnding == 0)
        line += "X_SUBR_ABORT )";
    else if (P3109_fInComponentRoutine())
        line += "return(lReturnCode); )";
    else
        line += "X_SUBR_CHECK_DISPATCH( lReturnCode ) )";
    P3109_Line(line);
}

// SET, SIGNAL and SET_REF differ only in the command whose id is dispatched. None of them has an
// evaluation fallback, so a command without an id yields only its prologue.
void P3109_EmitSet()
{
    P3109_EmitCommandPrologue();
    dispatchCommand();
}

void P3109_EmitSignal()
{
    P3109_EmitCommandPrologue();
    dispatchCommand();
}

void P3109_EmitSetRef()
{
    P3109_EmitCommandPrologue();
    dispatchCommand();
}

void P3109_EmitInvoke()
{
    dispatchOrEvaluate();
}
void P3109_EmitAssign()
{
    dispatchOrEvaluate();
}
void P3109_EmitPerform()
{
    dispatchOrEvaluate();
}

void P3109_EmitIfRef()
{
    P3109_EmitCommandPrologue();
    // Registers the static result field with its C and C# declarations and initial values. The
    // dispatch below writes the condition's result into it.
    CGEN_AddStaticWorkingEntry(0, "X_COMP_RETURN_CODE lIfRefCommandResult", "INSTANCE(lIfRefCommandResult) = FALSE;",
                               "public int lIfRefCommandResult", "pGlobal1.lIfRefCommandResult = 0;",
                               GEN_STATIC_UNIQUE);
    // The kind text carries a second, by-reference argument for the result, and the "_1" form of
    // the dispatch macro is named.
    P3109_EmitComponentDispatch(P3109_fCSharp()
                                    ? "DqooDef.X_COMP_DISPATCH_ZOPHX_CONDITION, ref pGlobal1.lIfRefCommandResult"
                                    : "X_COMP_DISPATCH_ZOPHX_CONDITION, &(INSTANCE(lIfRefCommandResult))",
                                1, dispatchId(), "_1");
    P3109_Line(P3109_fCSharp() ? "if (pGlobal1.lIfRefCommandResult == DqooDef.X_COMP_RETURN_TRUE)"
                               : "if (INSTANCE(lIfRefCommandResult) == X_COMP_RETURN_TRUE)");
    // The brace is left open here, so the commands of the IF_REF body follow inside it.
    P3109_Line("{");
}

void P3109_EmitFor()
{
    FFC_CONTEXT* ctx = P3109_Context();
    // A new label number is pushed for the loop's continue and leave points. P3109_EmitEndFor pops
    // it, so FOR and ENDFOR must pair up.
    if (ctx)
        ctx->ulLabelNumber = P31O2_ulPushLabelNumber(ctx);
    P3109_EmitLabelTarget();
    P3109_WriteComment("Define the starting point of the FOR Loop");
    // The outer brace scopes the loop's two variables, and P3109_EmitEndFor closes it after
    // destroying the iterator.
    P3109_Line("{");
    P3109_IndentIn();
    GEN_BLOCK_ENTRY& block = innermost();
    // The iterator's dispatch id is kept on the innermost block entry. P3109_EmitEndFor,
    // P3109_EmitReleaseIterators and P3109_lForLoopsLeftByGoto treat a block with a positive value
    // as an open FOR loop.
    block.lIterator2 = dispatchId();
    const std::string n = forNumber();
    const bool cs = P3109_fCSharp();
    P3109_Line(cs ? "Object pvForLoopIterator" + n + " = null;" : "X_PVOID pvForLoopIterator" + n + " = pX_NULL;");
    P3109_Line(cs ? "Object lForCommandResult" + n + "  = 0;" : "X_COMP_RETURN_CODE lForCommandResult" + n + "  = 0;");
    P3109_WriteComment("Begin an infinite loop");
    P3109_Line(cs ? "while ( true )" : "while ( 1 )");
    P3109_Line("{");
    P3109_IndentIn();
    P3109_EmitCommandPrologue();
    P3109_LineAt(1, " ");
    // Each pass asks the run time for the next step of the iterator. Any result other than
    // X_COMP_RETURN_TRUE breaks out of the while loop to the iterator's release.
    P3109_EmitComponentDispatch(
        cs ? "DqooDef.X_COMP_DISPATCH_ITERATOR_STEP, ref pvForLoopIterator" + n + ", ref lForCommandResult" + n
           : "X_COMP_DISPATCH_ITERATOR_STEP, &pvForLoopIterator" + n + ", &lForCommandResult" + n,
        1, block.lIterator2, "_2");
    P3109_WriteComment("Exit loop if iterator has indicated that there is no more to process");
    P3109_Line(cs ? "if ( ((int)lForCommandResult" + n + ") != DqooDef.X_COMP_RETURN_TRUE ) break;"
                  : "if ( lForCommandResult" + n + " != X_COMP_RETURN_TRUE ) break;");
    P3109_EmitFatalErrorBreak();
}

namespace {

/* The end of one FOR loop's iterator: the run time releases it. */
void destroyIterator(const GEN_BLOCK_ENTRY& block)
{
    // Rebuilds the same name suffix that forNumber gave when the loop was opened, so the destroy
    // call names the loop's own iterator variable.
    const std::string n = std::to_string(block.lLineNumber);
    P3109_EmitComponentDispatch(P3109_fCSharp() ? "DqooDef.X_COMP_DISPATCH_ITERATOR_DESTROY, ref pvForLoopIterator" + n
                                                : "X_COMP_DISPATCH_ITERATOR_DESTROY, &pvForLoopIterator" + n,
                                1, block.lIterator2, "_1");
}

}  // namespace

void P3109_EmitReleaseIterators(int32_t lLoops)
{
    /* a FOR block keeps its iterator's dispatch id (ids start at 1) */
    bool first = true;
    // Walks the blocks from the innermost outward, destroying the iterator of each FOR block until
    // lLoops are released. A negative lLoops is never decremented, so it releases every open loop,
    // while 0 releases none. For example, with lLoops 2 and FOR blocks at depths 5, 3 and 1, the
    // iterators at depths 5 and 3 are destroyed.
    for (int16_t depth = g().sBlockDepth; depth > 0 && lLoops != 0; --depth) {
        const GEN_BLOCK_ENTRY& block = g().blocks[static_cast<size_t>(depth)];
        if (block.lIterator2 <= 0)
            continue;
        // The heading comment is written once, before the first destroy, and not at all when no
        // FOR block is found.
        if (first)
            P3109_WriteComment("Release the iterators of the FOR loops left");
        first = false;
        destroyIterator(block);
        if (lLoops > 0)
            --lLoops;
    }
}

namespace {

bool isCommand(const GEN_COMMAND_RECORD& r, std::string_view name)
{
    // The command name is compared over its whole fixed-width field after trailing blanks are
    // trimmed.
    return P3109_TrimRight(std::string_view(r.acName, sizeof r.acName)) == name;
}

/* A routine of a component begins at a command named ...ROUTINE (not
** ENDROUTINE); a label is looked for inside the current one only. */
bool beginsRoutine(const GEN_COMMAND_RECORD& r)
{
    const std::string name = P3109_TrimRight(std::string_view(r.acName, sizeof r.acName));
    // "MYROUTINE" qualifies. "ROUTINE" alone is only 7 characters, so it does not, and
    // "ENDROUTINE" is excluded by name.
    return name.size() > 7 && name.compare(name.size() - 7, 7, "ROUTINE") == 0 && name != "ENDROUTINE";
}

}  // namespace

// Returns how many open FOR loops a GOTO to the label leaves. The result is 0 when no loop is open
// or the label lies within the same loops, and -1, meaning all of them, when the label or the
// current command cannot be found. Every command record is read into a list, and the current
// command is located by its number and sequence.
int32_t P3109_lForLoopsLeftByGoto(std::string_view label)
{
    bool open = false;
    for (int16_t depth = g().sBlockDepth; depth > 0 && !open; --depth)
        open = g().blocks[static_cast<size_t>(depth)].lIterator2 > 0;
    if (!open)
        return 0;
    std::string wanted = P3109_TrimRight(label);
    const GEN_COMMAND_RECORD& current = P3109_CurrentCommand();
    std::vector<GEN_COMMAND_RECORD> list;
    size_t at = SIZE_MAX;
    uint16_t number = 0, sequence = 0;
    GEN_COMMAND_RECORD r;
    while (P3109_sNextCommandRecord(number, sequence, r) == 0) {
        if (r.usNumber == current.usNumber && r.usSequence == current.usSequence)
            at = list.size();
        // Each stored copy has its field table pointer cleared, so the list holds no field tables.
        r.pFieldTable = nullptr;
        list.push_back(r);
    }
    const auto labelOf = [&](size_t i) {
        return P3109_TrimRight(std::string_view(list[i].acLabel, sizeof list[i].acLabel));
    };
    /* *FIRST is the first label of the source */
    if (wanted == "*FIRST") {
        // *FIRST becomes the first non-empty label in the whole command list.
        wanted.clear();
        for (size_t i = 0; i < list.size() && wanted.empty(); ++i)
            wanted = labelOf(i);
    }
    // -1 is returned here when the current command was not among the records or no label is left
    // to look for.
    if (at == SIZE_MAX || wanted.empty())
        return -1;
    const auto labelled = [&](size_t i) { return labelOf(i) == wanted; };
    /* a label further down: every ENDFOR passed that closes no FOR opened
    ** on the way closes one of the loops open here (a label on an ENDFOR
    ** lies inside its loop, before the loop's end) */
    int32_t depth = 0, left = 0;
    // The forward search stops at ENDROUTINE. For example, from inside one loop, the commands FOR,
    // ENDFOR, ENDFOR and then the label: the FOR raises depth to 1, the first ENDFOR closes it,
    // and the second ENDFOR finds depth 0, counts one loop left and resets depth. The label then
    // returns 1.
    for (size_t i = at + 1; i < list.size() && !isCommand(list[i], "ENDROUTINE"); ++i) {
        // The label is tested before the command is counted, so a label on an ENDFOR does not
        // count that ENDFOR's loop.
        if (labelled(i))
            return left;
        if (isCommand(list[i], "FOR"))
            ++depth;
        else if (isCommand(list[i], "ENDFOR") && depth-- == 0)
            ++left, depth = 0;
    }
    /* a label further up: every FOR passed that no ENDFOR on the way
    ** closes opened one of the loops open here (a FOR's label lies before
    ** its loop) */
    depth = left = 0;
    // The backward search starts at the current command itself and moves to index 0. The current
    // command can match the label, which returns 0, but it is never counted as a FOR or ENDFOR.
    for (size_t i = at + 1; i-- > 0;) {
        if (i < at && isCommand(list[i], "ENDFOR"))
            ++depth;
        else if (i < at && isCommand(list[i], "FOR") && depth-- == 0)
            ++left, depth = 0;
        if (labelled(i))
            return left;
        // The routine start is checked after its label, so a label on the routine's own first
        // command is still found.
        if (beginsRoutine(list[i]))
            break;
    }
    /* not in this routine: every loop is left */
    return -1;
}

void P3109_EmitEndFor()
{
    // The continue point comes before the while loop's closing brace, so a loop-continue reaches
    // the next iterator step.
    P3109_WriteContinuePoint();
    P3109_EmitCommandPrologue();
    P3109_IndentOut();
    P3109_Line("}");
    P3109_WriteComment("End of the for loop");
    // The leave point follows the while loop so that leaving reaches the iterator's destruction.
    // The destroy must come before the outer brace closes, because the iterator variable is
    // declared in that scope.
    P3109_WriteLeavePoint();
    destroyIterator(innermost());
    P3109_IndentOut();
    P3109_Line("}");
    FFC_CONTEXT* ctx = P3109_Context();
    if (ctx)
        ctx->ulLabelNumber = P31O2_ulPopLabelNumber(ctx);
}

void P3109_EmitComponentHeaderTable(const GEN_COMPONENT_HEADER_TABLE* pTable, GEN_STREAM cStream, GEN_STREAM csStream,
                                    uint16_t usIndent)
{
    // A missing table, or one with no members, writes nothing to either stream.
    if (!pTable || pTable->members.empty())
        return;
    P3109_WriteLine(cStream, 0, " ");
    P3109_WriteLine(csStream, 0, " ");
    /* a table without included members still closes */
    size_t last = pTable->members.size();
    for (size_t i = 0; i < pTable->members.size(); ++i)
        if (pTable->members[i].fIncluded)
            last = i;
    const int16_t at = static_cast<int16_t>(usIndent);
    // With no included member, C still gets a one-element array holding pX_NULL, and C# gets an
    // empty initializer.
    if (last == pTable->members.size()) {
        P3109_WriteLine(cStream, at, "static const X_PVOID " + pTable->name + "[] = { pX_NULL };");
        P3109_WriteLine(csStream, at, "static X_COMP_HEADER[] " + pTable->name + " = { };");
        return;
    }
    P3109_WriteLine(cStream, at, "static const X_PVOID " + pTable->name + "[] = {");
    P3109_WriteLine(csStream, at, "static X_COMP_HEADER[] " + pTable->name + " = {");
    long number = 0;
    for (size_t i = 0; i < pTable->members.size(); ++i) {
        const GEN_COMPONENT_HEADER_MEMBER& m = pTable->members[i];
        if (!m.fIncluded)
            continue;
        const char* end = i == last ? " };" : " ,";
        P3109_WriteLine(cStream, static_cast<int16_t>(usIndent + 3),
                        P3109_Format("/* [%ld] */ ( (X_PVOID) &(%s) )%s", number, m.text.c_str(), end));
        P3109_WriteLine(csStream, static_cast<int16_t>(usIndent + 3),
                        P3109_Format("/* [%ld] */ ( (%s) )%s", number, m.text.c_str(), end));
        ++number;
    }
}

void P3109_EmitComponentDispatchIdTable(const GEN_COMPONENT_DISPATCH_TABLE* pTable, GEN_STREAM cStream,
                                        GEN_STREAM csStream, uint16_t usIndent)
{
    if (!pTable)
        return;
    std::vector<int32_t> ids = pTable->ids;
    // An empty id list is written as the single id -1, so the array is never empty.
    if (ids.empty())
        ids.push_back(-1);
    P3109_WriteLine(cStream, 0, " ");
    std::string c = "static const X_COMP_DISPATCH_ID " + pTable->name + "[] = {";
    std::string cs = "static int[] " + pTable->name + " = {";
    const std::string continuation(13, ' ');
    // The first line holds at most 3 ids after the opening text. Each later line starts with 13
    // blanks and holds up to 12 ids. For example, ids 1 to 5 give "...= {1L,2L,3L" and then "
    // ,4L,5L};".
    size_t onLine = 0, perLine = 3;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (onLine == perLine) {
            P3109_WriteLine(cStream, static_cast<int16_t>(usIndent), c);
            P3109_WriteLine(csStream, static_cast<int16_t>(usIndent + 3), cs);
            c = cs = continuation;
            onLine = 0;
            perLine = 12;
        }
        const long id = ids[i];
        c += P3109_Format(i == 0 ? "%ldL" : ",%ldL", id);
        cs += P3109_Format(i == 0 ? "%ld" : ",%ld", id);
        ++onLine;
    }
    // The C# line is indented 3 columns deeper than the C line, and only C ids carry the L suffix.
    P3109_WriteLine(cStream, static_cast<int16_t>(usIndent), c + "};");
    P3109_WriteLine(csStream, static_cast<int16_t>(usIndent + 3), cs + "};");
}
