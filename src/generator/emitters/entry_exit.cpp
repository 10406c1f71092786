/*
** entry_exit.cpp: what a generated function receives from its caller and
** hands back (insertion points 29, 30 and 32): working lists, data
** structures, trigger information, or the parameter block of a field
** validation or system-variable evaluation; the member assignments of the
** data-structure routines; and the commands that leave the function or the
** system: EXEC_CPF/EXEC_OS400 and TRANSFER.
*/
#include <cstring>
#include <memory>

#include "dqov/runcontrol/record_store.h"
#include "dqov/runcontrol/work_records.h"
#include "dqov/runcontrol/workfile.h"
#include "generator/core/model/data_structures.h"
#include "generator/core/model/definitions.h"
#include "generator/core/model/field_values.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"
#include "generator/core/points/command_loop.h"
#include "generator/emitters/emit_support.h"
#include "generator/emitters/emitters.h"

namespace {

// Whether the generated code is C#; every helper below picks between the C# text and the C text of
// a generated line by this answer.
bool cs()
{
    return P3109_fCSharp();
}

/* The received parameters: members of the first static area. */
std::string parms()
{
    // C# reaches the received parameter count and vector through pGlobal1, C through the INSTANCE
    // macro; the pair is always count then vector, the order the run-time receive and return calls
    // take them in.
    return cs() ? "pGlobal1.scX_Parm,pGlobal1.pX_Parm" : "INSTANCE(scX_Parm),INSTANCE(pX_Parm)";
}
std::string parmCount()
{
    return cs() ? "pGlobal1.scX_Parm" : "INSTANCE(scX_Parm)";
}

// True when either the alphanumeric or the numeric field-validation flag is set;
// EmitReceiveParameters and EmitReturnParameters test this before the system-variable case, so a
// function with both kinds of flag is treated as a validation.
bool fieldValidation()
{
    return P3109_fSysFlag(SYSFLAG_ALP_FIELD_VALIDATE) || P3109_fSysFlag(SYSFLAG_NUM_FIELD_VALIDATE);
}

bool systemVariable()
{
    return P3109_fSysFlag(SYSFLAG_ALP_SYSTEM_VARIABLE) || P3109_fSysFlag(SYSFLAG_NUM_SYSTEM_VARIABLE);
}

// A missing context counts as not used; while lZoph2Used is nonzero, the receive writers leave out
// the fatal-error test after each run-time call.
bool zoph2()
{
    const FFC_CONTEXT* ctx = P3109_Context();
    return ctx && ctx->lZoph2Used;
}

/* The names the work records of a kind hold in their qualifiers, in the
** records' key order (a received list's record is keyed by its position in
** RCV_LIST). */
std::vector<std::string> recordNames(const char* kind)
{
    // Answers an empty list when there is no context or no work file, so the receive and return
    // writers then write no list or structure code.
    std::vector<std::string> names;
    FFC_CONTEXT* ctx = P3109_Context();
    if (!ctx || !ctx->pWorkFile)
        return names;
    FFC_WORK_RECORD r;
    // The record is blanked and only its kind is filled in as the search key; reading continues
    // while the work file answers '0', and any other code ends the loop.
    WF_BlankRecord(ctx, &r);
    std::memcpy(r.acKind, kind, FFC_WORK_KIND_LEN);
    for (char rc = WF_cReadFirst(ctx, GEN_SLOT_EMITTERS, &r, 1); rc == '0';
         rc = WF_cReadNext(ctx, GEN_SLOT_EMITTERS, &r, 1)) {
        // The qualifier is fixed-width and blank-padded, so trailing blanks are trimmed before the
        // name is used to look up lists and structures.
        names.push_back(P3109_TrimRight(std::string_view(r.acQualifier, FFC_WORK_QUAL_LEN)));
    }
    return names;
}

/* A flag of the function's FUNCTION command: its parameter element ('Y'). */
bool functionFlag(const char* keyword)
{
    // Walks the command records in order and looks only at the first one whose name is FUNCTION
    // blank-padded to 10 characters; false when there is no context, no command store or no
    // FUNCTION record.
    FFC_CONTEXT* ctx = P3109_Context();
    if (!ctx || !ctx->pCommandStore)
        return false;
    // The parsed block lives on the heap and is cleared before its line and sub-line are set, so
    // the store lookup is keyed only by the FUNCTION record's position.
    auto parsed = std::make_unique<FFC_PARSED_COMMAND>();
    uint16_t number = 0, sequence = 0;
    GEN_COMMAND_RECORD record;
    while (P3109_sNextCommandRecord(number, sequence, record) == 0) {
        if (std::memcmp(record.acName, "FUNCTION  ", 10) != 0)
            continue;
        std::memset(parsed.get(), 0, sizeof *parsed);
        parsed->sLine = static_cast<int16_t>(number);
        parsed->sSubLine = static_cast<int16_t>(sequence);
        // False when the record cannot be found or the parameter text is anything other than
        // exactly "Y".
        return RS_fFindCommandRecord(ctx, parsed.get(), sizeof *parsed) == 0 &&
               dqov::cmdparm::ParmText(*parsed, keyword) == "Y";
    }
    return false;
}

std::string special(const char* head, const char* tail)
{
    return P3109_SpecialFieldName(head, tail);
}

/* Sets the special field from the block when the function uses it;
** whether it did. */
bool setFromBlock(const std::string& field, const std::string& source, bool numeric)
{
    // A special field that the function never uses gets no assignment; a numeric field is stored
    // as a long into its packed form, and any other field is set from the block's vchar.
    GEN_FIELD_INFO info;
    if (!P3109_fFindUsedField(field, info))
        return false;
    if (numeric)
        P3109_WriteStoreLongInPacked(info, source);
    else
        P3109_WriteSetFromVchar(info, source);
    return true;
}

/* A block pointer that no special field of the function reads is still
** set (the block is checked for the caller all the same): C marks it used,
** or the compiler refuses the variable set but never read. */
void markRead(bool used, const char* pointer)
{
    // Only C gets the (void) cast; C# writes nothing here.
    if (!used && !cs())
        P3109_Line(std::string("(void) ") + pointer + ";");
}

/* The run time's texts (X_TEXT numbers) of the fatal errors of the
** checks of what a function receives. */
enum ReceiveErrorText : int {
    kTextValidationParameter = 132,     /* not the one validation parameter */
    kTextSystemVariableParameter = 133, /* not the one system variable parameter */
    kTextDataStructureParameter = 134,  /* no data structure parameter of the name */
    kTextDataStructureSize = 135,       /* the data structure of another size (C# class) */
};

// The test lines are written as given: the first opens the if and the last closes its condition.
// The braced block that follows raises the fatal error with the given text and branches to *ERROR
// at the current indent, so the generated code goes on past it only when the condition is false.
void fatalUnless(const std::vector<std::string>& test, ReceiveErrorText iText)
{
    for (const std::string& line : test)
        P3109_Line(line);
    P3109_WriteOpenBrace();
    P3109_Line(
        P3109_Format(cs() ? "X_RUN_DLL.X_Fatal_Error (pX_Ids,pX_Pro,pX_Fun,pX_Fun.vchName,X_RUN_DLL.X_TEXT(%d),\"\");"
                          : "X_Fatal_Error (pX_Ids,pX_Pro,pX_Fun,pX_Fun->vchName,X_TEXT(%d));",
                     static_cast<int>(iText)));
    P3109_EmitBranchToTarget("*ERROR", g().out.usIndent);
    P3109_WriteCloseBrace();
}

void receiveValidation()
{
    P3109_WriteComment("Check correct validation parameter details passed");
    // Fails unless exactly one parameter came and it has the validation structure type.
    fatalUnless({"if ((" + parmCount() + " != 1)",
                 cs() ? " || (pGlobal1.pX_Parm[0].sType != X_BifStr.X_PARM_VALIDATE_STRUCTURE))"
                      : " || (INSTANCE(pX_Parm->sType) != X_PARM_VALIDATE_STRUCTURE))"},
                kTextValidationParameter);
    P3109_WriteComment("If okay, map parameters into vectors in this function");
    P3109_WriteOpenBrace();
    if (cs()) {
        P3109_Line("X_VALIDATE pValidate = (X_VALIDATE) pGlobal1.pX_Parm[0].pValue;");
    } else {
        P3109_Line("struct X_VALIDATE *pValidate;");
        P3109_Line("pValidate = (struct X_VALIDATE *) INSTANCE(pX_Parm->pValue);");
    }
    const std::string v = cs() ? "pValidate." : "pValidate->";
    // The call comes first in each || so that every setFromBlock still runs after used becomes
    // true; with used first, short-circuiting would skip writing the later fields.
    bool used = setFromBlock(special("VALFLD", "NM"), v + "vchName", false);
    used = setFromBlock(special("VALFLD", "LN"), v + "sLen", true) || used;
    used = setFromBlock(special("VALFLD", "DP"), v + "sDec", true) || used;
    // The value goes to the AV field when the alphanumeric validation flag is set, otherwise to
    // the NV field.
    used = setFromBlock(special("VALFLD", P3109_fSysFlag(SYSFLAG_ALP_FIELD_VALIDATE) ? "AV" : "NV"), v + "vchValue",
                        false) ||
           used;
    // When none of the four fields is used, C still needs pValidate read so that the declaration
    // compiles cleanly.
    markRead(used, "pValidate");
    P3109_WriteCloseBrace();
}

void receiveSystemVariable()
{
    P3109_WriteComment("Check correct evaluation parameter details passed");
    fatalUnless(
        {"if ((" + parmCount() + " != 1)", cs() ? " || (pGlobal1.pX_Parm[0].sType != X_BifStr.X_PARM_SYSVAR_STRUCTURE))"
                                                : " || (INSTANCE(pX_Parm->sType) != X_PARM_SYSVAR_STRUCTURE))"},
        kTextSystemVariableParameter);
    P3109_WriteComment("If okay, map parameters into vectors in this function");
    P3109_WriteOpenBrace();
    // C# needs no read marker, so only the C branch passes the result of setFromBlock to markRead.
    if (cs()) {
        P3109_Line("X_SYSVAR pSysVar = (X_SYSVAR) pGlobal1.pX_Parm[0].pValue;");
        setFromBlock(special("SYSVAR", "NM"), "pSysVar.vchName", false);
    } else {
        P3109_Line("struct X_SYSVAR *pSysVar;");
        P3109_Line("pSysVar = (struct X_SYSVAR *) INSTANCE(pX_Parm->pValue);");
        markRead(setFromBlock(special("SYSVAR", "NM"), "pSysVar->vchName", false), "pSysVar");
    }
    P3109_WriteCloseBrace();
}

/* C#: the structure is an object of its class; the run time fills the
** one of the exchange area, a caller passes its own (of its class, whose
** size the caller does not pass). */
void receiveStructureCs(const GEN_DATA_STRUCTURE& ds, int n, bool exchange)
{
    // The name is compared as a trimmed string literal; C# reaches the structure object through a
    // pGlobal1 member.
    const std::string name = P3109_MakeStringLiteral(P3109_TrimRight(ds.name));
    const std::string pointer = "pGlobal1." + P3109_DataStructurePointerName(ds);
    // In the exchange form the structure is searched for by name, and the 'D' data-structure call
    // runs only when the search answers YES; no parameter position is checked.
    if (exchange) {
        P3109_WriteComment("Search for data structure in the exchange area");
        P3109_Line("if (X_RUN_DLL.X_Locate_Data_Structure (pX_Ids,pX_Pro,pX_Fun," + name + "," + pointer + ") == YES)");
        P3109_WriteOpenBrace();
        P3109_WriteDataStructureCall(ds.name, 'D');
        P3109_WriteCloseBrace();
        // The fatal-error test follows the search only while zoph2 is off.
        if (!zoph2())
            P3109_EmitFatalErrorTest();
        return;
    }
    P3109_WriteComment("Check correct data structure details passed");
    // n is zero-based, so the count must be at least n + 1: for example, n = 2 needs three
    // parameters, and then parameter [2] must have the data-structure type and the same trimmed
    // name.
    fatalUnless({P3109_Format("if ((pGlobal1.scX_Parm < %d)", n + 1),
                 P3109_Format(" || (pGlobal1.pX_Parm[%d].sType != X_BifStr.X_PARM_DATA_STRUCTURE)", n),
                 P3109_Format(" || (pGlobal1.pX_Parm[%d].vchName.TrimEnd() != %s))", n, name.c_str())},
                kTextDataStructureParameter);
    P3109_WriteComment("Check the received data structure is of the structure's class");
    // C# compares the object's class in place of the byte size that C compares, and reports the
    // failure with the same size text.
    fatalUnless({P3109_Format("if (!(pGlobal1.pX_Parm[%d].pValue is %s))", n, ds.structureName.c_str())},
                kTextDataStructureSize);
    P3109_WriteComment("If all checks passed, establish addressability");
    P3109_Line(P3109_Format("%s = (%s) pGlobal1.pX_Parm[%d].pValue;", pointer.c_str(), ds.structureName.c_str(), n));
    P3109_WriteDataStructureCall(ds.name, 'D');
}

/* The name of a data structure in a parameter's name, as its caller fills
** it: the name and zero bytes up to the 10 characters the test compares
** (the literal holds every byte it is compared over). */
std::string parameterName(const GEN_DATA_STRUCTURE& ds)
{
    // A name longer than 10 characters is cut to 10; for example, "CUST" becomes the four literal
    // characters followed by six \000 escapes, so the literal covers all ten compared bytes.
    const std::string name = P3109_TrimRight(ds.name).substr(0, 10);
    std::string literal = P3109_MakeHexLiteral(name, name.size());
    for (size_t i = name.size(); i < 10; ++i)
        literal += "\\000";
    return literal;
}

void receiveStructure(const GEN_DATA_STRUCTURE& ds, int n, bool exchange)
{
    const std::string name = P3109_MakeHexLiteral(P3109_TrimRight(ds.name), 10);
    const std::string pointer = P3109_DataStructurePointerName(ds);
    if (cs()) {
        receiveStructureCs(ds, n, exchange);
        return;
    }
    // C passes the search the struct size and the instance pointer's address cast to X_PCHAR,
    // together with the name padded to 10 characters.
    if (exchange) {
        P3109_WriteComment("Search for data structure in the exchange area");
        P3109_Line("if (X_Locate_Data_Structure (pX_Ids,pX_Pro,pX_Fun,");
        P3109_Line("                             \"" + name + "\",sizeof(struct " + ds.structureName + "),");
        P3109_Line("                              (X_PCHAR) INSTANCE(" + pointer + ")) == YES)");
        P3109_WriteOpenBrace();
        P3109_WriteDataStructureCall(ds.name, 'D');
        P3109_WriteCloseBrace();
        if (!zoph2())
            P3109_EmitFatalErrorTest();
        return;
    }
    P3109_WriteComment("Check correct data structure details passed");
    fatalUnless(
        {P3109_Format("if ((INSTANCE(scX_Parm) < %d)", n + 1),
         P3109_Format(" || (INSTANCE(pX_Parm[%d].sType) != X_PARM_DATA_STRUCTURE)", n),
         P3109_Format(" || (memcmp(INSTANCE(pX_Parm[%d].vchName),\"%s\",X_OBJECT_NAME_LEN) != 0))", n,
                      parameterName(ds).c_str())},
        kTextDataStructureParameter);
    P3109_WriteComment("Check length of received data structure is correct");
    // The caller's sNumberOf must equal sizeof the generated struct, so a structure with a
    // different layout size is refused before it is used.
    fatalUnless(
        {P3109_Format("if (INSTANCE(pX_Parm[%d].sNumberOf) != sizeof(struct %s))", n, ds.structureName.c_str())},
        kTextDataStructureSize);
    P3109_WriteComment("If all checks passed, establish addressability");
    // The instance pointer is set to the caller's storage only after both checks have passed, and
    // then the 'D' data-structure call is written.
    P3109_Line(P3109_Format("INSTANCE(%s) = (struct %s *) INSTANCE(pX_Parm[%d].pValue);", pointer.c_str(),
                            ds.structureName.c_str(), n));
    P3109_WriteDataStructureCall(ds.name, 'D');
}

/* The fields of the trigger list. */
std::pair<std::string, std::string> triggerFields()
{
    // Vector names of the TRIG_OPER and TRIG_RETC fields, operation first, as the
    // trigger-information calls take them.
    return {P3109_FieldVector("TRIG_OPER"), P3109_FieldVector("TRIG_RETC")};
}

/* Runs a section writer at the column of its directive. */
template <typename F> void atDirective(F write)
{
    // Writes the section at the skeleton directive's column with depth 0, then restores the saved
    // indent and depth so that code written after the directive lines up as before; skel.cKeep is
    // set to 'N' and is not restored.
    GEN_MODULE_STATE& s = g();
    s.skel.cKeep = 'N';
    const uint16_t indent = s.out.usIndent;
    const int16_t depth = s.out.sDepth;
    s.out.usIndent = s.skel.usColumn;
    s.out.sDepth = 0;
    write();
    s.out.usIndent = indent;
    s.out.sDepth = depth;
}

}  // namespace

