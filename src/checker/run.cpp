// The checker run: start of a check, source load, the two passes, the web
// output choice and the end of the check.
#include "checker/builtins.h"
#include "checker/checker.h"
#include "checker/field_lists.h"
#include "checker/file_keys.h"
#include "checker/handlers.h"
#include "checker/usage.h"
#include "params/cmdparm.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>

#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/named_lists.h"
#include "dqov/runcontrol/record_store.h"
#include "dqov/runcontrol/run_driver.h"
#include "dqov/runcontrol/workfile.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"

using namespace checker;

namespace {

// Locations of the cross-reference writes.
constexpr char kXrefBeginTag[] = "DC_P3100/QV_XRF/A";
// Set as the current location before each reference record is written, so that a failing write is
// reported under this tag and not under the begin tag.
constexpr char kXrefRecordTag[] = "DC_P3100/QV_XRF/B";

// A count message of the run's summary: the fatal and the warning totals,
// seven digits each.
void AddCountMessage(FFC_CONTEXT* ctx, Msg msg, int32_t pass, int32_t fatal, int32_t warnings)
{
    // Holds the two counts side by side with no terminator: the fatal total fills bytes 0 to 6 and
    // the warning total bytes 7 to 13, and all 14 are copied into the text below.
    char counts[14];
    FIX_LongToDigits(&fatal, 7, counts);
    FIX_LongToDigits(&warnings, 7, counts + 7);
    FFC_CHECK_MESSAGE m{};
    std::memset(m.acCommand, ' ', 10);
    m.usPass = static_cast<uint16_t>(pass);
    m.cSeverity = dqov::MsgSeverity(msg);
    std::memcpy(m.acMsgId, dqov::MsgId(msg), 7);
    std::memcpy(m.acObject, ctx->acObjectName, 10);
    // The text is blanked in full first, so everything past the 14 count bytes stays spaces.
    std::memset(m.acText, ' ', sizeof m.acText);
    std::memcpy(m.acText, counts, 14);
    RS_sAddSummaryMessage(ctx, &m);
}

// Keyword area, loaded once per process.
struct FreeBytes {
    // The area is released with std::free, matching the std::realloc that P3100_LoadKeywordTables
    // uses to cut it.
    void operator()(char* p) const { std::free(p); }
};

// Kept once per process: bytes holds the entries one after another, count says how many are valid,
// and loaded is set only after a load that did not end the job.
struct KeywordArea {
    std::unique_ptr<char, FreeBytes> bytes;
    uint16_t count = 0;
    bool loaded = false;
};

KeywordArea& Keywords()
{
    // Built on the first call and shared by every check the process runs, so a second check reuses
    // the tables already loaded.
    static KeywordArea area;
    return area;
}

// The preparation that INCLUDE expansion calls for a command's parameters. It starts as
// CMDPARM_sPrepareCommand and can be replaced through P3100_SetPrepareCommand.
P3100_PREPARE_COMMAND g_prepare = CMDPARM_sPrepareCommand;

void Show(std::string_view text)
{
    // Passes a pointer and a length, so the text need not end in a NUL.
    P31O2_ShowStatusText(text.data(), static_cast<int16_t>(text.size()));
}

void Banner()
{
    Globals& g = G();
    P31O2_SetBaseColour(3);
    const std::string rule(80, '_');
    // A run from the tools gets a framed block: a rule, the start time, who is being checked, and
    // a closing rule. Any other run shows only the invoked line and the notice.
    if (FFC_from_TOOLS())
        Show(rule);
    Show(IsComponentRun() ? "VELMO Full Component Checker (FCC) Invoked "
                          : "VELMO Full Function Checker (FFC) Invoked ");
    // The rights notice, a fixed line of 45 characters.
    static constexpr char kNotice[] = "(C) The VELMO environment. All rights kept.  ";
    static_assert(sizeof kNotice - 1 == 45, "notice of 45 characters");
    Show(kNotice);
    if (!FFC_from_TOOLS())
        return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char line[128];
    // The time line is skipped with nothing shown unless the clock, the local time conversion and
    // the formatting all succeed.
    if (now != static_cast<std::time_t>(-1) && localtime_r(&now, &local) &&
        std::strftime(line, sizeof line, "Started : %H:%M:%S %A %d %B %Y", &local) > 0)
        Show(line);
    // A component run names its component, trimmed from the 10-byte field. A function run names
    // its process and its function.
    std::string who = IsComponentRun() ? "Component : " + Trim(g.ctx->acComponent, 10)
                                       : "Process : " + g.processName + " Function : " + g.functionName;
    Show(who);
    Show(rule);
}

// The user DLL definitions of the root's source directory, those of an
// earlier check released first.
void ReadUserDlls()
{
    Globals& g = G();
    // The list of an earlier check is released first, so the lists do not pile up over repeated
    // checks in one process.
    USEDLL_FreeList(&g.userDlls);
    // The path is built from the root; with an empty root it becomes a relative path.
    USEDLL_pReadFile((g.root + "\\x_velmo\\source\\").c_str(), &g.userDlls);
}

// The action name that NoteErrorAction takes as the abort label. Like the predefined label below,
// it is compared in capitals.
constexpr char kAbortAction[] = "*ABORT";
// The label that ResetModuleForCheck sets as the abort label at the start of every check.
constexpr char kPredefinedAbortLabel[] = "@ABORT";

}  // namespace

