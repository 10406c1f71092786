/*
** list_vectors.cpp: list vectors, reload counters, user built-in function
** calls and the release of the KEEP_LAST tracking areas.
**
** The lists of a run that uses the two-level list tables (ZOPH2) are
** walked twice, first the level-1 lists, then the level-2 lists, so that
** their vector numbers and their two tables agree.
*/
#include "generator/core/components/list_vectors.h"

#include <string>
#include <vector>

#include "generator/core/model/definitions.h"
#include "generator/core/model/list_definitions.h"
#include "generator/core/output/gen_state.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"
#include "runcontrol/message_table.h"

using dqov::Msg;

namespace {

constexpr GEN_STREAM kListQueue = 1;
constexpr GEN_STREAM kStartQueue = 6;
constexpr int16_t kMaxDepth = 12;

// Output stream numbers used by the list writers: kListQueue takes the vector maps, the list
// tables and the totals, and kStartQueue takes the instance creation call. kMaxDepth caps how deep
// the nesting of P3109_WriteUserBifCalls may go and still add indentation.
bool csharp()
{
    // Reads the target on every call, so each writer follows whatever target the module state
    // holds at that moment.
    return g().cTarget == GEN_TARGET_CSHARP;
}
void drop()
{
    // Every public writer below calls this first. It clears the keep flag of the current skeleton
    // point before anything is written.
    g().skel.cKeep = 'N';
}

bool zoph2()
{
    // A missing context is treated the same as a run that does not use ZOPH2. Callers therefore
    // never need to check for null themselves.
    const FFC_CONTEXT* ctx = P3109_Context();
    return ctx && ctx->lZoph2Used != 0;
}

bool componentRun()
{
    const FFC_CONTEXT* ctx = P3109_Context();
    return ctx && ctx->lComponentRun != 0;
}

/* The lists of one level in chain order. */
std::vector<const GEN_LIST_DEFINITION*> listsOf(bool fLevel2)
{
    // Keeps chain order within one level. The pointers refer into the container returned by
    // P3109_ListDefinitions, so they are valid only while that container is not changed.
    std::vector<const GEN_LIST_DEFINITION*> lists;
    for (const GEN_LIST_DEFINITION& l : P3109_ListDefinitions())
        if (l.Level2() == fLevel2)
            lists.push_back(&l);
    return lists;
}

/* The '-' and '=' boxes go to the storage file and its C# twin. */
void storageBox(bool fDouble, const std::string& text)
{
    // Each of the two streams is skipped when it is GEN_NO_STREAM. A box can therefore reach none,
    // one or both outputs.
    for (GEN_STREAM s : {g().stg, g().csStreams[1]}) {
        if (s == GEN_NO_STREAM)
            continue;
        if (fDouble)
            P3109_WriteDoubleBoxComment(s, text);
        else
            P3109_WriteDashedBoxComment(s, text);
    }
}

void writeVectorNames()
{
    if (P3109_ListDefinitions().empty())
        return;
    // Vector numbers run on without a break from level 1 into level 2, matching the order the
    // tables are built in. For example, three level-1 lists get 0, 1 and 2, and two level-2 lists
    // then get 3 and 4. Outside ZOPH2 the loop stops before level 2, so level-2 lists get no name.
    storageBox(true, "Browse and Working List Vectored Names");
    int16_t n = 0;
    for (bool level2 : {false, true}) {
        if (level2 && !zoph2())
            break;
        const std::vector<const GEN_LIST_DEFINITION*> lists = listsOf(level2);
        // A level's sub-box is written only when that level has lists. The outer box is written as
        // soon as any list exists.
        if (!lists.empty())
            storageBox(false, level2 ? "ZOPHX Lists" : "ZOPH Lists");
        for (const GEN_LIST_DEFINITION* l : lists) {
            P3109_WriteShortConstant(g().stg, 0, l->vectorName, n);
            if (g().csStreams[1] != GEN_NO_STREAM)
                P3109_WriteLine(g().csStreams[1], 0,
                                "public const int " + l->vectorName + " = " + std::to_string(n) + ";");
            ++n;
        }
    }
}

void writeVectorMaps()
{
    bool first = true;
    // Walks every definition, whatever its level. The first map is opened by the dashed box, and
    // each later map by a blank separator line. With no lists, nothing is written.
    for (const GEN_LIST_DEFINITION& l : P3109_ListDefinitions()) {
        if (first)
            P3109_WriteDashedBoxComment(kListQueue, "Browse and Working List Vector Mapping");
        else
            P3109_WriteLine(kListQueue, 3, " ");
        first = false;
        P3109_WriteLine(kListQueue, 3,
                        csharp() ? "private static X_LMAP[] X_LMap_" + l.identifier + " = new X_LMAP[" +
                                       std::to_string(l.FieldCount()) + "]{"
                                 : "static struct X_LMAP X_LMap_" + l.identifier + "[] = {");
        for (size_t i = 0; i < l.fields.size(); ++i) {
            // The first pair gets a leading blank and each later pair a leading comma, so the
            // initialiser never ends in a comma. For example, fields A (map 1) and B (map 2) give
            // " A,1" and then ",B,2".
            const std::string pair = l.fields[i].vectorName + "," + std::to_string(l.fields[i].sMapNumber);
            if (csharp())
                P3109_WriteLine(kListQueue, 6, (i == 0 ? " new X_LMAP( " : ", new X_LMAP( ") + pair + " )");
            else
                P3109_WriteLine(kListQueue, 6, (i == 0 ? " " : ",") + pair);
        }
        P3109_WriteLine(kListQueue, 3, "};");
    }
}

void writeListTables()
{
    if (P3109_ListDefinitions().empty())
        return;
    P3109_WriteDashedBoxComment(kListQueue, "Browse and Working Full X_LIST definitions");
    // Level-1 entries are numbered from 1. The level-2 table numbers its own entries from 1 again.
    // In C, a ZOPH2 run declares the level-1 table with type X_LIST_1 instead of struct X_LIST.
    const std::vector<const GEN_LIST_DEFINITION*> level1 = listsOf(false);
    if (!level1.empty()) {
        if (csharp())
            P3109_WriteLine(kListQueue, 3,
                            "private static X_LIST[] FUNCTION_LIST_DEF = new X_LIST[" + std::to_string(level1.size()) +
                                "]{");
        else
            P3109_WriteLine(kListQueue, 3,
                            zoph2() ? "static X_LIST_1 FUNCTION_LIST_DEF [] = {"
                                    : "static struct X_LIST FUNCTION_LIST_DEF [] = {");
        for (size_t i = 0; i < level1.size(); ++i)
            P3109_WriteListDefinitionEntry(*level1[i], static_cast<int>(i + 1));
        P3109_WriteLine(kListQueue, 3, "};");
    }
    if (!zoph2())
        return;
    const std::vector<const GEN_LIST_DEFINITION*> level2 = listsOf(true);
    if (level2.empty())
        return;
    // The blank separator line is written only when both tables are present.
    if (!level1.empty())
        P3109_WriteLine(kListQueue, 3, "");
    P3109_WriteLine(kListQueue, 3,
                    csharp() ? "private static X_LIST[] FUNCTION_LIST_DEF_2 = new X_LIST[" +
                                   std::to_string(level2.size()) + "]{"
                             : "static X_LIST_2 FUNCTION_LIST_DEF_2 [] = {");
    for (size_t i = 0; i < level2.size(); ++i)
        P3109_WriteListDefinitionEntry(*level2[i], static_cast<int>(i + 1));
    P3109_WriteLine(kListQueue, 3, "};");
}

void writeTotals()
{
    // The three counts are narrowed to int16_t. The level counts come from P3109_lCountLists and
    // not from the lists gathered by writeListTables.
    const int16_t all = static_cast<int16_t>(P3109_ListDefinitions().size());
    const int16_t level1 = static_cast<int16_t>(P3109_lCountLists(false));
    const int16_t level2 = static_cast<int16_t>(P3109_lCountLists(true));
    if (all == 0) {
        /* the lists' instances are created with these counts in a run
           that uses ZOPH2, lists or none */
        if (!csharp()) {
            // With no lists, C writes the three zero constants only in a ZOPH2 run. Without ZOPH2
            // it writes nothing at all.
            if (zoph2())
                for (const char* name :
                     {"FUNCTION_TOTAL_LISTS", "FUNCTION_TOTAL_LL1_LISTS", "FUNCTION_TOTAL_LL2_LISTS"})
                    P3109_WriteShortConstant(kListQueue, 0, name, 0);
            return;
        }
        for (const char* name :
             {"TOTAL_LISTS", "FUNCTION_TOTAL_LISTS", "FUNCTION_TOTAL_LL1_LISTS", "FUNCTION_TOTAL_LL2_LISTS"})
            P3109_WritePublicConstInt(kListQueue, name, 0);
        // C# always declares the list table, as null here, along with four zero constants.
        P3109_WriteLine(kListQueue, 3, "private static X_LIST[] FUNCTION_LIST_DEF = null;");
        return;
    }
    if (!csharp()) {
        P3109_WriteShortConstant(kListQueue, 0, "FUNCTION_TOTAL_LISTS", all);
        if (zoph2()) {
            P3109_WriteShortConstant(kListQueue, 0, "FUNCTION_TOTAL_LL1_LISTS", level1);
            P3109_WriteShortConstant(kListQueue, 0, "FUNCTION_TOTAL_LL2_LISTS", level2);
        }
        return;
    }
    P3109_WritePublicConstInt(kListQueue, "FUNCTION_TOTAL_LISTS", all);
    // In C#, TOTAL_LISTS carries the same count as FUNCTION_TOTAL_LISTS.
    P3109_WritePublicConstInt(kListQueue, "TOTAL_LISTS", all);
    if (zoph2()) {
        P3109_WritePublicConstInt(kListQueue, "FUNCTION_TOTAL_LL1_LISTS", level1);
        P3109_WritePublicConstInt(kListQueue, "FUNCTION_TOTAL_LL2_LISTS", level2);
    }
}

void writeInstanceCreation()
{
    if (!zoph2())
        return;
    const bool cs = csharp();
    // A level with no lists passes a null table. writeListTables wrote no table for that level, so
    // the creation call cannot name one.
    const bool level1 = P3109_lCountLists(false) > 0, level2 = P3109_lCountLists(true) > 0;
    // Twenty-seven blanks line the C continuation lines up under the first argument.
    // "X_Create_List_Instances_2 (" is exactly 27 characters long.
    const std::string indent(27, ' ');
    const std::vector<std::string> lines = {
        cs ? "X_RUN_DLL.X_Create_List_Instances_2 (pX_Ids," : "X_Create_List_Instances_2 (pX_Ids,",
        indent + "pX_Pro,",
        indent + "pX_Fun,",
        indent + (cs ? "FUNCTION_TOTAL_LL1_LISTS," : "(X_SHORT) FUNCTION_TOTAL_LL1_LISTS,"),
        indent + (level1 ? (cs ? "FUNCTION_LIST_DEF," : "&(FUNCTION_LIST_DEF[0]),") : (cs ? "null," : "pX_NULL,")),
        indent + (cs ? "FUNCTION_TOTAL_LL2_LISTS," : "(X_SHORT) FUNCTION_TOTAL_LL2_LISTS,"),
        indent + (level2 ? (cs ? "FUNCTION_LIST_DEF_2," : "&(FUNCTION_LIST_DEF_2[0]),") : (cs ? "null," : "pX_NULL,")),
        indent + (cs ? "ref ppX_List);" : "ppX_List);")};
    for (const std::string& text : lines)
        P3109_WriteLine(kStartQueue, 3, text);
}

/* A variable of the first list in its C and C# forms; the C# declaration
** carries the initial value of a C# object. */
void staticVariable(const std::string& declaration, const std::string& initialiser, const std::string& csDeclaration,
                    const std::string& csInitialiser = "")
{
    // Every variable is registered under entry 0 with GEN_STATIC_ALWAYS.
    CGEN_AddStaticWorkingEntry(0, declaration, initialiser, csDeclaration, csInitialiser, GEN_STATIC_ALWAYS);
}

/* The C# type of a work field the emitters declare. */
std::string csWorkType(const std::string& type)
{
    // Maps a few C work types to C# types; any other name is returned unchanged. For example,
    // X_ULONG becomes int and X_FCHAR becomes byte.
    if (type == "X_DOUBLE")
        return "double";
    if (type == "X_LONG" || type == "X_SHORT" || type == "X_ULONG")
        return "int";
    if (type == "X_CHAR" || type == "X_YES_NO")
        return "char";
    if (type == "X_FCHAR")
        return "byte";
    return type;
}

void addStaticVariables()
{
    const GEN_EMITTER_FLAGS& e = g().emit;
    // Each variable is added only when its emitter flag is 'Y'. The exceptions are chListEntryMode
    // and chEntryChanged, which are always added.
    if (e.cCallProcess == 'Y')
        staticVariable("X_VCHAR vchCallProcess[X_OBJECT_NAME_LEN + 1]", "", "public string vchCallProcess");
    if (e.cCallFunction == 'Y')
        staticVariable("X_VCHAR vchCallFunction[X_FUNCTION_NAME_LEN + 1]", "", "public string vchCallFunction");
    if (e.cValidation == 'Y') {
        staticVariable("X_YES_NO fchFieldAccepted[X_VECTOR_TOTAL]", "",
                       "public char[] fchFieldAccepted = new char[X_VECTOR_TOTAL]");
        // One error counter is declared per BEGIN_CHECK. An sBeginChecks of 2 gives X_ErrorCount_1
        // and X_ErrorCount_2, and a value of zero or less gives none.
        for (int16_t i = 1; i <= e.sBeginChecks; ++i)
            staticVariable("X_SHORT X_ErrorCount_" + std::to_string(i), "",
                           "public int X_ErrorCount_" + std::to_string(i));
    }
    // The error total is needed by validation as well as by its own flag, so either flag is enough
    // to declare it.
    if (e.cValidation == 'Y' || e.cErrorTotal == 'Y')
        staticVariable("X_LONG X_ErrorTotal", "INSTANCE(X_ErrorTotal) = 0;", "public long X_ErrorTotal",
                       "pGlobal1.X_ErrorTotal = 0;");
    if (e.cCheckResult == 'Y')
        staticVariable("X_CHAR chResultofCheck", "", "public char chResultofCheck");
    if (e.cWorkDouble == 'Y')
        staticVariable("X_DOUBLE dWorkDouble", "INSTANCE(dWorkDouble) = 0.0;", "public double dWorkDouble",
                       "pGlobal1.dWorkDouble = 0.0;");
    staticVariable("X_CHAR chListEntryMode", "", "public char chListEntryMode");
    if (!e.keepLastAreas.empty()) {
        // The array size and scX_KLast are both taken from the number of areas.
        // P3109_WriteKeepLastFree indexes X_KLast with the positions in that same vector, so the
        // two stay in step. For example, two areas give X_KLast[2] and scX_KLast = 2.
        const std::string count = std::to_string(e.keepLastAreas.size());
        staticVariable("struct X_KEEP_LAST X_KLast[" + count + "]", "",
                       "public X_KEEP_LAST[] X_KLast = new X_KEEP_LAST[" + count + "]");
        staticVariable("X_SHORT scX_KLast", "INSTANCE(scX_KLast) = " + count + ";", "public int scX_KLast = " + count,
                       "pGlobal1.scX_KLast = " + count + ";");
    }
    staticVariable("X_CHAR chEntryChanged", "", "public char chEntryChanged");
    /* C#: the status no request has set yet is the two zero bytes of the C
       array, as a test of it or its copy into IO$STS reads it */
    if (e.cLastIoStatus == 'Y')
        staticVariable("X_VCHAR vchLastIOStatus[X_DBM_RETURN_CODE_LEN + 1]", "",
                       "public string vchLastIOStatus = new String( '\\0', 2 )");
    // Each file access block's X_DBM pointer starts as null. A connection variable is declared
    // only when the block names one.
    for (const GEN_FILE_ACCESS_BLOCK& b : e.fileAccessBlocks) {
        staticVariable("struct X_DBM * p" + b.name, "INSTANCE(p" + b.name + ") = pX_NULL;", "public X_DBM p" + b.name,
                       "pGlobal1.p" + b.name + " = null;");
        if (!b.connection.empty())
            staticVariable("struct X_CONNECT_DATABASE * " + b.connection, "",
                           "public X_CONNECT_DATABASE " + b.connection);
    }
    /* the overrides of POINT are an iSeries feature: C# keeps the
       structure and leaves its members to the run time */
    for (const std::string& point : e.pointOverrides)
        staticVariable("X_POINT_FILE " + point,
                       "#if defined X_OPERATING_SYSTEM_ISERIES\r\n   INSTANCE(" + point +
                           ".vchFilePoint)[0] = LOVAL;\r\n   INSTANCE(" + point +
                           ".vchLibrary)[0] = LOVAL;\r\n   INSTANCE(" + point + ".vchMember)[0] = LOVAL;\r\n   #endif",
                       "public X_POINT_FILE " + point + " = new X_POINT_FILE()");
    // The C# declaration is chosen in this order: the field structure object if there is one, then
    // a scalar, then an array of the dimension.
    for (const GEN_EMITTED_WORK_FIELD& w : e.workFields) {
        const std::string cs = csWorkType(w.type);
        /* a field structure of C# (a previous value of a field of the
           extended kinds) is an object made with the area */
        const std::string& structure = w.csStructure;
        // Only a scalar double gets a C# initialiser. The C initialiser is chosen by the type
        // alone.
        staticVariable(w.dimension.empty() ? w.type + " " + w.name : w.type + " " + w.name + "[" + w.dimension + "]",
                       w.type == "X_DOUBLE" ? "INSTANCE(" + w.name + ") = 0.0;" : "",
                       !structure.empty()    ? "public " + structure + " " + w.name + " = new " + structure + "()"
                       : w.dimension.empty() ? "public " + cs + " " + w.name
                                             : "public " + cs + "[] " + w.name + " = new " + cs + "[" + w.dimension + "]",
                       w.type == "X_DOUBLE" && w.dimension.empty() ? "pGlobal1." + w.name + " = 0.0;" : "");
    }
}

/* The DLL and the entry, as the findings name them. */
std::string dllEntryText(const char* dll, const char* entry)
{
    // For example, dll "A" and entry "B" give "DLL A entry B".
    return "DLL " + std::string(dll) + " entry " + entry;
}

/* The routine a user built-in function's closing call names (C), with
** the flag a user program's call passes before the fields. */
void bifRoutine(const GEN_BIF_DEFINITION& b, std::string& routine, std::string& prefix)
{
    // Kinds 'L' and 'R' keep the definition's routine. Kind 'D' resolves the user DLL routine
    // without reporting, since reporting is left to other callers. Any other kind goes through
    // X_PDF_Execute_User_BIF, with "NO," passed before the fields.
    routine = b.routine;
    prefix.clear();
    switch (b.cKind) {
    case 'L':
    case 'R': break;
    case 'D': routine = P3109_UserDllRoutine(b, false); break;
    default:
        routine = "X_PDF_Execute_User_BIF";
        prefix = "NO,";
        break;
    }
}

/* The call itself. C# declares no routines of other modules: a built-in
** function's routine or a user DLL's entry is found by the run time by
** its name, as the USE command's call finds it. */
void writeBifExecution(const GEN_BIF_DEFINITION& b, const std::string& routine, const std::string& prefix)
{
    const bool cs = csharp();
    const bool component = componentRun();
    // Kind 'R' runs the program through X_PDF_Execute_Function with the parameter array that
    // writeBifCall declares. The C program literal is made from 10 characters of the program name.
    // In a component run, the call is wrapped in the start and end calls that use pvZOPHTrackInfo.
    if (b.cKind == 'R') {
        const std::string program = cs ? P3109_MakeStringLiteral(P3109_TrimRight(b.program))
                                       : "\"" + P3109_MakeHexLiteral(b.program, 10) + "\"";
        if (component)
            P3109_Line(cs ? "   X_RUN_DLL.X_Start_Call_ZOPH_from_ZOPHX(pX_Ids,pX_Pro,pX_Fun,ref pvZOPHTrackInfo);"
                          : "   X_Start_Call_ZOPH_from_ZOPHX(pX_Ids,pX_Pro,pX_Fun,&(pvZOPHTrackInfo));");
        P3109_Line(std::string(cs ? "   X_RUN_DLL." : "   ") + "X_PDF_Execute_Function (pX_Ids,pX_Pro,pX_Fun," +
                   program + ",scZOPHBIFParms,aZOPHBIFParms);");
        if (component)
            P3109_Line(cs ? "   X_RUN_DLL.X_End_Call_ZOPH_from_ZOPHX(pX_Ids,pX_Pro,pX_Fun,ref pvZOPHTrackInfo);"
                          : "   X_End_Call_ZOPH_from_ZOPHX(pX_Ids,pX_Pro,pX_Fun,&(pvZOPHTrackInfo));");
        return;
    }
    if (!cs) {
        P3109_Line("   " + routine + "( pX_Ids, pX_Pro, pX_Fun, &(X_BuiltIn), " + prefix + "pX_Fld, pX_List,");
        P3109_Line("       0, pX_NULL, 0, pX_NULL );");
        return;
    }
    // In C#, an empty prefix means a named built-in run through X_PDF_Execute_BuiltIn. The "NO,"
    // prefix of the other kinds calls that routine on X_RUN_DLL directly.
    const std::string call = prefix.empty()
                                 ? "X_RUN_DLL.X_PDF_Execute_BuiltIn( " + P3109_MakeStringLiteral(routine) + ", "
                                 : "X_RUN_DLL." + routine + "( ";
    P3109_Line("   " + call + "pX_Ids, pX_Pro, pX_Fun, X_BuiltIn, " + prefix + "pX_Fld, pX_List,");
    P3109_Line("       0, null, 0, null );");
}

/* One call of a user built-in function (both its flags 'Y'). */
void writeBifCall(const GEN_BIF_DEFINITION& b)
{
    std::string routine, prefix;
    bifRoutine(b, routine, prefix);
    const bool cs = csharp();
    const bool component = componentRun();
    // The generated block runs only while the function's _Called flag is YES, and it sets the flag
    // back to NO once the call returns.
    const std::string called = cs ? "pGlobal1." + b.routine + "_Called" : "INSTANCE(" + b.routine + "_Called)";
    P3109_Line("if (" + called + " == YES)");
    P3109_Line("{");
    P3109_Line(cs ? "   X_BIF X_BuiltIn = new X_BIF();" : "   struct X_BIF X_BuiltIn;");
    if (b.cKind == 'R' && cs) {
        P3109_Line("   X_PARM[] aZOPHBIFParms = new X_PARM[2];");
        P3109_Line("   int scZOPHBIFParms = 2;");
        // pvZOPHTrackInfo is declared only in a component run, which is the only case where
        // writeBifExecution writes the start and end calls that use it.
        if (component)
            P3109_Line("   object pvZOPHTrackInfo = null;");
        P3109_Line("   aZOPHBIFParms[0] = new X_PARM( X_BifStr.X_PARM_BIF_CALLER_PX_FUN, null, 0, pX_Fun );");
        P3109_Line("   aZOPHBIFParms[1] = new X_PARM( X_BifStr.X_PARM_BIF_CALLER_PX_BIF, null, 0, X_BuiltIn );");
    } else if (b.cKind == 'R') {
        P3109_Line("   struct X_PARM aZOPHBIFParms[2];");
        P3109_Line("   X_SHORT scZOPHBIFParms = 2;");
        if (component)
            P3109_Line("   X_PVOID pvZOPHTrackInfo = pX_NULL;");
        P3109_Line("   aZOPHBIFParms[0].sType = ((X_SHORT) X_PARM_BIF_CALLER_PX_FUN);");
        P3109_Line("   aZOPHBIFParms[0].pValue = ((X_PVOID) pX_Fun);");
        P3109_Line("   aZOPHBIFParms[1].sType = ((X_SHORT) X_PARM_BIF_CALLER_PX_BIF);");
        P3109_Line("   aZOPHBIFParms[1].pValue = ((X_PVOID) &X_BuiltIn);");
    }
    P3109_Line(" ");
    // The identifier, shut-down and return-code fields are set before the call in both targets, so
    // the kind-specific setup above only adds the 'R' parameters.
    P3109_Line("   X_BuiltIn.sUID = " + std::to_string(b.sIdentifier) + ";");
    P3109_Line("   X_BuiltIn.chShutDown = YES;");
    P3109_Line("   X_BuiltIn.chReturnCode = YES;");
    P3109_Line(" ");
    writeBifExecution(b, routine, prefix);
    P3109_Line(" ");
    P3109_Line("   " + called + " = NO;");
    P3109_Line("}");
}

}  // namespace