// The cases are exclusive and tried in order: field validation, system variable, trigger (mode
// 'A'), and otherwise the received working lists followed by the received data structures.
void P3109_EmitReceiveParameters()
{
    atDirective([] {
        if (fieldValidation()) {
            receiveValidation();
            return;
        }
        if (systemVariable()) {
            receiveSystemVariable();
            return;
        }
        if (P3109_Definitions().cTrigger == 'Y') {
            const auto [oper, retc] = triggerFields();
            P3109_WriteComment("Receive trigger information");
            P3109_Line(P3109_RunTime("X_Handle_Trigger_Info") + " (pX_Ids,pX_Pro,pX_Fun,'A',pX_Fld,");
            P3109_Line("                       V_LIST_TRIG_LIST,pX_List," + oper + ",");
            P3109_Line("                       " + retc + "," + parms() + ");");
            if (!zoph2())
                P3109_EmitFatalErrorTest();
            return;
        }
        // n is the parameter position shared by lists and structures: the lists take 0, 1, … in
        // RCV_LIST key order and the structures continue from there. For example, two lists and
        // one structure put the structure at position 2, so its check needs scX_Parm of at least
        // 3.
        int n = 0;
        for (const std::string& list : recordNames(WR_RCV_LIST)) {
            if (n == 0)
                P3109_WriteComment("Receive details of a working list");
            P3109_Line(
                P3109_Format("%s( pX_Ids, pX_Pro, pX_Fun, pX_Fld, %s, pX_List, %d, %s );",
                             P3109_RunTime("X_Receive_Working_List").c_str(), P3109_ListVectorName(list).c_str(), n,
                             cs() ? "pGlobal1.scX_Parm, pGlobal1.pX_Parm" : "INSTANCE(scX_Parm), INSTANCE(pX_Parm)"));
            if (!zoph2())
                P3109_EmitFatalErrorTest();
            ++n;
        }
        // With @DSEXCHG set on the FUNCTION command, every structure is searched for in the
        // exchange area instead of being taken from its parameter position.
        const bool exchange = functionFlag("@DSEXCHG");
        for (const std::string& name : recordNames(WR_RCV_DS)) {
            // An undefined structure raises an 'F' message and gets no code, but n still advances
            // so that the structures after it keep their positions.
            if (const GEN_DATA_STRUCTURE* ds = P3109_pFindDataStructure(name))
                receiveStructure(*ds, n, exchange);
            else  // the caller's structure would be received nowhere
                P3109_IssueTextMessage('F', "Data structure " + P3109_TrimRight(name) + " is not defined");
            ++n;
        }
    });
}