namespace checker {

// Writes a label record for the current abort label under the current routine, unless such a
// record already exists.
void WriteAbortLabel()
{
    Globals& g = G();
    // The routine is a fixed 10-byte field with no terminator, so it is viewed by length.
    const std::string_view routine(g.currentRoutine, 10);
    FFC_WORK_RECORD& r = g.record2;
    BlankRecord(r, WR_LABEL, g.abortLabel, routine);
    if (RecordExists(r, 3))
        return;
    // The write starts again from a freshly blanked record, so nothing the lookup left in the
    // shared record2 buffer is written out.
    BlankRecord(r, WR_LABEL, g.abortLabel, routine);
    auto* data = reinterpret_cast<WR_LABEL_DATA*>(r.acData);
    std::memcpy(data->acRoutine, g.currentRoutine, sizeof data->acRoutine);
    P3100_WriteRecord(r);
}

void NoteErrorAction(const std::string& action)
{
    // Matching ignores case: "*abort" also counts. Any other action leaves the abort label as it
    // was.
    if (Upper(action) == kAbortAction)
        G().abortLabel = kAbortAction;
}

bool AbortLabelKnown()
{
    Globals& g = G();
    FFC_WORK_RECORD& r = g.record2;
    // Tries "*ABORT" first, then "@ABORT", each keyed under the current routine. The first label
    // record found gives true.
    for (const char* name : {kAbortAction, kPredefinedAbortLabel}) {
        BlankRecord(r, WR_LABEL, name, std::string_view(g.currentRoutine, 10));
        if (RecordExists(r, 3))
            return true;
    }
    return false;
}

void PresetReports()
{
    Globals& g = G();
    // The page length and overflow line come from 3-digit fields. A value of zero falls back to 66
    // and 60.
    int32_t pageLength = FIX_lDigitsToLong(g.ctx->acPageLength, 3, nullptr);
    int32_t overflow = FIX_lDigitsToLong(g.ctx->acOverflowLine, 3, nullptr);
    if (pageLength == 0)
        pageLength = 66;
    if (overflow == 0)
        overflow = 60;
    /* without a width a report has no room for a line */
    const int32_t width = g.ctx->lPageWidth > 0 ? g.ctx->lPageWidth : FFC_DEFAULT_PAGE_WIDTH;
    // Presets the nine report slots, numbered 1 to 9 in their records.
    for (int i = 0; i < 9; ++i) {
        WR_DRINF_DATA& d = g.reports[i];
        // The whole slot is filled with spaces first, so every text field not set below stays
        // blank; the numeric fields are each set afterwards.
        std::memset(&d, ' ', sizeof d);
        int32_t number = i + 1;
        FIX_LongToDigits(&number, 4, d.acNumber);
        Pad(d.acPrintFile, 10, "QSYSPRT");
        Pad(d.acLibrary, 10, "*LIBL");
        Pad(d.acTexts, 40, "*NONE");
        for (auto& f : d.acFiles)
            Pad(f, 12, "*FILE");
        Pad(d.acFieldName, sizeof d.acFieldName, "*NONE");
        for (auto& f : d.acRetFields)
            Pad(f, 10, "*NONE");
        std::memcpy(d.acSwitches, "NNN", 3);
        d.cSwitch4 = 'N';
        d.sPageLength = static_cast<int16_t>(pageLength);
        d.sOverflow = static_cast<int16_t>(overflow);
        // The last line sits three lines above the overflow line. With the default overflow of 60
        // it is 57.
        d.sLastLine = static_cast<int16_t>(overflow - 3);
        d.sPageWidth = static_cast<int16_t>(width);
        d.sFiller1 = d.sFiller2 = 0;
        // 'N' marks the slot as unused; P3100_EndChecking writes only the slots whose state has
        // been changed.
        d.cState = 'N';
        char field[10];
        // The number is always one digit here. For example, with a national character of '#' and
        // report 3 the field is "#REP3PAGE", which fits the 10-byte buffer with its NUL.
        std::snprintf(field, sizeof field, "%cREP%dPAGE", g.ctx->cNatChar1, number);
        Pad(d.acPageField, 10, field);
    }
}

void ResetModuleForCheck()
{
    Globals& g = G();
    // The mode is 'C' for run type 'B', for code "IME", for option 'G', or for a component run;
    // every other run gets 'F'.
    g.recordMode =
        (g.ctx->cRunType == 'B' || std::memcmp(g.code10, "IME", 3) == 0 || g.ctx->cOption == 'G' || IsComponentRun())
            ? 'C'
            : 'F';
    Pad(g.currentRoutine, sizeof g.currentRoutine, "*MAIN");
    g.abortLabel = kPredefinedAbortLabel;
    g.routineDepth = 0;
    g.inSubroutine = g.inRoutine = false;
    g.messageTextUsed = 'N';
    g.prc0324 = 'N';
    g.screenCommands = 0;
    g.exchangedAlwaysFields = 0;
    g.switchDirect = IsComponentRun() ? 'Y' : 'N';
    g.switchWebEvent = 'N';
    // The run's system flags start as the caller's system definition sets
    // them (the mirrored, single-page and no-frame layouts, the marks of
    // radio buttons and check boxes ...); the checks set the others.
    std::memset(g.sysFlags, 'N', sizeof g.sysFlags);
    // Only flags the definition sets to something other than NUL, blank or 'N' are copied. Without
    // a definition, every flag stays 'N'.
    if (const FFC_SYSTEM_DEFINITION* sys = g.ctx->pSystemDefinition)
        for (size_t i = 0; i < sizeof g.sysFlags; ++i)
            if (sys->acSystemFlags[i] != '\0' && sys->acSystemFlags[i] != ' ' && sys->acSystemFlags[i] != 'N')
                g.sysFlags[i] = sys->acSystemFlags[i];
    // A component run always has the direct flag set, whatever the definition says.
    if (IsComponentRun())
        g.sysFlags[SF_DIRECT] = 'Y';
    // Each of these caller buffers may be null and is written only when given. The option flags
    // are taken to be 999 bytes, the size that the run step passes.
    if (g.functionKind)
        std::memcpy(g.functionKind, IsComponentRun() ? "DIR" : "   ", 3);
    if (g.optionFlags)
        std::memset(g.optionFlags, 'N', 999);
    if (g.selectSqlUsed)
        *g.selectSqlUsed = 'N';
    if (g.switch9)
        *g.switch9 = 'N';
    // The screen has 23 lines when the state's first flag is 'Y' and its second is not; otherwise
    // it has 24.
    g.screenLines = g.state && g.state->acSystemFlags[0] == 'Y' && g.state->acSystemFlags[1] != 'Y' ? 23 : 24;
    char io[11];
    // For example, a third national character of '@' gives "IO@STS" padded to 10 bytes. The buffer
    // has 11 bytes for the NUL, but only 10 are copied.
    std::snprintf(io, sizeof io, "IO%cSTS    ", g.ctx->cNatChar3);
    std::memcpy(g.ioStatusField, io, 10);
    g.labelReferences.clear();
    g.deferredReferences.clear();
    g.undefinedFieldsReported.clear();
    g.routineIdentifiers.clear();
    g.filesOpened.clear();
    g.filesUsed.clear();
    g.cursorLoops.clear();
    g.routineExecutes.clear();
    g.listLoops.clear();
    g.arrayElements.clear();
    g.arrayFields.clear();
    g.functionsFound.clear();
    g.loopCounter = 0;
    // -1 means that no select level is open.
    g.currentSelectLevel = -1;
    // The bound is inclusive, so the level arrays are reset at indexes 0 through kStackLimit.
    for (int i = 0; i <= kStackLimit; ++i) {
        g.levelFile[i].clear();
        g.levelLibrary[i].clear();
        g.levelLoopId[i] = "SL@000";
    }
    g.caseLevels.clear();
    g.firstLabel.clear();
    g.firstLabelKnown = false;
    g.validationBlockSeen = false;
    g.depth = 0;
    g.commandCount = 0;
    g.checkerCommandCounter = 0;
    P3100_ResetLayoutCounters();
    ForgetFileKeys();
    ForgetResolvedFiles();
    ForgetDictionaryFields();
}

void RecordXref(const char* kind, const std::string& name, long line)
{
    Globals& g = G();
    // Without a handle (the begin call failed, or the check has ended) no reference is recorded.
    if (!g.xref)
        return;
    // The location is set before the write so that an error from it is reported under the record
    // tag.
    SSQL_SetLocation(kXrefRecordTag);
    if (SZOPH_XREF_Record(g.xref, kind, name.c_str(), "USE", line) != 0)
        FFC_SQL_Error(nullptr, kXrefRecordTag);
}

}  // namespace checker

