/*
** setup.cpp: the generator's entry and its set-up for one job: names, time
** stamp, per-job state, banners, static working lists, file set and the
** generation definitions.
*/
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/x_tree.h"
#include "generator/core/components/arrays.h"
#include "generator/core/components/description_tables.h"
#include "generator/core/components/field_vector.h"
#include "generator/core/components/multilingual_tables.h"
#include "generator/core/model/bif_parameters.h"
#include "generator/core/model/component_lists.h"
#include "generator/core/model/data_structures.h"
#include "generator/core/model/definitions.h"
#include "generator/core/model/field_helpers.h"
#include "generator/core/model/file_field_mangling.h"
#include "generator/core/model/gen_chains.h"
#include "generator/core/model/list_definitions.h"
#include "generator/core/model/name_services.h"
#include "generator/core/model/used_fields.h"
#include "generator/core/model/web_sections.h"
#include "generator/core/output/emitter_interface.h"
#include "generator/core/output/file_set.h"
#include "generator/core/output/gen_state.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"
#include "generator/core/points/command_loop.h"
#include "generator/core/points/p3109.h"
#include "generator/core/points/skeleton_engine.h"
#include "platform/dqoz/dqoz.h"

namespace {

// The second banner line, shown on every run by showBanners right after the line naming the
// translator.
constexpr const char kNotice[] = "Generator core of the VELMO environment   "; /* 42 characters */

// Hands one banner line to the status display together with its length, narrowed to int16_t.
void show(const std::string& text)
{
    P31O2_ShowStatusText(text.c_str(), static_cast<int16_t>(text.size()));
}

// The translator line and the notice are always shown, and the pass 3 line only when
// FFC_from_EDITOR is nonzero. The underscore rules, start time and name line appear only when
// FFC_from_TOOLS is nonzero.
void showBanners(GEN_MODULE_STATE& g)
{
    // The colour is set before the first line is shown, so every banner line of the run uses it.
    P31O2_SetBaseColour(3);
    const bool tools = FFC_from_TOOLS() != 0;
    const std::string underscores(80, '_');
    if (tools)
        show(underscores);
    show("VELMO C/C++ Code Translator Invoked   ");
    show(kNotice);
    if (FFC_from_EDITOR())
        show("Pass 3 Code Generation Phase Started    ");
    if (!tools)
        return;
    // A nonzero result from the clock read ends the banners here, so the start line, the name line
    // and the closing rule are all skipped.
    DQOZ_DATETIME dt{};
    if (DosGetDateTime(&dt) != 0)
        return;
    // The struct tm is filled by hand from the clock fields. tm_year counts from 1900 and tm_mon
    // from 0, so a year Y and month M are stored as Y-1900 and M-1. tm_wday is taken from
    // dt.weekday so that %A names the right day.
    std::tm tm{};
    tm.tm_year = dt.year - 1900;
    tm.tm_mon = dt.month - 1;
    tm.tm_mday = dt.day;
    tm.tm_hour = dt.hours;
    tm.tm_min = dt.minutes;
    tm.tm_sec = dt.seconds;
    tm.tm_wday = dt.weekday;
    char started[256];
    // strftime writes at most sizeof started bytes, terminator included.
    std::strftime(started, sizeof started, "Started : %H:%M:%S %A %d %B %Y", &tm);
    show(started);
    const FFC_CONTEXT* ctx = g.args.pContext;
    // Component runs show the 10-character component field with trailing blanks trimmed. Other
    // runs show the process and function names, which P3109_TranslateFunction sets before it calls
    // showBanners.
    if (ctx->lComponentRun)
        show("Component : " + P3109_TrimRight(std::string_view(ctx->acComponent, 10)));
    else
        show("Process : " + g.process + " Function : " + g.function);
    show(underscores);
}

/* Step 6: every per-job counter, anchor and switch starts afresh. */
void resetJobState(GEN_MODULE_STATE& g)
{
    // The tree and the DLL list are released before the whole state is overwritten below, since
    // the overwrite would otherwise lose these handles.
    if (g.pDebugNames)
        RBTree_DestroyTree(g.pDebugNames);
    USEDLL_FreeList(&g.pUserDlls);
    // These values survive the reset: the run arguments, the target, the list-size switch, the
    // generator word and the national characters. P3109_GenerateCode sets them just before the
    // reset, and every other field returns to its default.
    GEN_RUN_ARGUMENTS args = std::move(g.args);
    const char target = g.cTarget;
    const int32_t listCheckOff = g.lListSizeCheckOff;
    const int32_t generatorWord = g.lGeneratorWord;
    std::string nat1 = g.nationalChar1, nat3 = g.nationalChar3;
    g = GEN_MODULE_STATE{};
    g.args = std::move(args);
    g.cTarget = target;
    g.lListSizeCheckOff = listCheckOff;
    g.lGeneratorWord = generatorWord;
    g.nationalChar1 = nat1;
    g.nationalChar3 = nat3;
    // Each module keeps state outside GEN_MODULE_STATE, so each is cleared by its own call. The
    // emitters and the direct code are cleared through the function table returned by P3109_Parts.
    P3109_ForgetCommandSurvey();
    P3109_ResetSkeletonConditions();
    P3109_ResetNameServices();
    P3109_ResetChains();
    P3109_ResetListDefinitions();
    P3109_ForgetUsedFields();
    P3109_ResetDescriptionTables();
    P3109_ResetMultilingualTables();
    P3109_ResetSqlFields();
    P3109_ResetFieldHelpers();
    P3109_ResetDataStructures();
    P3109_ResetWebSections();
    P3109_ResetFieldVector();
    P3109_ResetArrays();
    P3109_Parts().pfnResetEmitters();
    P3109_ResetComponentLists();
    P3109_Parts().pfnForgetDirectCode();
}

// Clears the static working lists, then gives each of lists 0, 1 and 2 one structure-size entry.
// Each entry carries a C declaration, a C initialiser, a C# declaration and a C# initialiser, and
// is flagged GEN_STATIC_ALWAYS.
void seedStaticLists(bool processSwitch)
{
    CGEN_ResetStaticWorkingLists();
    CGEN_AddStaticWorkingEntry(0, "X_ULONG ulStructureSize",
                               "INSTANCE(ulStructureSize) = sizeof( struct FUNCTION_STATIC_GLOBAL_1 );",
                               "public int ulStructureSize", "pGlobal1.ulStructureSize = 0;", GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(1, "X_ULONG ulStructureSize",
                               "INSTANCE_S2(ulStructureSize) = sizeof( struct FUNCTION_STATIC_GLOBAL_2 );",
                               "public int ulStructureSize", "pGlobal2.ulStructureSize = 0;", GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(
        2, "X_ULONG ulStructureSize", "INSTANCE_S3(ulStructureSize) = sizeof( struct FUNCTION_STATIC_GLOBAL_3 );",
        "public int ulStructureSize", "FunctionGlobalStatic3.ulStructureSize = 0;", GEN_STATIC_ALWAYS);
    (void)processSwitch;
}

// Appends further members to lists 0 and 2, where an empty initialiser string means the member is
// declared only. The function-key, parameter and store-pointer members are added only when
// processSwitch is true.
void addFurtherStaticVariables(bool processSwitch)
{
    CGEN_AddStaticWorkingEntry(0, "struct X_UIM * pX_UIM", "INSTANCE(pX_UIM) = pX_Ids->pX_UIM;", "public X_UIM pX_UIM",
                               "pGlobal1.pX_UIM = pX_Ids.pX_UIM;", GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(0, "X_LONG lEntryCount", "", "public int lEntryCount", "", GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(2, "X_SHORT sLangNo", "", "public int sLangNo", "", GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(
        2, "X_SHORT scX_Fld", "INSTANCE_S3(scX_Fld) = sizeof(FUNCTION_FIELD_DEF) / sizeof(struct X_FLD);",
        "public int scX_Fld", "FunctionGlobalStatic3.scX_Fld = FUNCTION_FIELD_DEF.Length;", GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(2, "X_SHORT scX_List", "", "public int scX_List", "", GEN_STATIC_ALWAYS);
    if (!processSwitch)
        return;
    /* C declarations are no C#: the C# class declares the same members in its own words */
    CGEN_AddStaticWorkingEntry(0, "struct X_FKEY X_FKey[X_FKEY_TOTAL]", "", "public X_FKEY[] X_FKey", "",
                               GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(0, "X_SHORT scX_Parm", "", "public int scX_Parm", "", GEN_STATIC_ALWAYS);
    CGEN_AddStaticWorkingEntry(0, "struct X_PARM * pX_Parm", "", "public X_PARM[] pX_Parm", "", GEN_STATIC_ALWAYS);
    /* C#: the slots of the report routines' saved values are an array the
       run time fills, as the C array of pointers is */
    CGEN_AddStaticWorkingEntry(0, "X_PDICTIONARY_FIELD aStorePointers[V_TEMP_STORE_AREAS]", "",
                               "public object[] aStorePointers = new object[V_TEMP_STORE_AREAS]", "",
                               GEN_STATIC_ALWAYS);
}

// Fills a GEN_FILE_SET_INPUT from the state and the context, and refuses the job when another
// object's files share the stem. Otherwise P3109_FormFileSet fills g.files, and if it fails, an
// internal error about the root path length is raised.
void formFileSet(GEN_MODULE_STATE& g, int32_t lCheckIn)
{
    FFC_CONTEXT* ctx = g.args.pContext;
    GEN_FILE_SET_INPUT in;
    in.root = g.args.root;
    in.partition = g.partition;
    in.cName = g.cName;
    /* the name the C name was made of, for the refusals */
    in.objectName = ctx->lComponentRun ? P3109_TrimRight(std::string_view(ctx->acComponent, 10)) : g.function;
    in.checkIn = lCheckIn != 0;
    in.compound = ctx->lCompoundComponent != 0;
    in.lPassCount = ctx->lPassCount;
    in.lCurrentPass = ctx->lCurrentPass;
    // Each flag becomes 'Y' when either its alphanumeric or its numeric system flag is set, and
    // 'N' otherwise.
    in.cFieldValidate =
        P3109_fSysFlag(SYSFLAG_ALP_FIELD_VALIDATE) || P3109_fSysFlag(SYSFLAG_NUM_FIELD_VALIDATE) ? 'Y' : 'N';
    in.cSystemVariable =
        P3109_fSysFlag(SYSFLAG_ALP_SYSTEM_VARIABLE) || P3109_fSysFlag(SYSFLAG_NUM_SYSTEM_VARIABLE) ? 'Y' : 'N';
    in.cTrigger = P3109_Definitions().cTrigger;
    in.cBuiltin = P3109_Definitions().cBuiltin;
    /* another object of the partition whose files have the same stem is
       refused before anything is written, created or removed */
    const std::string other = in.lCurrentPass < in.lPassCount && in.compound
                                  ? std::string()
                                  : P3109_StemTakenBy(g.partition, in.cName, ctx->lComponentRun != 0,
                                                      ctx->lComponentRun ? in.objectName : g.function,
                                                      ctx->lComponentRun ? "" : g.process);
    // On a clash the file set is reset to its defaults and carries only the refusal text, so no
    // file names are formed for this job.
    if (!other.empty()) {
        g.files = GEN_FILE_SET{};
        g.files.refusal = "ERROR : Name " + in.objectName + " has the file stem " + in.cName + " of " + other;
        return;
    }
    if (!P3109_FormFileSet(in, g.files, true))
        P3109_InternalError("The root directory path " + g.args.root +
                            " leaves no room for the names of the generated files.");
    // g.cName takes in.cName after forming, so any change made to the input's name while forming
    // carries over.
    g.cName = in.cName;
}

}  // namespace

// Copies the driver's arguments into the shared state, and sets the C target, generator word 1 and
// a zero list-size switch. It then runs the translation, passing lOptionBit31 on as the check-in
// flag.
extern "C" void P3109_GenerateCode(FFC_CONTEXT* pContext, FFC_CHECK_STATE* pState,
                                   const FFC_PROCESS_DEFINITION* pProcess, const FFC_FUNCTION_DEFINITION* pFunction,
                                   int32_t lDriverValue, char cDriverByte1, char* pOptionFlags, char cDriverByte2,
                                   char cDriverByte3, const char* pDriverField3, const char* acMsgQueue,
                                   uint16_t usStatusWord, const char* pszRoot, FFC_MESSAGE_CALLBACK pfnCallback,
                                   int32_t lEditor, uint32_t, int32_t lOptionBit31)
{
    GEN_MODULE_STATE& g = P3109_State();
    GEN_RUN_ARGUMENTS& a = g.args;
    a.pContext = pContext;
    a.pState = pState;
    a.pProcess = pProcess;
    a.pFunction = pFunction;
    a.lDriverValue = lDriverValue;
    a.cDriverByte1 = cDriverByte1;
    a.pOptionFlags = pOptionFlags;
    a.cDriverByte2 = cDriverByte2;
    a.cDriverByte3 = cDriverByte3;
    // The driver field is copied only when given, always as sizeof a.acDriverField bytes, so the
    // pointer must address at least that many.
    if (pDriverField3)
        std::memcpy(a.acDriverField, pDriverField3, sizeof a.acDriverField);
    // The queue is blank-filled first, so a null queue leaves all blanks in place of the previous
    // job's text.
    std::memset(a.acMsgQueue, ' ', sizeof a.acMsgQueue);
    if (acMsgQueue)
        std::memcpy(a.acMsgQueue, acMsgQueue, sizeof a.acMsgQueue);
    a.usStatusWord = usStatusWord;
    a.root = pszRoot ? pszRoot : "";
    a.pfnCallback = pfnCallback;
    a.lEditor = lEditor;
    // pContext is dereferenced here and later without a null check, so the caller must always pass
    // a context.
    g.nationalChar1 = std::string(1, pContext->cNatChar1);
    g.nationalChar3 = std::string(1, pContext->cNatChar3);
    g.lListSizeCheckOff = 0;
    g.lGeneratorWord = 1;
    g.cTarget = GEN_TARGET_C;
    P3109_TranslateFunction(lOptionBit31);
}

void P3109_TranslateFunction(int32_t lCheckIn)
{
    GEN_MODULE_STATE& g = P3109_State();
    FFC_CONTEXT* ctx = g.args.pContext;
    FFC_CHECK_STATE* st = g.args.pState;

    // The reset runs first because it keeps what P3109_GenerateCode just stored and clears
    // everything the rest of this routine rebuilds.
    resetJobState(g);

    /* 1-2: names and the object's C name */
    g.partition = P3109_NameText(ctx->acPartition, 3);
    g.language = P3109_NameText(ctx->acLanguage, 4);
    g.process = P3109_NameText(st->acProcess, 10);
    g.function = P3109_NameText(st->acFunction, 7);
    if (ctx->lComponentRun) {
        // strnlen caps the module name at 8 characters, so an 8-byte field with no terminator is
        // still read within bounds.
        g.cName = P3109_TrimRight(std::string_view(ctx->szComponentModule, strnlen(ctx->szComponentModule, 8)));
        /* A component without a module identifier would give every file of
           its set an empty base name (".C", ".H", ...): its name, made an
           identifier, stands in. */
        if (g.cName.empty())
            g.cName = P3109_MakeObjectCName(8, std::string_view(ctx->acComponent, 10));
    } else
        g.cName = P3109_MakeObjectCName(7, std::string_view(st->acFunction, 7));
    // The object's C name is copied back into the caller's context, bounded by the size of that
    // field.
    P3109_CopyBounded(ctx->szObjectCName, sizeof ctx->szObjectCName, g.cName.c_str());

    /* 3: the time stamp of pass 1 */
    if (ctx->lCurrentPass == 1) {
        DQOZ_DATETIME dt{};
        DosGetDateTime(&dt);
        // Only pass 1 writes the stamp, so later passes reuse the one kept in the context. The
        // stamp is 14 zero-padded digits, year first, and each modulo keeps its field within its
        // width.
        std::snprintf(ctx->szGenerationStamp, sizeof ctx->szGenerationStamp, "%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d",
                      dt.year % 10000, dt.month % 100, dt.day % 100, dt.hours % 100, dt.minutes % 100,
                      dt.seconds % 100);
    }

    /* 4: the outermost block and the check state of generation */
    g.routineName = "*MAIN*****";
    st->lLine = 0;
    st->lLineWord = 0;
    st->pFieldTable = nullptr;
    g.sBlockDepth = -1;
    P3109_PushBlock(false, false, false);
    /* The totals stay as the checker left them: zeroing them here would
       drop the checker's counts from the job's totals while the pass-1 and
       later-pass counts they are the sum of remain. */
    st->lPass = 3;
    st->lLine = -1;
    st->lLineWord = -1;
    st->pFieldTable = nullptr;

    /* 5-6: banners, and the per-job state already reset above */
    showBanners(g);
    // The output layout starts each job at indent 3 and depth 0, with no macro continuation and
    // suppression 'N'.
    g.out.usIndent = 3;
    g.out.sDepth = 0;
    g.out.lMacroContinuation = 0;
    g.out.cSuppress = 'N';

    /* 7: the seed entries of the static working-variable lists */
    const bool processSwitch = ctx->lComponentRun == 0;
    seedStaticLists(processSwitch);

    /* 9: system flags and received parameters */
    P3109_LoadSystemFlags(ctx);
    g.cTargetNext = P3109_Definitions().sysflags[SYSFLAG_TARGET_NEXT];
    // Index 3 is the entry the skeleton point handlers test as derived option 4, since they
    // subtract one from the option number.
    g.derivedOptions[3] = P3109_Definitions().cBuiltin;

    /* 10: the file set */
    formFileSet(g, lCheckIn);

    /* 11-17: the definitions */
    P3109_LoadProcessAttributes(ctx, g.partition, g.process);
    P3109_LoadLanguages(g.partition);
    P3109_LoadConditions(ctx);
    P3109_LoadRenameStack(ctx);
    P3109_LoadBuiltinFunctions();
    P3109_LoadBifParameters();
    P3109_LoadComponentDefinitions(ctx, g.partition);
    P3109_LoadComponentLists();
    P3109_LoadDataStructures();
    P3109_LoadReportSlots(ctx);

    /* 18: the index symbols of the two system fields */
    const char third = ctx->cNatChar3 != ' ' && ctx->cNatChar3 != '\0' ? ctx->cNatChar3 : '$';
    g.ioModeField = P3109_UsedFieldSymbol(std::string("IO") + third + "MDE", 6);
    g.cursorLocationField = P3109_UsedFieldSymbol(std::string("CURLOC") + third + "FN", 9);

    /* 19: further static working variables */
    addFurtherStaticVariables(processSwitch);

    /* 20: the user DLL definitions */
    USEDLL_pReadFile((g.args.root + "\\x_velmo\\source\\").c_str(), &g.pUserDlls);

    /* 21: the debugger-name tree */
    g.debugNamesEntered.clear();
    // When the tree cannot be created, the pointer is left null, and resetJobState tests it before
    // destroying it on the next job.
    if (RBTree_CreateTree(&g.pDebugNames, 1000) == 0)
        RBTree_DefineKey(g.pDebugNames, 8, 11);
    else
        g.pDebugNames = nullptr;
}