// Each form writes its copy-back inside a test that the function's chError is NO, so a function
// that failed returns nothing through the block.
void P3109_EmitReturnParameters()
{
    atDirective([] {
        if (fieldValidation()) {
            P3109_WriteComment("Map validation return code back into argument");
            P3109_Line(P3109_Deref("pX_Fun", "chError == NO )").insert(0, "if ( "));
            P3109_WriteOpenBrace();
            if (cs()) {
                P3109_Line("X_VALIDATE pValidate = (X_VALIDATE) pGlobal1.pX_Parm[0].pValue;");
            } else {
                P3109_Line("struct X_VALIDATE");
                P3109_Line("   *pValidate = ((struct X_VALIDATE*)( INSTANCE(pX_Parm->pValue) ));");
            }
            GEN_FIELD_INFO info;
            const bool used = P3109_fFindUsedField(special("VALFLD", "RT"), info);
            // Only the first byte of the RT field is returned, and only when the function uses
            // that field.
            if (used)
                P3109_Line(cs() ? "pValidate.chRetCode = X_DEFS.X_GETBYTE( pX_Fld[" + info.vectorName + "], 0 );"
                                : "pValidate->chRetCode = pX_Fld[" + info.vectorName + "].pField[0];");
            markRead(used, "pValidate");
            P3109_WriteCloseBrace();
            return;
        }
        if (systemVariable()) {
            P3109_WriteComment("Return system variable evaluation value");
            P3109_Line(P3109_Deref("pX_Fun", "chError == NO )").insert(0, "if ( "));
            P3109_WriteOpenBrace();
            if (cs()) {
                P3109_Line("X_SYSVAR pSysVar = (X_SYSVAR) pGlobal1.pX_Parm[0].pValue;");
            } else {
                P3109_Line("struct X_SYSVAR");
                P3109_Line("   *pSysVar = ((struct X_SYSVAR*)( INSTANCE(pX_Parm->pValue) ));");
            }
            // The result is taken from the AV field under the alphanumeric system-variable flag,
            // otherwise from the NV field, and is assigned into the block's result through
            // X_Vec_Assign.
            const std::string value =
                P3109_FieldVector(special("SYSVAR", P3109_fSysFlag(SYSFLAG_ALP_SYSTEM_VARIABLE) ? "AV" : "NV"));
            P3109_Line(cs() ? "X_RUN_DLL.X_Vec_Assign( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + value +
                                  ", pSysVar.pX_Fld, pSysVar.svResult );"
                            : "X_Vec_Assign( pX_Ids, pX_Pro, pX_Fun, pX_Fld, " + value +
                                  ", pSysVar->pX_Fld, pSysVar->svResult );");
            P3109_WriteCloseBrace();
            return;
        }
        // A trigger function writes nothing at this point.
        if (P3109_Definitions().cTrigger == 'Y')
            return;
        /* the lists are numbered as they were received, over every RCV_LIST
           record, so a list without definition keeps its slot */
        int n = 0;
        bool first = true;
        for (const std::string& list : recordNames(WR_RCV_LIST)) {
            // An undefined list gets no return call, but n still advances so that each list is
            // returned at the position it was received from.
            if (P3109_fListDefined(list)) {
                if (first)
                    P3109_WriteComment("Return details of a working list(s)");
                first = false;
                P3109_Line(P3109_Format(
                    "%s( pX_Ids, pX_Pro, pX_Fun, pX_Fld, %s, pX_List, %d, %s );",
                    P3109_RunTime("X_Return_Working_List").c_str(), P3109_ListVectorName(list).c_str(), n,
                    cs() ? "pGlobal1.scX_Parm, pGlobal1.pX_Parm" : "INSTANCE(scX_Parm), INSTANCE(pX_Parm)"));
            }
            ++n;
        }
        // Structures whose definition is missing are skipped here without a message.
        const bool exchange = functionFlag("@DSEXCHG");
        bool firstStructure = true;
        for (const std::string& name : recordNames(WR_RCV_DS)) {
            const GEN_DATA_STRUCTURE* ds = P3109_pFindDataStructure(name);
            if (!ds)
                continue;
            // The exchange area is cleared once, before the first defined structure;
            // firstStructure turns false even without the exchange flag, so the clear is never
            // written a second time.
            if (exchange && firstStructure) {
                P3109_WriteComment("Clear the Current Data Structure Exchange Area");
                P3109_Line(P3109_RunTime("X_Clear_Data_Structures") + "( pX_Ids, pX_Pro, pX_Fun );");
                P3109_WriteComment("Post Data Structures to the Exchange Area");
            }
            firstStructure = false;
            // The 'A' data-structure call is written before each store, and without the exchange
            // flag that call is all that is written for the structure.
            P3109_WriteDataStructureCall(ds->name, 'A');
            if (exchange && cs())
                P3109_Line("X_RUN_DLL.X_Store_Data_Structure( pX_Ids, pX_Pro, pX_Fun, " +
                           P3109_MakeStringLiteral(P3109_TrimRight(ds->name)) + ", pGlobal1." +
                           P3109_DataStructurePointerName(*ds) + " );");
            else if (exchange)
                P3109_Line("X_Store_Data_Structure( pX_Ids, pX_Pro, pX_Fun, \"" +
                           P3109_MakeHexLiteral(P3109_TrimRight(ds->name), 10) + "\", sizeof(struct " +
                           ds->structureName + "), ((X_PCHAR)( INSTANCE(" + P3109_DataStructurePointerName(*ds) +
                           ") )) );");
        }
    });
}