void P3109_WriteListVectors()
{
    // The order of the steps sets the order within each stream. The names go to the storage file,
    // the maps, tables and totals go to kListQueue, and the creation call goes to kStartQueue. The
    // static variables are registered last.
    drop();
    P3109_WriteLine(g().header, 0, " ");
    writeVectorNames();
    writeVectorMaps();
    writeListTables();
    writeTotals();
    writeInstanceCreation();
    addStaticVariables();
}

void P3109_WriteReloadCounters()
{
    drop();
    GEN_MODULE_STATE& s = g();
    // No lists means no reload counters, and the stream and indent are left as they were.
    if (P3109_ListDefinitions().empty())
        return;
    const GEN_STREAM savedStream = s.out.current;
    // The indent is raised by 3 and lowered by 3 at the end, while the current stream is saved and
    // restored. Lines written through fixed use indent 0, so their literal blanks carry the
    // layout.
    s.out.usIndent = static_cast<uint16_t>(s.out.usIndent + 3);
    s.out.current = s.out.mainOutput;
    const std::string dashes(42, '-');
    P3109_WriteCommentAfterBlank(dashes);
    P3109_Line("/* Reload Counter for Browse Lists (Web Only) */");
    P3109_WriteCommentBeforeBlank(dashes);
    const auto fixed = [&](const std::string& text) { P3109_WriteLine(s.out.mainOutput, 0, text); };
    fixed("      {");
    fixed("         if (pX_Ids->chExecutionState == X_EXECUTION_STATE_SERVER_WEB_JOB )");
    fixed("         {");
    for (const GEN_LIST_DEFINITION& l : P3109_ListDefinitions()) {
        const std::string counter = P3109_TrimRight(l.texts[0]);
        // Only browse lists ('B') whose first text names a counter are written. A blank counter or
        // V_NOT_AVAILABLE is skipped.
        if (l.cKind != 'B' || counter.empty() || counter == "V_NOT_AVAILABLE")
            continue;
        // In ZOPH2 the list is first cast from its vector number, and the entry count is read
        // through X_LIST_COUNT_ENTRYS instead of the array element.
        if (zoph2())
            fixed("            X_CAST_LIST_FROM_NO( pX_List, " + l.vectorName + ", pX_Fun )");
        fixed("            X_Vec_Set_from_Long(pX_Ids,pX_Pro,pX_Fun,");
        fixed("               pX_Fld," + counter + ",");
        fixed(zoph2() ? "               X_LIST_COUNT_ENTRYS);"
                      : "               pX_List[" + l.vectorName + "].sCurrentEntrys);");
    }
    fixed("         }");
    fixed("      }");
    fixed("");
    s.out.usIndent = static_cast<uint16_t>(s.out.usIndent - 3);
    s.out.current = savedStream;
}

