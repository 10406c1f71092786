/*
** bif_sections.cpp: the sections of a built-in function program, member
** service routine prototypes and the debug array table.
**
** A built-in function program binds its arguments and return values to
** the fields and working lists of its parameter tables; a function that
** receives lists or data structures binds those. While the function is a
** trigger no received list is bound.
*/
#include "generator/core/points/bif_sections.h"

#include <cstring>
#include <string>
#include <vector>

#include "dqov/runcontrol/work_records.h"
#include "dqov/runcontrol/workfile.h"
#include "generator/core/components/arrays.h"
#include "generator/core/model/bif_parameters.h"
#include "generator/core/model/component_model.h"
#include "generator/core/model/data_structures.h"
#include "generator/core/model/definitions.h"
#include "generator/core/model/list_definitions.h"
#include "generator/core/model/used_fields.h"
#include "generator/core/output/gen_state.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/core/points/skeleton_engine.h"
#include "params/parsed_command.h"
#include "runcontrol/message_table.h"

using dqov::Msg;

namespace {

// Setting cKeep to 'N' keeps the skeleton line that holds the current directive out of the output,
// because the skeleton loop copies a line only when cKeep is 'Y'. Every writer below calls it
// first, so the directive line is dropped even when the writer returns without writing.
void drop()
{
    g().skel.cKeep = 'N';
}
// Writes one line to the module's current output stream at the given indent.
void at(int16_t sIndent, const std::string& text)
{
    P3109_WriteLine(g().out.current, sIndent, text);
}

bool builtin()
{
    return P3109_Definitions().cBuiltin == 'Y';
}
bool trigger()
{
    return P3109_Definitions().cTrigger == 'Y';
}

/* The names of a table of list definitions and of its list data. */
struct ListTable {
    // Names the X_LIST array of list definitions that the generated code declares.
    const char* definitions;
    // Names the X_LIST_DATA array that is sized to match the definitions array.
    const char* data;
};

constexpr ListTable kListTable{"LIST_DEF", "ListData"};

/* A built-in function program that also receives lists holds two tables:
** its arguments' lists keep the names, the received lists take others. */
constexpr ListTable kReceivedListTable{"RCV_LIST_DEF", "RcvListData"};

// Ends a list table. With at least one entry it closes the array and declares the data array with
// one element per definition. The count macro and the struct macro then expand to sizeof
// arithmetic and the first element. With no entry they fall back to 0 and pX_NULL, so generated
// code can always use both macros.
void writeListDefinitionClose(bool fAny, const ListTable& table, const char* countName, const char* structName)
{
    const std::string defs = table.definitions;
    if (fAny) {
        at(3, "};");
        at(3, "static struct X_LIST_DATA " + std::string(table.data) + "[sizeof(" + defs + ") / sizeof(struct X_LIST)];");
    }
    at(3, std::string("#define ") + countName + (fAny ? "(sizeof(" + defs + ") / sizeof(struct X_LIST))" : "0"));
    at(3, std::string("#define ") + structName + (fAny ? "&(" + defs + "[0])" : "pX_NULL"));
}

/* Whether the program's table of argument lists is written (point 128). */
bool writesArgumentLists()
{
    // A program that is not built-in has no argument list table, so received lists keep the
    // LIST_DEF names.
    if (!builtin())
        return false;
    const GEN_BIF_PARAMETERS& t = P3109_BifParameters();
    // Arguments are searched first, then return values. The first parameter of kind 'L' in either
    // is enough.
    for (const auto* table : {&t.arguments, &t.returns})
        for (const GEN_BIF_PARAMETER& p : *table)
            if (p.cKind == 'L')
                return true;
    return false;
}

const ListTable& receivedListTable()
{
    // When the argument lists already own LIST_DEF and ListData, the received lists take the RCV_
    // names so that two arrays never share a name.
    return writesArgumentLists() ? kReceivedListTable : kListTable;
}

/* The names in the qualifiers of the work records of a kind, in order. */
std::vector<std::string> qualifiersOf(const char* kind)
{
    // The result is empty when there is no context or no work file.
    std::vector<std::string> names;
    FFC_CONTEXT* ctx = P3109_Context();
    if (!ctx || !ctx->pWorkFile)
        return names;
    // A blank record with only the kind set is the key that selects the records read from the
    // GEN_SLOT_SECTIONS file.
    FFC_WORK_RECORD r;
    WF_BlankRecord(ctx, &r);
    std::memcpy(r.acKind, kind, FFC_WORK_KIND_LEN);
    // Reading goes on while the return code is '0'. Each qualifier is taken at its full
    // FFC_WORK_QUAL_LEN with trailing blanks, and P3109_WriteBifListEntry trims them.
    for (char rc = WF_cReadFirst(ctx, GEN_SLOT_SECTIONS, &r, 1); rc == '0';
         rc = WF_cReadNext(ctx, GEN_SLOT_SECTIONS, &r, 1))
        names.emplace_back(r.acQualifier, FFC_WORK_QUAL_LEN);
    return names;
}

// The format takes the list's index (%d) and the name of the data array (%s), and is appended to
// "RCV_ADD_List".
const char* receiveCall =
    "(pX_Ids,pX_Pro,pX_Fun,%d,%s,&(scX_Parm),X_Parm,&(argcNext),argc,argv,ReturnCountsArgvPos);";

}  // namespace