// Writes nothing unless the field-trigger or the other-trigger flag is set; otherwise it hands
// back the operation and return code in mode 'D', only when chError is NO.
void P3109_EmitReturnTriggerInfo()
{
    atDirective([] {
        if (!P3109_fSysFlag(SYSFLAG_FIELD_TRIGGER) && !P3109_fSysFlag(SYSFLAG_OTHER_TRIGGER))
            return;
        const auto [oper, retc] = triggerFields();
        P3109_WriteComment("Return trigger information");
        P3109_Line(P3109_Deref("pX_Fun", "chError == NO )").insert(0, "if ( "));
        P3109_WriteOpenBrace();
        P3109_Line(P3109_RunTime("X_Handle_Trigger_Info") +
                   "( pX_Ids, pX_Pro, pX_Fun, 'D', pX_Fld, V_LIST_TRIG_LIST, pX_List, " + oper + ", " + retc + ", " +
                   (cs() ? "pGlobal1.scX_Parm, pGlobal1.pX_Parm" : "INSTANCE(scX_Parm), INSTANCE(pX_Parm)") + " );");
        P3109_WriteCloseBrace();
    });
}

// Members whose field the function does not use are skipped. cKind 'D' copies each member into its
// field vector, and any other kind copies the field vector into the member; the member name is the
// field made a C identifier of at most 10 characters.
void P3109_EmitDataStructureAssign(const GEN_DATA_STRUCTURE& structure, char cKind)
{
    static constexpr const char* kDictionaryTypes = "H1UB2YEMZIF34";
    const std::string pointer = P3109_DataStructurePointerName(structure);
    for (const GEN_DATA_STRUCTURE_COMPONENT& member : structure.components) {
        GEN_FIELD_INFO info;
        if (!P3109_fFindUsedField(member.field, info))
            continue;
        const std::string memberName = P3109_MakeCIdentifier(member.field, 10);
        if (P3109_fCSharp()) {
            /* the member itself: C# passes its reference, or the variable */
            const std::string place = "pGlobal1." + pointer + "." + memberName;
            // C# passes the member itself when reading from the structure, and passes it by ref
            // when assigning into it.
            P3109_LineAt(3, cKind == 'D' ? "X_RUN_DLL.X_Vec_Assign_from_Data_Structure( pX_Ids,pX_Pro,pX_Fun, " +
                                               place + ", pX_Fld, " + info.vectorName + " );"
                                         : "X_RUN_DLL.X_Vec_Assign_to_Data_Structure( pX_Ids,pX_Pro,pX_Fun, pX_Fld, " +
                                               info.vectorName + ", ref " + place + " );");
            continue;
        }
        const std::string place = "INSTANCE(" + pointer + "->" + memberName + ")";
        std::string address;
        // std::strchr also finds the string's terminating zero, so the added test keeps a member
        // of type '\0' out of the dictionary-field cast given to the listed types and to 'L' and
        // 'D'.
        if ((std::strchr(kDictionaryTypes, member.cType) && member.cType != '\0') || member.cType == 'L' ||
            member.cType == 'D')
            address = "(X_PDICTIONARY_FIELD)&(" + place + ")";
        else if (((member.cType == 'A' || member.cType == 'S') && member.lLength == 1) ||
                 (member.cType == 'P' && member.lLength / 2 + 1 == 1))
            address = "&(" + place + ")";
        else
            address = place;
        P3109_LineAt(3, cKind == 'D' ? "X_Vec_Assign_from_Data_Structure( pX_Ids,pX_Pro,pX_Fun, " + address +
                                           ", pX_Fld, " + info.vectorName + " );"
                                     : "X_Vec_Assign_to_Data_Structure( pX_Ids,pX_Pro,pX_Fun, pX_Fld, " +
                                           info.vectorName + ", " + address + " );");
    }
}