void P3109_WriteUserBifCalls()
{
    drop();
    GEN_MODULE_STATE& s = g();
    const uint16_t savedIndent = s.out.usIndent;
    const int16_t savedDepth = s.out.sDepth;
    // The block starts at the skeleton point's column. The indent and depth are saved first and
    // restored at the end, so the caller's layout is not affected.
    s.out.usIndent = s.skel.usColumn;
    P3109_Line(csharp() ? "if ( pX_Fun.chShutDown == YES || pX_Fun.chError == YES )"
                        : "if ( pX_Fun->chShutDown == YES || pX_Fun->chError == YES )");
    P3109_Line("{");
    ++s.out.sDepth;
    // Indentation grows only up to kMaxDepth. For example, a depth of 12 becomes 13 and the lines
    // stay at the same column, while the matching check below keeps the raise and the drop in
    // balance.
    if (s.out.sDepth <= kMaxDepth)
        s.out.usIndent = static_cast<uint16_t>(s.out.usIndent + 3);
    // Only functions with both flags set to 'Y' get a call, in the order of the process
    // definitions.
    for (const GEN_BIF_DEFINITION& b : P3109_ProcessDefinitions().bifs)
        if (b.cUsed == 'Y' && b.cCall == 'Y')
            writeBifCall(b);
    if (s.out.sDepth <= kMaxDepth)
        s.out.usIndent = static_cast<uint16_t>(s.out.usIndent - 3);
    --s.out.sDepth;
    P3109_Line("}");
    s.out.usIndent = savedIndent;
    s.out.sDepth = savedDepth;
}