void P3109_WriteBifListEntry(std::string_view name, size_t ulLength, int32_t& lCounter)
{
    // The name is cut to ulLength and right-trimmed before it is looked up, so "ORDERS    " finds
    // the definition named "ORDERS".
    const std::string written = P3109_TrimRight(name.substr(0, std::min(ulLength, name.size())));
    const int16_t found = P3109_sFindListDefinition(written);
    // For an undefined list the writer issues a message, writes no entry and leaves the counter
    // unchanged.
    if (found < 0) {
        P3109_sIssueMessage(Msg::ListNotDefined, P3109_Padded(written, 10));
        return;
    }
    const GEN_LIST_DEFINITION& l = P3109_ListDefinitions()[static_cast<size_t>(found)];
    char line[512];
    // The line is led by a blank while lCounter is 0 and by a comma after that, which separates
    // the initialisers. It carries the list's name as a hex literal, its kind, its record size,
    // its maximum entries and its two field counts.
    std::snprintf(line, sizeof line,
                  "%s  \"%s\",'%c',sizeof(struct LIST_%s),%ld,0,0,%d,pX_NULL,0,pX_NULL,pX_NULL,%d,NO,NO,",
                  lCounter == 0 ? " " : ",", P3109_MakeHexLiteral(l.name, 10).c_str(), l.cKind, l.identifier.c_str(),
                  static_cast<long>(l.lMaxEntries), l.FieldCount(), static_cast<int>(l.fields.size()));
    at(6, line);
    at(6,
       "          V_NOT_AVAILABLE,V_NOT_AVAILABLE,V_NOT_AVAILABLE,V_NOT_AVAILABLE,V_NOT_AVAILABLE,V_NOT_AVAILABLE, ");
    at(6, "          pX_NULL,pX_NULL,pX_NULL,NO,NO,NO,NO,NO,NO,NO,NO ");
    // Each entry writes three lines, so the counter grows by three. Only whether it is still zero
    // affects the output.
    lCounter += 3;
}

void P3109_WriteBifListDefs()
{
    drop();
    if (!builtin())
        return;
    const GEN_BIF_PARAMETERS& t = P3109_BifParameters();
    int32_t counter = 0;
    bool any = false;
    // Lists are listed in argument order, then return order. The array is opened only at the first
    // list, and the closing always follows, even with no list.
    for (const auto* table : {&t.arguments, &t.returns})
        for (const GEN_BIF_PARAMETER& p : *table) {
            if (p.cKind != 'L')
                continue;
            if (!any)
                at(3, "static struct X_LIST LIST_DEF[] = {");
            any = true;
            P3109_WriteBifListEntry(p.field, 10, counter);
        }
    writeListDefinitionClose(any, kListTable, "BIF_LIST_COUNT  ", "BIF_LIST_STRUCT ");
}

void P3109_WriteBifAddCalls()
{
    drop();
    if (!builtin())
        return;
    const GEN_BIF_PARAMETERS& t = P3109_BifParameters();
    // Fields and lists are numbered separately, each across arguments then returns. Arguments
    // field, list, field with a returned list give BIF_ADD_Field 0 and 1 and BIF_ADD_List 0 and 1.
    int32_t fields = 0, lists = 0;
    for (const auto* table : {&t.arguments, &t.returns}) {
        const bool returns = table == &t.returns;
        for (const GEN_BIF_PARAMETER& p : *table) {
            // Parameters that are neither fields nor lists write no call.
            if (P3109_fBifFieldParameter(p))
                at(6, "BIF_ADD_Field(pX_Ids,pX_Pro,pX_Fun," + std::to_string(fields++) +
                          ",&(scX_Parm),X_Parm,&(argcNext),argc,argv," +
                          (returns ? "X_PARM_BIF_VECTOR_RETURN_VALUE" : "X_PARM_BIF_VECTOR_ARGUMENT") + ");");
            else if (p.cKind == 'L')
                at(6, "BIF_ADD_List(pX_Ids,pX_Pro,pX_Fun," + std::to_string(lists++) +
                          ",ListData,&(scX_Parm),X_Parm,&(argcNext),argc,argv," +
                          (returns ? "X_PARM_BIF_LIST_RETURN_VALUE" : "X_PARM_BIF_LIST_ARGUMENT") +
                          ",ReturnCountsArgvPos);");
        }
    }
}