void P3109_EmitExecCpf()
{
    P3109_EmitCommandPrologue();
    // EXEC_OS400 takes its command from CPFCMD, and every other form from COMMAND.
    const char* keyword = P3109_fCommandIs("EXEC_OS400") ? "CPFCMD" : "COMMAND";
    const std::string command = P3109_Parm(keyword);
    /* the command runs only on the iSeries, whose programs are C: C# gets
       only the run-time failure of the other platforms */
    if (P3109_fCSharp()) {
        P3109_EmitUnsupportedCommand();
        return;
    }
    // The call is compiled only on the iSeries; the #else branch writes the unsupported-command
    // code for every other platform.
    P3109_Line("#if defined X_OPERATING_SYSTEM_ISERIES");
    P3109_WriteOpenBrace();
    // The length is that of the parameter text at generation time, and it is written as a
    // constant.
    P3109_Line("X_SHORT sCommandLen = " + std::to_string(command.size()) + ";");
    P3109_Line("X_SHORT sRetCode;");
    CGEN_SetTextLiteralPrefix("COMMAND");
    const char* reference = nullptr;
    const char* declared = nullptr;
    // The literal prefix must be set before the define name is requested; when no reference comes
    // back, pX_NULL is passed in its place.
    CGEN_GetTextLiteralDefineName(command, nullptr, nullptr, GEN_LITERAL_AS_IS, &reference, &declared);
    P3109_Line("X_PDF_Exec_OS400 (pX_Ids, pX_Pro, pX_Fun,");
    P3109_Line(std::string("                     sCommandLen, ") + (reference ? reference : "pX_NULL") +
               ", &sRetCode);");
    P3109_Line("if ((pX_Ids->chFatalError == YES)");
    P3109_Line(" || (sRetCode != 0))");
    P3109_WriteOpenBrace();
    // A fatal error or a nonzero return code branches to IF_ERROR, and the fatal flag is cleared
    // first unless that target is an abort target, which keeps the error.
    const std::string target = P3109_ParmField("IF_ERROR");
    if (!P3109_fIsAbortTarget(target))
        P3109_Line("pX_Ids->chFatalError = NO;");
    P3109_EmitBranchToTarget(target, g().out.usIndent);
    P3109_WriteCloseBrace();
    P3109_WriteCloseBrace();
    P3109_Line("#else");
    P3109_EmitUnsupportedCommand();
    P3109_Line("#endif");
}