void P3109_WriteKeepLastFree()
{
    drop();
    GEN_MODULE_STATE& s = g();
    const std::vector<std::string>& areas = s.emit.keepLastAreas;
    // With no KEEP_LAST areas nothing is written, matching addStaticVariables, which then declares
    // no X_KLast.
    if (areas.empty())
        return;
    const uint16_t savedIndent = s.out.usIndent;
    s.out.usIndent = s.skel.usColumn;
    P3109_WriteComment("Free all \"KEEP_LAST\" tracking areas");
    P3109_Line("{");
    s.out.usIndent = static_cast<uint16_t>(s.out.usIndent + 3);
    for (size_t k = 0; k < areas.size(); ++k) {
        const std::string index = std::to_string(k);
        const std::string& name = areas[k];
        // Index k is the area's position in keepLastAreas, which is the same slot
        // addStaticVariables sized X_KLast for. The pEntries pointer is set to null after each
        // free.
        P3109_Line("X_Free_Last( pX_Ids, pX_Pro, pX_Fun, pX_Fld, &(INSTANCE(X_KLast[" + index + "])),");
        P3109_Line("     INSTANCE_S3(scFetch_Keys_" + name + "), INSTANCE_S3(Fetch_Keys_" + name + "),");
        P3109_Line("     INSTANCE_S3(scFetch_Data_" + name + "), INSTANCE_S3(Fetch_Data_" + name + ") );");
        P3109_Line("INSTANCE(X_KLast[" + index + "].pEntries) = pX_NULL;");
        P3109_Line("");
    }
    s.out.usIndent = static_cast<uint16_t>(s.out.usIndent - 3);
    P3109_Line("}");
    s.out.usIndent = savedIndent;
}

