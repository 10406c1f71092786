/*
** list_entries.cpp: the commands that work on the entries of a list:
** ADD_ENTRY, UPD_ENTRY, DLT_ENTRY, INZ_LIST, CLR_LIST, DLT_LIST, SORT_LIST,
** GET_ENTRY and LOC_ENTRY.
**
** A working list moves its entries itself: the command fetches the routine
** from the list's operation table and copies the entry between the
** function's fields and the list with the list's ASSEMBLE and DISASSEMBLE
** macros. Every other list (and ADD_ENTRY of a working list that counts its
** entries in one of its own fields) hands the entry to a run-time routine
** that receives the conditions and does the copying itself.
*/
#include <algorithm>

#include "generator/core/model/field_values.h"
#include "generator/core/model/gen_chains.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/emitters/emit_support.h"
#include "generator/emitters/emitters.h"
#include "generator/emitters/list_support.h"
#include "generator/expressions/expr_routines.h"

namespace {

void blank()
{
    // A line holding one blank at indent 0, which separates declarations from statements in the
    // generated block.
    P3109_LineAt(0, " ");
}

bool cs()
{
    return P3109_fCSharp();
}

std::string conditions()
{
    // The condition array that is handed to the run-time routines. The operation-table routines
    // get null() in its place.
    return P3109_Instance("X_Cond");
}

/* The null argument and the reference to a variable of the first list. */
const char* null()
{
    return cs() ? "null" : "pX_NULL";
}
std::string reference(const std::string& name)
{
    // For an adjustment named A this gives "ref pGlobal1.A" in C# and "&(INSTANCE(A))" in C, so
    // the routine can change the variable in place.
    return cs() ? "ref pGlobal1." + name : "&(INSTANCE(" + name + "))";
}

/* A work variable of a list count: long with ZOPH2; C# counts in int. */
const char* countType(bool fZoph2)
{
    // For example: C with ZOPH2 gives X_LIST_COUNT, C without it gives X_SHORT, and C# always
    // gives int.
    return cs() ? "int" : fZoph2 ? "X_LIST_COUNT" : "X_SHORT";
}

/* A routine of the list's operation table called through its variable. */
std::string callOperation(const char* variable)
{
    // C wraps the pointer variable in parentheses, giving "(pfnAddEntry)( ... )" as a call through
    // it; C# calls the delegate variable by its bare name.
    return cs() ? std::string(variable) : "(" + std::string(variable) + ")";
}

/* The operation-table form serves working lists. */
bool operationTable(const GEN_LIST_DEFINITION& list)
{
    // Only lists of kind 'W' qualify. Browse ('B') and every other kind go through the run-time
    // routines.
    return list.cKind == 'W';
}

std::string yesNoText()
{
    // Only "*NO" gives NO. Any other value, and an INZ_ENTRY left empty, gives YES.
    return P3109_Parm("INZ_ENTRY") == "*NO" ? "NO" : "YES";
}

/* The routine's declaration and its pointer line, then a blank line. */
void declareOperation(const GEN_LIST_DEFINITION& list, const char* type, const char* member, int iIndent = 3)
{
    // The type goes on its own line and the variable on the next, indented, with '*' in C to make
    // it a pointer. It is set from the matching member of the list's operation table, and every
    // caller writes it right after an opening brace, before any statement.
    P3109_Line(type);
    P3109_Line(std::string(static_cast<size_t>(iIndent), ' ') + (cs() ? "" : "*") + member + " = " +
               P3109_ListSlotMember(list, P3109_Deref("pOperationTable", member)) + ";");
    blank();
}

/* The value of a number field moved into a work variable, long with ZOPH2
** (one it cannot hold as -1: no entry has that number). */
void moveNumber(std::string_view keyword, std::string_view variable)
{
    GEN_FIELD_INFO field;
    // When the keyword names no used field, nothing is written.
    if (!P3109_fFindUsedField(P3109_Parm(keyword), field))
        return;
    P3109_WriteGetHeldWhole(field, variable);
}

/* The top entry of a browse list that shows the current entry goes back
** beyond the last entry. */
void resetTopEntry(const GEN_LIST_DEFINITION& list)
{
    // Only a browse list whose TOP_ENTRY is *CURRENT is touched; the callers call this before the
    // run time refills or drops entries.
    if (list.cKind != 'B' || list.cTopCurrent != 'Y')
        return;
    // Without ZOPH2, and in C#, the element is set directly through pX_List. With ZOPH2 in C, the
    // macros first cast the element to its own layout and then set the member.
    if (!P3109_fZoph2Used() || cs()) {
        P3109_Line("pX_List[" + list.vectorName + "].svTopEntry = V_MAXIMUM_VALUE + 1;");
        return;
    }
    P3109_Line("X_CAST_LIST_FROM_NO( pX_List, " + list.vectorName + ", pX_Fun )");
    P3109_Line("X_SET_LIST_COMMON_ELEMENT( svTopEntry, (V_MAXIMUM_VALUE + 1) )");
}

/* The steps every command shares around its own code: the prologue, the
** frame, the list, its conditions and the entry mode before; the fatal test
** and the frame after. */
struct Frame {
    // Whether a variable frame was opened, so that close() terminates it.
    bool frame = false;
    // Null when the list was not found; every caller then returns at once.
    GEN_LIST_DEFINITION* list = nullptr;
    // The entry-mode text; it stays empty when the command asks for no conditions.
    std::string mode;
};

// The order is: the prologue, the optional frame, the list lookup, then the condition test and the
// entry mode. The last two are written only when the list exists and fConditions is set.
Frame open(const char* listKeyword, bool fFrame, bool fConditions)
{
    Frame f;
    P3109_EmitCommandPrologue();
    // A frame is opened only when the caller wants one and the frame indicator is set.
    f.frame = fFrame && P3109_fFrameIndicator();
    if (f.frame)
        EXPR_WriteDefineVarFrame(P3109_ExpressionWriter(), 1);
    f.list = P3109_pFindListOrReport(P3109_Parm(listKeyword));
    if (!f.list || !fConditions)
        return f;
    P3109_EmitConditionTest(f.list->conditions, GEN_CONDITIONS_TEST);
    f.mode = P3109_EmitListEntryMode(P3109_ParmField("WITH_MODE"));
    return f;
}

void close(const Frame& f, bool fFatalTest = true)
{
    // The fatal test comes first, so that it lies inside the frame that is then terminated.
    if (fFatalTest)
        P3109_EmitFatalErrorTest();
    if (f.frame)
        EXPR_WriteTerminateVarFrame(P3109_ExpressionWriter(), 1);
}

// Without a real AFTER entry this is a plain add. Otherwise it adds after an entry number that is
// first moved from the AFTER field into a work variable.
void addByOperationTable(const GEN_LIST_DEFINITION& list, const std::string& mode)
{
    const std::string& l = list.vectorName;
    P3109_WriteOpenBrace();
    const std::string after = P3109_Parm("AFTER");
    // For example, an empty AFTER or "*LAST" takes the plain path, while a field name takes the
    // add-after path.
    if (after.empty() || after[0] == '*') {
        declareOperation(list, "X_Add_Entry_Fcn", "pfnAddEntry");
        // The entry is moved with true into the list before the add routine runs, as UPD_ENTRY
        // also does. GET_ENTRY and LOC_ENTRY move with false after the fetch.
        P3109_Line(P3109_ListEntryMove(list, true));
        blank();
        P3109_Line(callOperation("pfnAddEntry") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + null() + ", " + l +
                   ", pX_List, YES, NO, " + mode + ", NO );");
        P3109_WriteCloseBrace();
        return;
    }
    const bool zoph2 = P3109_fZoph2Used();
    // The variable's name follows its type: lcAfterEntry is the long form and sAfterEntry the
    // short form.
    const std::string variable = zoph2 ? "lcAfterEntry" : "sAfterEntry";
    P3109_Line(countType(zoph2));
    // C# requires a local to be assigned before use, so it gets "= 0"; C only declares it.
    P3109_Line("   " + variable + (cs() ? " = 0;" : ";"));
    declareOperation(list, "X_Add_Entry_After_Fcn", "pfnAddEntryAfter");
    moveNumber("AFTER", variable);
    blank();
    P3109_Line(P3109_ListEntryMove(list, true));
    blank();
    // The adjustment is passed by reference so that the add-after routine can update the list's
    // static adjustment variable.
    P3109_Line(callOperation("pfnAddEntryAfter") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + null() + ", " + l +
               ", pX_List, YES, NO, " + mode + ", NO, " + variable + ", " + reference(list.adjustment) + " );");
    P3109_WriteCloseBrace();
}

void addByRuntime(const GEN_LIST_DEFINITION& list, const std::string& mode)
{
    const std::string& l = list.vectorName;
    const std::string after = P3109_Parm("AFTER");
    // The opposite test to the operation-table path: a non-empty AFTER that does not start with
    // '*' adds after an entry. The run time receives that entry as a field vector, not as a moved
    // value.
    if (!after.empty() && after[0] != '*') {
        P3109_Line(P3109_RunTime("X_Add_Entry_After") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + conditions() + ", " + l +
                   ", pX_List, YES, " + yesNoText() + ", " + mode + ", YES, " +
                   P3109_RequiredFieldVector("AFTER", P3109_ParmField("AFTER")) + ", " +
                   reference(list.adjustment) + " );");
        return;
    }
    P3109_Line((P3109_fCSharp() ? "X_RUN_DLL.X_Add_Entry( pX_Ids, pX_Pro, pX_Fun, pX_Fld, "
                                : "X_Add_Entry( pX_Ids, pX_Pro, pX_Fun, pX_Fld, ") +
               conditions() + ", " + l + ", pX_List, YES, " + yesNoText() + ", " + mode + ", YES );");
}

void deleteByOperationTable(const GEN_LIST_DEFINITION& list)
{
    const bool zoph2 = P3109_fZoph2Used();
    const std::string variable = zoph2 ? "lcDltEntry" : "sDltEntry";
    // With *CURRENT the entry number is read at run time from the list's current entry, not from a
    // field.
    const bool current = P3109_Parm("NUMBER") == "*CURRENT";
    P3109_WriteOpenBrace();
    P3109_Line(countType(zoph2));
    P3109_Line("   " + variable + (cs() ? " = 0;" : ";"));
    const std::string& l = list.vectorName;
    // The pointer to the list element takes the element's layout: C# uses the element itself, C
    // without ZOPH2 uses struct X_LIST, and C with ZOPH2 uses X_LIST_2 or X_LIST_1.
    if (cs()) {
        P3109_Line("X_LIST");
        P3109_Line("   pList = pX_List[" + l + "];");
    } else if (!zoph2) {
        P3109_Line("struct X_LIST");
        P3109_Line("   *pList = &( pX_List[" + l + "] );");
    } else if (list.Level2()) {
        P3109_Line("X_LIST_2");
        P3109_Line("   *pList = &((X_LIST_2*) pX_List)[" + l + "];");
    } else {
        // A level-1 list is reached by indexing the table as X_LIST_2 and then casting, so under
        // ZOPH2 every slot has the size of X_LIST_2.
        P3109_Line("X_LIST_1");
        P3109_Line("   *pList = ((X_LIST_1*)( &((X_LIST_2*) pX_List)[" + l + "] ));");
    }
    P3109_Line("X_Dlt_Entry_Fcn");
    P3109_Line(cs() ? "   pfnDltEntry = pList.pOperationTable.pfnDltEntry;"
                    : "   *pfnDltEntry = pList->pOperationTable->pfnDltEntry;");
    blank();
    if (current) {
        // The member name follows the layout: sCurrentEntry without ZOPH2, lcCurrentEntry at level
        // 2, and sCurrentEntry1 at level 1.
        const char* member = !zoph2 ? "sCurrentEntry" : list.Level2() ? "lcCurrentEntry" : "sCurrentEntry1";
        P3109_Line(variable + " = " + P3109_Deref("pList", member) + ";");
        blank();
    } else {
        moveNumber("NUMBER", variable);
    }
    // The delete routine receives the entry number by value and the list's adjustment by
    // reference.
    P3109_Line(callOperation("pfnDltEntry") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + variable + ", " + l +
               ", pX_List, " + reference(list.adjustment) + " );");
    P3109_WriteCloseBrace();
}

/* The entry count and loop head of LOC_ENTRY. */
void writeEntryLoop(const GEN_LIST_DEFINITION& list)
{
    const std::string& l = list.vectorName;
    // The count is copied once before the loop, and the loop runs from 1 up to and including it.
    // For example, a count of 3 gives i = 1, 2, 3.
    if (!P3109_fZoph2Used()) {
        P3109_Line("sEntrys = pX_List[" + l + "].sCurrentEntrys;");
        blank();
        P3109_Line("for ( i = 1; i <= sEntrys; i++ )");
        return;
    }
    // With ZOPH2 the count is read from lcCountEntrys at level 2 or from sCountEntrys1 at level 1.
    P3109_Line("lcEntrys = " + P3109_ListSlotMember(list, list.Level2() ? "lcCountEntrys" : "sCountEntrys1") + ";");
    blank();
    P3109_Line("for ( i = 1; i <= lcEntrys; i++ )");
}

/* The WHERE test of LOC_ENTRY: true when one was written. */
bool writeWhereTest()
{
    // A condition routine recorded for the command is tested by its truth value. Only when it
    // yields no name does the WHERE keyword's text become a logical evaluation routine whose
    // result is compared with YES.
    if (const char* reference = P3109_pRoutineReference()) {
        std::string call, name;
        EXPR_BuildConditionRoutineCall(P3109_ExpressionWriter(), reference, &call, &name);
        if (!name.empty()) {
            P3109_WriteComment("If this entry matches the WHERE clause");
            P3109_Line("if ( " + name + "( " + P3109_StdParms() + " ) )");
            P3109_WriteOpenBrace();
            return true;
        }
    }
    const std::string where = P3109_ParmField("WHERE");
    // With a blank WHERE no test is written, so the first entry the loop selects is taken.
    if (P3109_TrimRight(where).empty())
        return false;
    const std::string routine = P3109_pszMakeEvaluationName(where, GEN_EVAL_LOGICAL, where.size(), where,
                                                            GEN_EVAL_UNNAMED, GEN_EVAL_SHARE_NAMED, 0)
                                    ->name;
    P3109_WriteComment("If this entry matches the WHERE clause");
    P3109_Line("if ( " + routine + "(" + P3109_StdParms() + ") == YES )");
    P3109_WriteOpenBrace();
    // True tells the caller to write the extra closing brace of the if.
    return true;
}

}  // namespace