void P3109_EmitTransfer()
{
    P3109_EmitCommandPrologue();
    const bool cs = P3109_fCSharp();
    const int32_t id = P3109_CurrentParsedHead().lDispatchId;
    // A dispatch id other than -1 makes TRANSFER a web-routine dispatch: the result variable is
    // scoped in its own braces, the dispatch uses the normal ending with suffix "_1", and a
    // transfer-requested answer branches to *EXIT.
    if (id != -1) {
        P3109_WriteComment("Prepare scope for locally defined variables");
        P3109_WriteOpenBrace();
        P3109_Line(cs ? "int lTransferCommandResult = 0;" : "X_COMP_RETURN_CODE lTransferCommandResult = 0;");
        P3109_WriteComment("Make call to Web Routine");
        P3109_EmitComponentDispatch(cs ? "DqooDef.X_COMP_DISPATCH_ZOPHX_CONDITION, ref lTransferCommandResult"
                                       : "X_COMP_DISPATCH_ZOPHX_CONDITION, &( lTransferCommandResult )",
                                    1, id, "_1");
        P3109_LineAt(1, " ");
        P3109_Line(cs ? "if ( lTransferCommandResult == DqooDef.X_COMP_RETURN_TRANSFER_REQUESTED )"
                      : "if ( lTransferCommandResult == X_COMP_RETURN_TRANSFER_REQUESTED )");
        P3109_WriteOpenBrace();
        P3109_EmitBranchToTarget("*EXIT", g().out.usIndent);
        P3109_WriteCloseBrace();
        P3109_WriteCloseBrace();
        return;
    }
    // The exchange list is written before the next function is chosen.
    P3109_EmitExchangeList();
    const std::string to = P3109_ParmField("TOFUNCTION");
    const std::string trimmed = P3109_TrimRight(to);
    // *LAST copies the last function's name, *NEXT leaves vchNextFunc as it is, and any other
    // value is read from a used or required field when it names one, otherwise written as a
    // literal of the trimmed text.
    if (trimmed == "*LAST") {
        P3109_WriteComment("Set next function from last function");
        P3109_Line(cs ? "pX_Pro.vchNextFunc = pX_Pro.vchLastFunc;"
                      : "strcpy(pX_Pro->vchNextFunc,pX_Pro->vchLastFunc);");
    } else if (trimmed != "*NEXT") {
        P3109_WriteComment("Set next function from user specified value");
        GEN_FIELD_INFO info;
        if (P3109_fFindUsedField(to, info, GEN_OPERAND_NAME_WIDTH) ||
            (P3109_fWrittenAsField(trimmed) && P3109_fRequiredField("TOFUNCTION", to, info, GEN_OPERAND_NAME_WIDTH)))
            P3109_WriteGetAsVchar(info, cs ? "pX_Pro.vchNextFunc" : "pX_Pro->vchNextFunc");
        else if (cs)
            P3109_Line("pX_Pro.vchNextFunc = " + P3109_MakeStringLiteral(trimmed) + ";");
        else
            P3109_Line("strcpy(pX_Pro->vchNextFunc,\"" + P3109_MakeHexLiteral(trimmed, trimmed.size()) + "\");");
    }
    P3109_WriteComment("Transfer to the specified next function");
    // A component routine releases the iterators of every open FOR loop and answers the
    // transferred code; otherwise C# writes its routine end, a C subroutine uses X_SUBR_TRANSFER,
    // and the main routine uses X_MAIN_TRANSFER with the module name.
    if (P3109_fInComponentRoutine()) {
        /* the routine is left as an EXIT leaves it: the iterators of the
           FOR loops around it released, the end's code answered (C# has no
           statement macros) */
        P3109_EmitReleaseIterators(-1);
        P3109_Line(cs ? "return X_GloDef.X_SUBR_TRANSFERRED;" : "X_COMR_TRANSFER");
    }
    else if (cs)
        P3109_Line(P3109_CSharpRoutineEnd("X_GloDef.X_SUBR_TRANSFERRED"));
    else if (P3109_fInSubroutine())
        P3109_Line("X_SUBR_TRANSFER");
    else
        P3109_Line("X_MAIN_TRANSFER(" + P3109_ModuleName() + ")");
}