std::string P3109_UserDllRoutine(const GEN_BIF_DEFINITION& def, bool fReport)
{
    // Zero-filled so the name is terminated even when the lookup leaves it unset. It is filled
    // only by USEDLL_pFindEntry.
    char dll[sizeof(USEDLL_RECORD::szName)] = {};
    // The lookup is skipped when the definition has no DLL alias or there is no user DLL table.
    // Either case leads to "UNKNOWN_NAME".
    USEDLL_ENTRY* entry = def.dllAlias.empty() || !g().pUserDlls
                              ? nullptr
                              : USEDLL_pFindEntry(g().pUserDlls, def.dllAlias.c_str(), def.entryAlias.c_str(), dll);
    if (!entry) {
        /* a call of no entry cannot be compiled: say which function it is */
        if (fReport)
            P3109_sIssueMessage(Msg::BuiltinNotInUserDll, def.name);
        return "UNKNOWN_NAME";
    }
    char routine[USEDLL_ROUTINE_MAX];
    if (!USEDLL_fRoutineName(dll, entry, routine)) {
        /* a routine of another name than the one the DLL gives would call
           nothing, or another entry */
        if (fReport)
            P3109_RefuseStoredValue("User DLL entry", dllEntryText(dll, entry->szName),
                                    "a C routine name (x_usedll.dat)");
        return "UNKNOWN_NAME";
    }
    char otherDll[sizeof(USEDLL_RECORD::szName)] = {};
    // A second entry that maps to the same routine is reported only when fReport is set. The
    // routine is returned either way. The message pads both entry texts to 50 characters and the
    // routine to 32.
    if (const USEDLL_ENTRY* other = USEDLL_pSameRoutine(g().pUserDlls, dll, entry, otherDll); other && fReport)
        /* one routine for two entries: the call would reach one of them only */
        P3109_sIssueMessage(Msg::IdentifiersCollide, P3109_Padded(dllEntryText(otherDll, other->szName), 50) +
                                                         P3109_Padded(dllEntryText(dll, entry->szName), 50) +
                                                         P3109_Padded(routine, 32));
    return routine;
}