void P3109_EmitAddEntry()
{
    // ADD_ENTRY takes a frame and the list's conditions and entry mode.
    const Frame f = open("TO_LIST", true, true);
    if (!f.list)
        return;
    // A working list that counts its entries in one of its own fields (lCounterInList) still goes
    // to the run time.
    if (operationTable(*f.list) && f.list->lCounterInList == 0)
        addByOperationTable(*f.list, f.mode);
    else
        addByRuntime(*f.list, f.mode);
    close(f);
}

void P3109_EmitUpdEntry()
{
    const Frame f = open("IN_LIST", true, true);
    if (!f.list)
        return;
    const GEN_LIST_DEFINITION& list = *f.list;
    const std::string& l = list.vectorName;
    // A list that is not a working list goes to the run time with its conditions. A working list
    // calls pfnUpdEntry with null conditions after moving the entry in.
    if (!operationTable(list)) {
        P3109_Line((P3109_fCSharp() ? "X_RUN_DLL.X_Upd_Entry( pX_Ids, pX_Pro, pX_Fun, pX_Fld, "
                                    : "X_Upd_Entry( pX_Ids, pX_Pro, pX_Fun, pX_Fld, ") +
                   conditions() + ", " + l + ", pX_List, " + f.mode + ", YES );");
    } else {
        P3109_WriteOpenBrace();
        declareOperation(list, "X_Upd_Entry_Fcn", "pfnUpdEntry");
        P3109_Line(P3109_ListEntryMove(list, true));
        blank();
        P3109_Line(callOperation("pfnUpdEntry") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + null() + ", " + l +
                   ", pX_List, " + f.mode + ", NO );");
        P3109_WriteCloseBrace();
    }
    close(f);
}