extern "C" {

// The order matters: the module is reset before the reports are preset and the abort label is
// written, because WriteAbortLabel reads the routine and label that ResetModuleForCheck sets.
void P3100_StartChecking(void)
{
    Globals& g = G();
    P3100_BuildCommandTables(g.ctx);
    // These two buffers are the ones P3100_RunChecker hands to PCONTROL_sLoadSource, which passes
    // them on to the parameter preparation of INCLUDE.
    g.buffer11000.assign(FFC_SOURCE_TEXT_MAX, '\0');
    g.buffer256.assign(256, '\0');
    Banner();
    g.state->pfnFilterByPass = P3100_fFilterByPass;
    g.state->pfnCheckComponentBlock = P3100_fCheckComponentBlock;
    // The source record is zeroed, then its parameter area is blanked, so its unused text reads as
    // spaces.
    std::memset(&g.source, 0, sizeof g.source);
    std::memset(g.source.acParameters, ' ', sizeof g.source.acParameters);
    std::memset(&g.parsed, 0, sizeof g.parsed);
    std::memset(&g.extension, 0, sizeof g.extension);
    // a component's references are kept under the component's name
    const std::string object = IsComponentRun() ? Trim(g.ctx->acComponent, 10) : g.processName;
    SSQL_SetLocation(kXrefBeginTag);
    // A function run also passes its function name; a component run passes none.
    g.xref = SZOPH_XREF_Begin(object.c_str(), IsComponentRun() ? nullptr : g.functionName.c_str());
    if (!g.xref)
        FFC_SQL_Error(nullptr, kXrefBeginTag);
    ResetModuleForCheck();
    P3136_sExpandFileFieldList(g.ctx, 'O', nullptr, nullptr, 0, 10, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
    PresetReports();
    WriteAbortLabel();
    Load_BIFs();
    // For option 'G' or a component run, the I/O status field is recorded as used.
    if (g.ctx->cOption == 'G' || IsComponentRun())
        P3100_RecordFieldUsage(1, g.ioStatusField, "FL");
    ReadUserDlls();
    FCC_BUILD_HANDLE* build = P3100_pGetBuildHandle();
    // Without a build handle the object layer is not started; the rest of the setup above still
    // holds.
    if (!build)
        return;
    DQOO_START_REQUEST request{};
    std::string component = Trim(g.ctx->acComponent, 10), second = Trim(g.ctx->acSecondComponent, 10);
    request.usMode = FFC_from_EDITOR() ? DQOO_MODE_EDITOR : DQOO_MODE_TOOLS;
    if (IsComponentRun()) {
        request.pszComponentName = component.c_str();
        request.pszSecondComponentName = second.c_str();
    } else {
        request.pszProcessName = g.processName.c_str();
        request.pszFunctionName = g.functionName.c_str();
    }
    request.pfnReportFinding = P3100_ReportObjectLayerFinding;
    request.pfnCheckFieldExists = P3100_sCheckFieldExistsCallback;
    request.pfnCheckNameInContext = P3100_sCheckNameInContext;
    request.pfnExpandGroup = P3100_sExpandGroupCallback;
    request.pfnCollectFieldReference = P3100_sCollectFieldReference;
    request.pfnRecordXref = P3100_sRecordXrefCallback;
    long rc = DQOO_FCC_StartChecking(build, &request);
    // Any nonzero result from the object layer's start ends the run through its fatal-error path.
    if (rc != 0)
        DQOO_FCC_FatalError("DQOO_FCC_Start", rc);
}

USEDLL_RECORD* P3100_pUserDlls(void)
{
    return G().userDlls;
}

void P3100_EndChecking(void)
{
    Globals& g = G();
    // This 'C' call pairs with the 'O' call made in P3100_StartChecking.
    P3136_sExpandFileFieldList(g.ctx, 'C', nullptr, nullptr, 0, 10, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
    if (P3100_pGetBuildHandle())
        DQOO_FCC_EndChecking();
    if (g.xref)
        SZOPH_XREF_End(g.xref);
    // The handle is cleared so that any later RecordXref does nothing.
    g.xref = 0;
    FFC_WORK_RECORD& r = g.record;
    BlankRecord(r, WR_SYSFLAGS);
    // The system flags are written here, after P3100_RunChecker has set the page and web-event
    // flags.
    std::memcpy(r.acData, g.sysFlags, WR_SYSFLAGS_LEN);
    P3100_WriteRecord(r);
    int32_t fields = 0;
    FFC_WORK_RECORD use;
    BlankRecord(use, WR_USEFIELD);
    /* counted: none of a record is read */
    for (char rc = WF_cReadFirstHead(g.ctx, 13, &use, 1, 0); rc == '0'; rc = WF_cReadNextHead(g.ctx, 13, &use, 1, 0))
        ++fields;
    BlankRecord(r, WR_FIELDTOT);
    FIX_LongToDigits(&fields, 7, r.acData);
    P3100_WriteRecord(r);
    BlankRecord(r, WR_ERRORTOT);
    FIX_LongToDigits(&g.state->stats.lFatalTotal, 7, r.acData);
    FIX_LongToDigits(&g.state->stats.lWarningsTotal, 7, r.acData + 7);
    P3100_WriteRecord(r);
    // Only the report slots whose state was changed from 'N' are written, each keyed by its
    // 4-digit number.
    for (const WR_DRINF_DATA& d : g.reports) {
        if (d.cState == 'N')
            continue;
        BlankRecord(r, WR_DRINF, std::string_view(d.acNumber, 4));
        std::memcpy(r.acData, &d, sizeof d);
        P3100_WriteRecord(r);
    }
    std::memset(g.state->acCommand, ' ', 10);
    // The command is blanked and the line set to -1 so that the summary message is not tied to any
    // source line.
    g.state->lLine = -1;
    FFC_RUN_STATISTICS& s = g.state->stats;
    int32_t fatal = s.lFatalTotal, warnings = s.lWarningsTotal;
    AddCountMessage(g.ctx, IsComponentRun() ? Msg::ComponentCheckingEnded : Msg::CheckingEnded, g.state->lPass, fatal,
                    warnings);
    // The colour is 1 when there is any fatal message, 2 when there are only warnings, and 3 when
    // there are none.
    P31O2_SetSeverityColour(fatal ? 1 : warnings ? 2 : 3);
    char end[80];
    // For example, it prints "Checking ended: 2 fatal, 5 warning message(s)"; two 10-digit counts
    // still fit in 80 bytes.
    std::snprintf(end, sizeof end, "Checking ended: %ld fatal, %ld warning message(s)", static_cast<long>(fatal),
                  static_cast<long>(warnings));
    Show(end);
    P31O2_SetBaseColour(3);
}

// After generation the job's totals, the generator's findings included.
void P3100_IssueCompletionMessages(const char* pachMsgQueue, int32_t lReserved, int32_t lWarnings, int32_t lFatal)
{
    // With no current run context, no message is added.
    FFC_CONTEXT* ctx = P31O2_pGetCurrentRunContext();
    if (!ctx)
        return;
    // The totals are filed under pass 3, after the checker's passes 1 and 2.
    constexpr int32_t kGenerationPass = 3;
    AddCountMessage(ctx, ctx->lComponentRun ? Msg::ComponentChecked : Msg::FunctionChecked, kGenerationPass, lFatal,
                    lWarnings);
}

void P3100_SetPrepareCommand(P3100_PREPARE_COMMAND pfnPrepare)
{
    // A null argument restores the default preparation.
    g_prepare = pfnPrepare ? pfnPrepare : CMDPARM_sPrepareCommand;
}

P3100_PREPARE_COMMAND P3100_pGetPrepareCommand(void)
{
    return g_prepare;
}

void P3100_LoadKeywordTables(void)
{
    KeywordArea& area = Keywords();
    // The tables are loaded once per process; later calls return at once.
    if (area.loaded)
        return;
    // The loader writes the entries one after another from the start of
    // the area and no reader goes past their count, so the area is not
    // blanked first (its pages stay untouched) and is cut to the entries
    // loaded: a repository's tables fill well under half of it.
    area.bytes.reset(static_cast<char*>(dqoz::Malloc(CMDPARM_KEYWORD_AREA_SIZE)));
    if (!area.bytes)
        throw std::bad_alloc();  // (noted for the job already)
    area.count = 0;
    int16_t rc = CMDPARM_sLoadKeywordTables(area.bytes.get(), &area.count);
    // the loader sets the location of each of its statements: the failing one is current
    if (rc != 0 && rc != 1)
        FFC_SQL_Error(nullptr, std::string(SSQL_pszLocation()).c_str());
    // a cut that moves the entries is seen by the parameter preparation,
    // which indexes the area again when its address changes
    const size_t used = std::max<size_t>(area.count, 1) * sizeof(CMDPARM_KEYWORD_ENTRY);
    // If the realloc fails, the full-size block is kept unchanged. On success, the old pointer is
    // released rather than freed, because realloc has already moved or reused that block.
    if (char* cut = static_cast<char*>(std::realloc(area.bytes.get(), used))) {
        (void)area.bytes.release();
        area.bytes.reset(cut);
    }
    area.loaded = true;
}

void* P3100_pKeywordArea(uint16_t* pusCount)
{
    KeywordArea& area = Keywords();
    if (pusCount)
        *pusCount = area.count;
    // The pointer is null until the tables are loaded; the count is written either way, and it is
    // 0 before a load.
    return area.loaded ? area.bytes.get() : nullptr;
}

// The web pages of a function are made from its screens: a function that
// holds no REQUEST, DISPLAY or POP_UP has no page to make, so its HTML and
// XML page requests are withdrawn, each with a notice.
void P3100_ReportWebOutputKind(FFC_CHECK_STATE* pState, int32_t* plHtml, int32_t* plXml, FFC_CONTEXT* pContext,
                               int32_t lFunctionRun)
{
    Globals& g = G();
    // Acts only for a function run with option 'G', a state and a context, and no fatal message.
    if (!lFunctionRun || !pState || !pContext || pState->stats.lFatalTotal != 0 || pContext->cOption != 'G')
        return;
    const struct {
        int32_t* flag;
        const char* name;
        uint32_t bit;
    } kinds[] = {{plHtml, "HTML", 1u << 13}, {plXml, "XML", 1u << 14}};
    // pages asked for of a process that does not make them: no page is
    // written, and the job says why rather than nothing
    for (const auto& k : kinds)
        if ((pContext->ulOptionBits & k.bit) && k.flag && *k.flag == 0)
            IssueText(std::string("No ") + k.name + " pages are generated: process " + g.processName +
                          " is not web-enabled.",
                      'W');
    // A function with any screen command keeps its page requests.
    if (g.screenCommands > 0)
        return;
    for (const auto& k : kinds) {
        // Only requests still set are withdrawn, each with services message 156 naming the kind.
        if (!k.flag || *k.flag == 0)
            continue;
        *k.flag = 0;
        P3100_IssueServicesMessage('W', 156, k.name);
    }
}

void P3100_RunChecker(FFC_CONTEXT* pContext, FFC_CHECK_STATE* pState, void* pProcessDefinition,
                      void* pFunctionDefinition, char* pachFunctionKind, char* pcSwitch6, char* pachOptionFlags,
                      char* pcSelectSqlUsed, char* pcSwitch9, const char* pachCode10, const char* pachMsgQueue,
                      uint16_t* pusStatus, const char* pszRootDirectory, void* pMsgCallback, void* pCallFromEditor,
                      int32_t lFunctionRun, int32_t* plHtml, int32_t* plXml, void* pDriverArgument, void* pLpcAnchor,
                      void* pCmpeAnchor, void* pDesignScreenCallback, void* pDesignReportCallback)
{
    Globals& g = G();
    // The globals are set before P3100_StartChecking, which reads the context, the state, the
    // names and the caller's buffers through them.
    g.ctx = pContext;
    g.state = pState;
    g.processDefinition = pProcessDefinition;
    g.functionDefinition = pFunctionDefinition;
    g.functionKind = pachFunctionKind;
    g.switch6 = pcSwitch6;
    g.optionFlags = pachOptionFlags;
    g.selectSqlUsed = pcSelectSqlUsed;
    g.switch9 = pcSwitch9;
    // Only the first 3 bytes of the code are kept; without a code they are blank.
    if (pachCode10)
        std::memcpy(g.code10, pachCode10, 3);
    else
        std::memset(g.code10, ' ', 3);
    if (pachMsgQueue)
        std::memcpy(g.msgQueue, pachMsgQueue, 10);
    else
        Pad(g.msgQueue, 10, "DC_P3100");
    g.root = pszRootDirectory ? pszRootDirectory : "";
    g.msgCallback = pMsgCallback;
    g.callFromEditor = pCallFromEditor;
    g.driverArgument = pDriverArgument;
    g.lpcAnchor = pLpcAnchor;
    g.cmpeAnchor = pCmpeAnchor;
    g.designScreen = pDesignScreenCallback;
    g.designReport = pDesignReportCallback;
    std::memcpy(g.partition, pContext->acPartition, 3);
    std::memcpy(g.process, pContext->acProcess, 10);
    std::memcpy(g.function, pContext->acFunction, 7);
    std::memcpy(g.language, pContext->acLanguage, 4);
    // Stops at the first blank or NUL, so "ORDERS    " gives "ORDERS" and a name with an inner
    // blank is cut at that blank.
    auto upToBlank = [](const char* field, size_t width) {
        size_t n = 0;
        while (n < width && field[n] != ' ' && field[n] != '\0')
            ++n;
        return std::string(field, n);
    };
    g.processName = upToBlank(g.process, 10);
    g.functionName = upToBlank(g.function, 7);
    // These are 20 bytes: the process name padded to 10, followed by the function name padded to
    // 10.
    Pad(g.paddedNames, 10, g.processName);
    Pad(g.paddedNames + 10, 10, g.functionName);

    P3100_StartChecking();
    // The keyword area must be loaded before the source load, which receives it for the parameter
    // preparation of INCLUDE.
    P3100_LoadKeywordTables();
    pState->lPass = 1;
    pState->stats.lWarningsPass1 = 0;
    pState->stats.lFatalPass1 = 0;
    g.checkerCommandCounter = 0;

    uint16_t keywordCount = 0;
    void* keywords = P3100_pKeywordArea(&keywordCount);
    g.status = 0;
    uint16_t rc = PCONTROL_sLoadSource(pContext, pFunctionDefinition, &g.status, pszRootDirectory, pDriverArgument,
                                       pContext->acComponent, nullptr, nullptr, g.buffer11000.data(),
                                       g.buffer256.data(), g.msgQueue, keywords, keywordCount, nullptr);
    // When the load fails, the status becomes 65535 and neither pass nor P3100_EndChecking runs;
    // the run step turns 65535 into its source-failed result.
    if (rc != 0) {
        if (pusStatus)
            *pusStatus = 65535;
        return;
    }
    if (pusStatus)
        *pusStatus = g.status;
    P3100_Pass1();
    pState->lPass = 2;
    P3100_Pass2();
    // This runs after pass 2, because it reads the screen command count and the fatal total that
    // the passes leave.
    P3100_ReportWebOutputKind(pState, plHtml, plXml, pContext, lFunctionRun);
    // the page generators read the requests left set from SYSFLAGS
    g.sysFlags[SF_HTML_PAGES] = plHtml && *plHtml ? 'Y' : 'N';
    g.sysFlags[SF_XML_PAGES] = plXml && *plXml ? 'Y' : 'N';
    g.sysFlags[SF_WEB_EVENT] = g.switchWebEvent == 'Y' ? 'Y' : 'N';
    P3100_EndChecking();
    // The anchors and design callbacks are cleared once the check has ended, so none of them is
    // still held after this run.
    g.lpcAnchor = g.cmpeAnchor = g.designScreen = g.designReport = nullptr;
}

}  // extern "C"