void P3109_WriteReceiveListDefs()
{
    drop();
    bool any = false;
    int32_t counter = 0;
    // The table name is chosen before the loop, so the opening and the closing use the same names.
    const ListTable& table = receivedListTable();
    // A trigger binds no received list, but the closing still writes the count macro as 0 and the
    // struct macro as pX_NULL.
    if (!trigger())
        for (const std::string& list : qualifiersOf(WR_RCV_LIST)) {
            if (!any)
                at(3, "static struct X_LIST " + std::string(table.definitions) + "[] = {");
            any = true;
            P3109_WriteBifListEntry(list, 10, counter);
        }
    writeListDefinitionClose(any, table, "RCV_LIST_COUNT  ", "RCV_LIST_STRUCT ");
}

void P3109_WriteReceiveAddCalls()
{
    drop();
    if (trigger())
        return;
    int32_t n = 0;
    // The calls are numbered from 0 in the order P3109_WriteReceiveListDefs reads the same
    // records.
    const char* data = receivedListTable().data;
    for (size_t i = 0, lists = qualifiersOf(WR_RCV_LIST).size(); i < lists; ++i) {
        char line[256];
        std::snprintf(line, sizeof line, receiveCall, n++, data);
        at(6, std::string("RCV_ADD_List") + line);
    }
    // Each received data structure passes its name as a hex literal and the size of its generated
    // struct. An unknown one is reported as fatal and skipped.
    for (const std::string& name : qualifiersOf(WR_RCV_DS)) {
        const GEN_DATA_STRUCTURE* d = P3109_pFindDataStructure(name);
        if (!d) {
            P3109_IssueTextMessage('F', "Data structure " + P3109_TrimRight(name) + " is not defined");
            continue;
        }
        at(6, "RCV_ADD_DataStruct(pX_Ids,pX_Pro,pX_Fun,\"" + P3109_MakeHexLiteral(d->name, 10) + "\",sizeof(struct " +
                  d->structureName + "),&(scX_Parm),X_Parm,&(argcNext),argc,argv);");
    }
}

void P3109_WriteMemberInfoRoutines()
{
    drop();
    const FFC_CONTEXT* ctx = P3109_Context();
    // Only a compound component writes member service prototypes.
    if (!ctx || ctx->lCompoundComponent == 0)
        return;
    GEN_MODULE_STATE& s = g();
    s.out.usIndent = s.skel.usColumn;
    // The box comment is written only when there is more than one pass.
    if (ctx->lPassCount > 1)
        P3109_WriteDoubleBoxComment(s.out.current, "External Derived Member service routine Definitions");
    // Pass numbers 1 to lPassCount - 1 are zero-padded to eight digits, so pass 3 gives
    // X_Get_Module_Member_Info_00000003. A prototype is written only when P3109_fAddMemberLink
    // accepts the link.
    for (int32_t i = 1; i < ctx->lPassCount; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "X_Get_Module_Member_Info_%08d", i);
        if (P3109_fAddMemberLink(i, "MEMBER_LINK", 1, name, name))
            P3109_Line(std::string("COMPONENT_STD_FUNCTION ") + name + "( COMPONENT_STD_ARGS );");
    }
    if (ctx->lCurrentPass < ctx->lPassCount)
        P3109_Line("");
}

void P3109_WriteDebugArrayTable()
{
    drop();
    bool first = true;
    // The first array command opens the table with its declaration and brace. No command means no
    // table and no closing brace.
    P3109_ForEachArrayCommand([&first](const FFC_PARSED_COMMAND& p) {
        if (first)
            at(3, "static struct X_DEBUG_ARRAY X_Array[] =");
        if (first)
            at(3, "{");
        first = false;
        int32_t value = 0;
        // Four bytes at offset 12 of the parameters are copied into an int32 rather than read in
        // place. The three bytes at offset 6 become the row's hex literal.
        std::memcpy(&value, p.acParms + 12, sizeof value);
        char line[64];
        std::snprintf(line, sizeof line, "   \"%s\",%ld,",
                      P3109_MakeHexLiteral(std::string_view(p.acParms + 6, 3), 3).c_str(), static_cast<long>(value));
        at(6, line);
    });
    if (!first)
        at(3, "};");
}

// The directive line stays, blanked, when at least one ARRAYNAM work record exists. Otherwise it
// is dropped.
void P3109_KeepLineIfDebugArrays()
{
    FFC_CONTEXT* ctx = P3109_Context();
    bool any = false;
    if (ctx && ctx->pWorkFile) {
        FFC_WORK_RECORD r;
        WF_BlankRecord(ctx, &r);
        std::memcpy(r.acKind, WR_ARRAYNAM, FFC_WORK_KIND_LEN);
        any = WF_cReadFirst(ctx, GEN_SLOT_SECTIONS, &r, 1) == '0';
    }
    if (any)
        P3109_BlankDirective();
    else
        drop();
}