void P3109_EmitDltEntry()
{
    // DLT_ENTRY writes no condition test and no entry mode.
    const Frame f = open("FROM_LIST", true, false);
    if (!f.list)
        return;
    const GEN_LIST_DEFINITION& list = *f.list;
    P3109_WriteComment("Attempt to delete the specified list entry");
    if (operationTable(list)) {
        deleteByOperationTable(list);
    } else {
        const std::string number = P3109_Parm("NUMBER");
        // The run time receives NUMBER as a field vector, whatever value it holds, and resolves
        // the entry itself.
        const std::string entry = P3109_KeywordFieldVector("NUMBER");
        if (P3109_fCSharp())
            P3109_Line("X_RUN_DLL.X_Dlt_Entry( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + entry + ", pX_List, " +
                       list.vectorName + ", ref pGlobal1." + list.adjustment + " );");
        else
            P3109_Line("X_Dlt_Entry( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + entry + ", pX_List, " + list.vectorName +
                       ", &(INSTANCE(" + list.adjustment + ")) );");
    }
    close(f);
}

void P3109_EmitInzList()
{
    const Frame f = open("NAMED", true, true);
    if (!f.list)
        return;
    const GEN_LIST_DEFINITION& list = *f.list;
    const std::string& l = list.vectorName;
    // The entry count is written as a literal taken from the command's NUM_ENTRYS value.
    const std::string entries = std::to_string(P3109_ParmNumber("NUM_ENTRYS"));
    if (!operationTable(list)) {
        // The top entry is reset first, so that the run time's initialisation starts from a top
        // entry beyond the last one.
        resetTopEntry(list);
        P3109_Line(P3109_RunTime("X_Inz_Entries") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + conditions() + ", " + l +
                   ", pX_List, YES, " + yesNoText() + ", " + entries + ", " + f.mode + " );");
    } else {
        // A bare block in plain lines, with the declaration indented by 6 so that it sits inside
        // these braces.
        P3109_Line("{");
        declareOperation(list, "   X_Inz_Entries_Fcn", "pfnInzEntries", 6);
        P3109_Line("   " + callOperation("pfnInzEntries") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + null() + ", " + l +
                   ", pX_List, YES, NO, " + entries + ", " + f.mode + " );");
        P3109_Line("}");
    }
    close(f);
}

/* CLR_LIST and DLT_LIST: every entry dropped. */
void P3109_EmitClrList()
{
    // CLR_LIST takes no frame, no conditions and no entry mode.
    const Frame f = open("NAMED", false, false);
    if (!f.list)
        return;
    const GEN_LIST_DEFINITION& list = *f.list;
    const std::string& l = list.vectorName;
    P3109_WriteComment("Drop all entries from the list");
    // C# calls the delegate through its member path; C dereferences the table and calls the
    // function pointer in parentheses.
    if (operationTable(list) && cs()) {
        P3109_Line(P3109_ListSlotMember(list, "pOperationTable.pfnDropEntries") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " +
                   l + ", pX_List, YES );");
    } else if (operationTable(list)) {
        P3109_Line("( " + P3109_ListSlotMember(list, "pOperationTable->pfnDropEntries") +
                   " )( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + l + ", pX_List, YES );");
    } else {
        resetTopEntry(list);
        P3109_Line((P3109_fCSharp() ? "X_RUN_DLL.X_Drop_Entries( " : "X_Drop_Entries( ") +
                   std::string("pX_Ids, pX_Pro, pX_Fun, pX_Fld, ") + l + ", pX_List, YES );");
    }
    close(f);
}

void P3109_EmitDltList()
{
    // DLT_LIST writes exactly the code of CLR_LIST.
    P3109_EmitClrList();
}

void P3109_EmitSortList()
{
    const Frame f = open("NAMED", false, false);
    if (!f.list)
        return;
    GEN_SORT_ROUTINE_NODE node;
    // The routine name ends with the command's line-number text, so each SORT_LIST gets a routine
    // of its own.
    node.name = "X_Sort_List_" + g().lineNumberText;
    node.listIdentifier = f.list->vectorName;
    node.structureName = "LIST_" + f.list->identifier;
    // A negative count becomes 0, and fields beyond GEN_SORT_KEYS_MAX are dropped.
    const int32_t keys = std::clamp<int32_t>(P3109_ParmCount("BY_FIELDS"), 0, static_cast<int32_t>(GEN_SORT_KEYS_MAX));
    for (int32_t i = 0; i < keys; ++i) {
        GEN_SORT_KEY key;
        key.field = P3109_Padded(P3109_DropNationalChar(P3109_Parm("BY_FIELDS", 0, i)), 10);
        const std::string order = P3109_Parm("BY_FIELDS", 1, i);
        // Only *DESCEND or *DESCENDING sorts downward. Any other order, including an empty one,
        // gives 'A'.
        key.cOrder = order == "*DESCEND" || order == "*DESCENDING" ? 'D' : 'A';
        node.keys.push_back(key);
    }
    /* the C# pass meets the command again: its routine is written once */
    std::vector<GEN_SORT_ROUTINE_NODE>& routines = P3109_SortRoutineList();
    const auto known = std::find_if(routines.begin(), routines.end(),
                                    [&](const GEN_SORT_ROUTINE_NODE& r) { return r.name == node.name; });
    // An entry of the same name is replaced rather than added, so a second pass over the command
    // keeps one routine holding the latest keys.
    if (known != routines.end())
        *known = node;
    else
        routines.push_back(node);
    P3109_WriteComment("Now sort the list (if it has entries in it)");
    P3109_Line(P3109_RunTime("X_Sort_List") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + node.listIdentifier +
               ", pX_List, " + node.name + " );");
    close(f);
}

void P3109_EmitGetEntry()
{
    P3109_EmitCommandPrologue();
    // Set to 'Y' here as in LOC_ENTRY, since both commands write vchLastIOStatus.
    g().emit.cLastIoStatus = 'Y';
    GEN_LIST_DEFINITION* found = P3109_pFindListOrReport(P3109_Parm("FROM_LIST"));
    if (!found)
        return;
    const GEN_LIST_DEFINITION& list = *found;
    const std::string& l = list.vectorName;
    const bool cs = P3109_fCSharp();
    const bool zoph2 = P3109_fZoph2Used();
    const bool working = operationTable(list);
    const bool frame = P3109_fFrameIndicator();
    // Without a frame, a blank line and a brace give the declarations a block of their own, which
    // is closed at the end.
    if (frame) {
        EXPR_WriteDefineVarFrame(P3109_ExpressionWriter(), 1);
    } else {
        blank();
        P3109_WriteOpenBrace();
    }
    P3109_WriteComment("Declare variable and initialize with required entry number");
    const std::string variable = zoph2 ? "lcGetEntry" : "sGetEntry";
    if (zoph2) {
        P3109_Line(cs ? "int" : "X_LIST_COUNT");
        // The C# local gets "= 0" because the language requires definite assignment.
        P3109_Line(cs ? "   lcGetEntry = 0;" : "   lcGetEntry;");
    } else {
        P3109_Line(cs ? "int" : "X_SHORT");
        P3109_Line(cs ? "   sGetEntry = 0;" : "   sGetEntry;");
    }
    if (working)
        declareOperation(list, "X_Get_Entry_Ext_Fcn", "pfnGetEntryExt");
    else
        blank();
    // The entry number is moved from the NUMBER field; nothing is written when that is not a used
    // field.
    moveNumber("NUMBER", variable);
    P3109_WriteComment("Now attempt to locate the list entry that has the specified entry number ");
    if (working) {
        // A result other than NO means the entry was found. It is then moved out with false and
        // the status becomes OKAY; otherwise the status is NO_RECORD.
        P3109_Line("if ( " + callOperation("pfnGetEntryExt") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + null() + ", " +
                   l + ", pX_List, " + variable + ", NO, " + null() + ", TRUE ) != NO ) ");
        P3109_Line("{");
        P3109_Line("   " + P3109_ListEntryMove(list, false));
        blank();
        P3109_Line(cs ? "   " + P3109_CSharpSetIoStatus("X_DBM_OKAY")
                      : "   strcpy( INSTANCE(vchLastIOStatus), X_DBM_OKAY );");
        P3109_Line("}");
        P3109_Line("else");
        P3109_Line("{");
        P3109_Line(cs ? "   " + P3109_CSharpSetIoStatus("X_DBM_NO_RECORD")
                      : "   strcpy( INSTANCE(vchLastIOStatus), X_DBM_NO_RECORD );");
        P3109_Line("}");
        P3109_EmitFatalErrorTest();
    } else {
        /* C# reaches a list of either layout as its element of the table */
        if (cs)
            P3109_Line("pX_List[" + l + "].chScreening = NO;");
        else
            P3109_Line(P3109_ListSlotMember(list, "chScreening") + " = NO;");
        P3109_Line(cs ? "pGlobal1.chEntryChanged = NO;" : "INSTANCE(chEntryChanged) = NO;");
        // ZOPH2 takes X_Get_Entry_2, which receives the long entry number.
        const std::string routine = zoph2 ? "X_Get_Entry_2" : "X_Get_Entry";
        if (cs)
            P3109_Line("pGlobal1.chListEntryMode = X_RUN_DLL." + routine +
                       "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, pGlobal1.X_Cond, " + l + ", pX_List, " + variable +
                       ", YES, ref pGlobal1.chEntryChanged );");
        else
            P3109_Line("INSTANCE(chListEntryMode) = " + routine +
                       "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, INSTANCE(X_Cond), " + l + ", pX_List, " + variable +
                       ", YES, &(INSTANCE(chEntryChanged)) );");
        // The fatal test comes before the status is set from the chListEntryMode that the call
        // returned.
        P3109_EmitFatalErrorTest();
        P3109_WriteComment("Set up normal returned status");
        if (cs) {
            P3109_Line("if (pGlobal1.chListEntryMode == NO)");
            P3109_Line("   pGlobal1.vchLastIOStatus = DqooDef.X_DBM_NO_RECORD;");
            P3109_Line("else");
            P3109_Line("   pGlobal1.vchLastIOStatus = DqooDef.X_DBM_OKAY;");
        } else {
            P3109_Line("if (INSTANCE(chListEntryMode) == NO)");
            P3109_Line("   strcpy(INSTANCE(vchLastIOStatus),X_DBM_NO_RECORD);");
            P3109_Line("else");
            P3109_Line("   strcpy(INSTANCE(vchLastIOStatus),X_DBM_OKAY);");
        }
    }
    // Both branches end by copying the status into the RET_STATUS field.
    P3109_EmitIoStatusToField(P3109_ParmField("RET_STATUS"));
    // The close matches the open: the frame is terminated or the bare brace is closed.
    if (frame)
        EXPR_WriteTerminateVarFrame(P3109_ExpressionWriter(), 1);
    else
        P3109_WriteCloseBrace();
}

void P3109_EmitLocEntry()
{
    const Frame f = open("IN_LIST", true, false);
    if (!f.list)
        return;
    g().emit.cLastIoStatus = 'Y';
    const GEN_LIST_DEFINITION& list = *f.list;
    const std::string& l = list.vectorName;
    const bool cs = P3109_fCSharp();
    const bool zoph2 = P3109_fZoph2Used();
    const bool working = operationTable(list);
    // The status starts as NO_RECORD; only a matching entry sets OKAY and leaves the loop, so a
    // list without a match keeps NO_RECORD.
    P3109_Line(cs ? "pGlobal1.vchLastIOStatus = DqooDef.X_DBM_NO_RECORD;"
                  : "strcpy( INSTANCE(vchLastIOStatus), X_DBM_NO_RECORD );");
    P3109_WriteComment("Search the list for the first matching entry");
    P3109_WriteOpenBrace();
    P3109_Line(countType(zoph2));
    P3109_Line("   i,");
    P3109_Line(zoph2 ? "   lcEntrys;" : "   sEntrys;");
    if (working)
        declareOperation(list, "X_Get_Entry_Ext_Fcn", "pfnGetEntryExt");
    else
        blank();
    // For browse ('B') and 'C' lists the run time sets the entry count before the loop reads it.
    if (list.cKind == 'B' || list.cKind == 'C') {
        P3109_Line(P3109_RunTime("X_Set_Component_List_Entry_Count") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, pX_List, " +
                   l + " );");
        blank();
    }
    writeEntryLoop(list);
    P3109_WriteOpenBrace();
    P3109_WriteComment("Select the entry");
    if (working) {
        // A working list fetches entry i through its table here; its fields are moved only later,
        // for a matching entry.
        P3109_Line(callOperation("pfnGetEntryExt") + "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + null() + ", " + l +
                   ", pX_List, i, NO, " + null() + ", TRUE );");
    } else {
        const std::string routine = zoph2 ? "X_Get_Entry_2" : "X_Get_Entry";
        P3109_Line(cs ? "pGlobal1.chEntryChanged = NO;" : "INSTANCE(chEntryChanged) = NO;");
        /* the run time sets the changed flag: C# hands it over by reference */
        if (cs)
            P3109_Line("pGlobal1.chListEntryMode = X_RUN_DLL." + routine +
                       "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, pGlobal1.X_Cond, " + l +
                       ", pX_List, i, NO, ref pGlobal1.chEntryChanged );");
        else
            P3109_Line("INSTANCE(chListEntryMode) = " + routine +
                       "( pX_Ids, pX_Pro, pX_Fun, pX_Fld, INSTANCE(X_Cond), " + l +
                       ", pX_List, i, NO, &(INSTANCE(chEntryChanged)) );");
    }
    const bool where = writeWhereTest();
    const std::string number = P3109_Parm("RET_NUMBER");
    GEN_FIELD_INFO field;
    // RET_NUMBER gets the loop index i, stored as a long with ZOPH2 and as a short without it. It
    // is skipped for *NONE or a field that is not used.
    if (!number.empty() && number != "*NONE" && P3109_fFindUsedField(number, field)) {
        if (zoph2)
            P3109_WriteStoreLongInPacked(field, "i");
        else
            P3109_WriteStoreShortInPacked(field, "i");
    }
    // With GET_ENTRY *NO the entry stays in the list, but the number and the status are still set.
    if (P3109_Parm("GET_ENTRY") != "*NO") {
        if (working) {
            P3109_Line(P3109_ListEntryMove(list, false));
            blank();
        } else {
            P3109_WriteOpenBrace();
            // The same chNo is passed for both flags of the call, and neither is read afterwards.
            P3109_Line(cs ? "char chNo = NO;" : "X_YES_NO chNo = NO;");
            P3109_Line(cs ? "X_RUN_DLL.X_DisAssemble_Entry( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + l +
                                ", pX_List, ref chNo, ref chNo, YES);"
                          : "X_DisAssemble_Entry( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + l +
                                ", pX_List, &(chNo), &(chNo), YES);");
            P3109_WriteCloseBrace();
        }
    }
    P3109_Line(cs ? "pGlobal1.vchLastIOStatus = DqooDef.X_DBM_OKAY;"
                  : "strcpy( INSTANCE(vchLastIOStatus), X_DBM_OKAY );");
    // The break ends the search at the first matching entry.
    P3109_Line("break;");
    // The braces close in turn: the WHERE block, then the loop body, then the outer block.
    if (where)
        P3109_WriteCloseBrace();
    P3109_WriteCloseBrace();
    P3109_WriteCloseBrace();
    P3109_EmitIoStatusToField(P3109_ParmField("RET_STATUS"));
    // No fatal test is written here; only the frame is closed.
    close(f, false);
}
