// Source loading: a function's commands from the stored command list, with
// every INCLUDE expanded, or a component's lines from the object layer;
// then the reader that hands them to the passes in line, sub-line order.
#include "checker/checker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/record_store.h"
#include "platform/dqoosrv/dqoosrv.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"

using checker::Upper;

namespace {

struct SourceLine {
    uint32_t number;
    std::string label;
    std::string name;
    std::string parameters;
    /* bytes of the parameters as stored, when the object layer cut the
     * line (0 when it delivered it whole) */
    size_t storedParameters = 0;
};

// Lines of a component run, collected from the object layer.
struct ComponentSource {
    std::vector<SourceLine> lines;
};

ComponentSource g_component;
// The context the collector counts the delivered lines in (the loader's).
FFC_CONTEXT* g_collectContext = nullptr;
SZOPH_LIST* g_editorSource = nullptr;

// Length of a source record up to the end of its parameter text: the store
// keeps no more, as the rest of the text area is blank.
uint32_t TextEnd(const FFC_SOURCE_COMMAND& r)
{
    return static_cast<uint32_t>(offsetof(FFC_SOURCE_COMMAND, acParameters) +
                                 std::min<size_t>(r.usParmLength, FFC_SOURCE_TEXT_MAX));
}

// Blanks the text area from the new text's end to the old one's: a record
// buffer that was blank past its old text is then blank past the new one,
// without the whole area written again.
void BlankPastText(FFC_SOURCE_COMMAND& r, size_t oldLength)
{
    size_t from = std::min<size_t>(r.usParmLength, FFC_SOURCE_TEXT_MAX);
    size_t to = std::min<size_t>(oldLength, FFC_SOURCE_TEXT_MAX);
    if (to > from)
        std::memset(r.acParameters + from, ' ', to - from);
}

// The text goes into the record's area; a longer text is cut there, and
// its whole length kept so that the check reports it.
void SetText(FFC_SOURCE_COMMAND& r, std::string_view text)
{
    size_t old = r.usParmLength;
    size_t n = std::min<size_t>(text.size(), FFC_SOURCE_TEXT_MAX);
    r.lWrittenLength =
        text.size() > FFC_SOURCE_TEXT_MAX ? static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX)) : 0;
    std::memcpy(r.acParameters, text.data(), n);
    r.usParmLength = static_cast<uint16_t>(n);
    BlankPastText(r, old);
}

// A record buffer for the loader: blank past its (empty) text.
std::unique_ptr<FFC_SOURCE_COMMAND> NewSourceRecord()
{
    auto r = std::make_unique<FFC_SOURCE_COMMAND>();
    std::memset(r->acParameters, ' ', FFC_SOURCE_TEXT_MAX);
    return r;
}

bool Blank(std::string_view s)
{
    return P31O2_fIsBlank(s.data(), 0, static_cast<uint32_t>(s.size())) == 1;
}

// What the loader was handed for the parameter preparation of INCLUDE.
struct PrepareArguments {
    char* buffer11000 = nullptr;
    char* buffer256 = nullptr;
    const char* queue = nullptr;
    const void* keywords = nullptr;
    uint16_t keywordCount = 0;
};
PrepareArguments g_prepare;

// Process owning a function of the partition ("*DIRECT" resolution).
std::string OwningProcess(FFC_CONTEXT* ctx, const std::string& function)
{
    SSQL_AREA area;
    std::string partition = checker::Trim(ctx->acPartition, 3);
    SSQL_SetLocation("PCONTROL/QV_F23");
    SSQL_DeclareExt(&area, "SELECT X23MOD FROM QV_DTA.QV_F23 WHERE X23P_I = '%s' AND X23FMT = '%s' ", partition.c_str(),
                    function.c_str());
    SSQL_SQLDA* da = nullptr;
    unsigned short rc = SSQL_sRun(&area, &da, 0);
    std::string process;
    if (rc == SSQL_RC_OK) {
        char* data = SSQL_GetData(da, 1);
        if (data)
            process = checker::Trim(data, std::strlen(data));
        SMEM_FreeMem(data);
    } else if (rc != SSQL_RC_NOROW) {
        // the run ends as every fatal end of a job does: the statement's
        // location and reason (the services' last error) shown, the job's
        // work undone
        SSQL_FreeSqlda(da);
        FFC_SQL_Error(nullptr, "PCONTROL/QV_F23");
    }
    SSQL_FreeSqlda(da);
    return process;
}

/* The INCLUDE records (line, sub-line) of the source store at this address
 * whose commands the loader brought in; the INCLUDE handler reports the
 * others. */
struct ExpandedIncludes {
    const FFC_RECORD_STORE* store = nullptr;
    std::vector<std::pair<int16_t, int16_t>> at;
    /* those left out because the function they name is being expanded
       around them: a function that would include itself */
    std::vector<std::pair<int16_t, int16_t>> cycles;
};

ExpandedIncludes g_expanded;

/* The function each included command of the source store at this address
 * was loaded from, by its line and sub-line: what the command reads under
 * its own function's names (its stored text maps) it finds there, as when
 * that function is checked alone. */
struct IncludedOwners {
    const FFC_RECORD_STORE* store = nullptr;
    std::map<std::pair<int16_t, int16_t>, std::pair<std::string, std::string>> at;
};

IncludedOwners g_owners;

void NoteExpanded(const FFC_CONTEXT* ctx, int16_t line, int16_t subLine, bool cycle = false)
{
    if (g_expanded.store != ctx->pSourceStore)
        g_expanded = {ctx->pSourceStore, {}, {}};
    (cycle ? g_expanded.cycles : g_expanded.at).emplace_back(line, subLine);
}

bool Noted(const FFC_CONTEXT* ctx, const std::vector<std::pair<int16_t, int16_t>>& list, int16_t line, int16_t subLine)
{
    if (g_expanded.store != ctx->pSourceStore)
        return false;
    return std::find(list.begin(), list.end(), std::make_pair(line, subLine)) != list.end();
}

// What a command name longer than ten characters is stored as: a name no
// command has (a command's name is letters and '_'), which the check finds
// unknown at its line (PRC1059).
constexpr char kNoCommandName[10] = {'?', '?', '?', '?', '?', '?', '?', '?', '?', '?'};

// The sub-line numbers of one line of the function: an INCLUDE's commands
// follow it at 1, 2, ... under its line, those of an INCLUDE among them
// right behind that one, so the numbers run on through every level.
constexpr int32_t kLastSubLine = INT16_MAX;

// The most commands a function's pass checks: the loader stores no more,
// however far its INCLUDEs would expand (a tree of them could name millions
// of commands, none of which past the limit is ever checked), and notes
// that the source went on past it, for the pass to report the limit.
struct LoadBound {
    const FFC_RECORD_STORE* store = nullptr;
    int32_t limit = 0;
    bool cut = false;
};

LoadBound g_bound;

// Whether one more command may be stored; the source is cut when not.
bool RoomForOne(int32_t sequence)
{
    if (sequence < g_bound.limit)
        return true;
    g_bound.cut = true;
    return false;
}

// "PROCESS/FUNCTION" of a function, the key of the cycle guard.
std::string FunctionKey(const std::string& process, const std::string& function)
{
    return process + "/" + function;
}

// Expands one INCLUDE whose record was just stored: its commands are stored
// under its line from the sub-line after `subLine` on, and an INCLUDE among
// them is expanded in its place. `chain` holds the functions being
// expanded around this one (the function checked first): a function that
// would include itself stays unexpanded, as does one whose commands would
// take the sub-lines past the last number, `reserve` of which the commands
// that follow the INCLUDE at the levels above still need. Returns the
// number of commands stored.
int32_t ExpandInclude(FFC_CONTEXT* ctx, FFC_SOURCE_COMMAND& include, int32_t& sequence, int32_t& subLine,
                      int32_t reserve, std::vector<std::string>& chain)
{
    const int16_t includeLine = include.sLine, includeSubLine = include.sSubLine;
    // an INCLUDE at the limit brings in nothing the pass would check
    if (!RoomForOne(sequence)) {
        NoteExpanded(ctx, includeLine, includeSubLine);
        return 0;
    }
    if (P31O2_sTokenizeCommand(&include) != 0)
        return 0;
    FFC_COMMAND_ENTRY* entry = P3100_pFindCommand(include.acName);
    if (!entry)
        return 0;
    auto parsed = std::make_unique<FFC_PARSED_COMMAND>();
    auto extension = std::make_unique<FFC_COMMAND_EXTENSION>();
    std::memset(parsed.get(), 0, sizeof *parsed);
    parsed->sLine = include.sLine;
    parsed->sSubLine = include.sSubLine;
    std::memcpy(parsed->acLabel, include.acLabel, 3);
    std::memcpy(parsed->acName, include.acName, 10);
    std::memset(parsed->acParms, ' ', sizeof parsed->acParms);
    if (P3100_pGetPrepareCommand()(ctx, parsed.get(), extension.get(), &include, g_prepare.buffer11000,
                                   g_prepare.buffer256, g_prepare.queue, g_prepare.keywords, g_prepare.keywordCount,
                                   entry) != 0)
        return 0;
    namespace cp = dqov::cmdparm;
    int32_t at = cp::ElementOffset("INCLUDE", "FUNCTION"), pat = cp::ElementOffset("INCLUDE", "PROCESS");
    std::string function = at < 0 ? "" : Upper(checker::Trim(parsed->acParms + at, 10));
    std::string process = pat < 0 ? "" : Upper(checker::Trim(parsed->acParms + pat, 10));
    if (function.empty() || function.size() > 7)
        return 0;
    if (process == "*DIRECT")
        process = OwningProcess(ctx, function);
    if (process.empty())
        return 0;
    const std::string key = FunctionKey(process, function);
    if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
        NoteExpanded(ctx, includeLine, includeSubLine, true);
        return 0;
    }
    SZOPH_LIST* list = nullptr;
    if (SZOPH_sLoadCommands(process.c_str(), function.c_str(), &list, 0) != 0 || !list)
        return 0;
    std::unique_ptr<SZOPH_LIST, void (*)(SZOPH_LIST*)> owner(list, SZOPH_DropCommands);
    char kind = SZOPH_chListKind(list);
    SZOPH_COMMAND* cmd = nullptr;
    int32_t count = 0;
    while (SZOPH_sGetNextCommand(list, &cmd) == 0)
        ++count;
    if (subLine + count + reserve > kLastSubLine)
        return 0;
    NoteExpanded(ctx, includeLine, includeSubLine);
    chain.push_back(key);
    SZOPH_ResetCommandList(list);
    auto record = NewSourceRecord();
    int32_t stored = 0;
    for (int32_t left = count; SZOPH_sGetNextCommand(list, &cmd) == 0; --left) {
        if (!RoomForOne(sequence))
            break;
        ++sequence;
        ++stored;
        ++subLine;
        PCONTROL_StoreCommandRecord(ctx, includeLine, static_cast<int16_t>(subLine), static_cast<int16_t>(sequence),
                                    kind, cmd, record.get());
        if (g_owners.store != ctx->pSourceStore)
            g_owners = {ctx->pSourceStore, {}};
        g_owners.at[{includeLine, static_cast<int16_t>(subLine)}] = {process, function};
        if (std::memcmp(record->acName, "INCLUDE   ", 10) == 0) {
            auto nested = std::make_unique<FFC_SOURCE_COMMAND>(*record);
            stored += ExpandInclude(ctx, *nested, sequence, subLine, reserve + left - 1, chain);
        }
    }
    chain.pop_back();
    return stored;
}

int32_t CollectLine(const DQOO_SOURCE_LINE* pLine);

uint16_t LoadFunction(FFC_CONTEXT* ctx, uint16_t* pusCount)
{
    SZOPH_LIST* list = g_editorSource;
    std::unique_ptr<SZOPH_LIST, void (*)(SZOPH_LIST*)> owned(nullptr, SZOPH_DropCommands);
    if (!list) {
        std::string process = checker::Trim(ctx->acProcess, 10);
        std::string function = checker::Trim(ctx->acFunction, 7);
        if (SZOPH_sLoadCommands(process.c_str(), function.c_str(), &list, 0) != 0 || !list)
            return 1;
        owned.reset(list);
    }
    SZOPH_ResetCommandList(list);
    char kind = SZOPH_chListKind(list);
    SZOPH_COMMAND* cmd = nullptr;
    int32_t sequence = 0;
    g_bound = {ctx->pSourceStore, checker::CommandLimit(ctx), false};
    auto record = NewSourceRecord();
    while (SZOPH_sGetNextCommand(list, &cmd) == 0 && RoomForOne(sequence)) {
        ++sequence;
        // a list loaded here holds its texts as composed; the editor's may
        // have been changed since
        if (!owned)
            SZOPH_UpdateCmdText(cmd, 0, 0, kind);
        PCONTROL_StoreCommandRecord(ctx, cmd->sNumber, 0, static_cast<int16_t>(sequence), kind, cmd, record.get());
        if (std::memcmp(record->acName, "INCLUDE   ", 10) == 0) {
            std::vector<std::string> chain{
                FunctionKey(Upper(checker::Trim(ctx->acProcess, 10)), Upper(checker::Trim(ctx->acFunction, 7)))};
            int32_t subLine = 0;
            ExpandInclude(ctx, *record, sequence, subLine, 0, chain);
        }
    }
    *pusCount = static_cast<uint16_t>(sequence);
    // a function with no stored commands has nothing to check: it is not
    // a function that checks clean
    return sequence == 0 ? 1 : 0;
}

// The parameters of a line to the end of its text: a NUL byte among
// them stays, for the check of the command to refuse.
std::string_view lineParameters(const DQOO_SOURCE_LINE& line)
{
    const char* p = line.pszParameters;
    if (!p)
        return {};
    if (line.pszText && p >= line.pszText && p <= line.pszText + line.ulTextLength)
        return std::string_view(p, static_cast<size_t>(line.pszText + line.ulTextLength - p));
    return p;
}

// Collector of the component's source lines.
int32_t CollectLine(const DQOO_SOURCE_LINE* pLine)
{
    try {
        const std::string_view parameters = lineParameters(*pLine);
        // a line the object layer read cut: its parameters run on past
        // what it delivered, to the stored line's end
        size_t stored = 0;
        if (pLine->ulStoredLength > pLine->ulTextLength && pLine->pszText && parameters.data() >= pLine->pszText)
            stored = pLine->ulStoredLength - static_cast<size_t>(parameters.data() - pLine->pszText);
        g_component.lines.push_back({pLine->ulNumber, pLine->pszLabel ? pLine->pszLabel : "",
                                     pLine->pszName ? pLine->pszName : "", std::string(parameters), stored});
    } catch (const std::bad_alloc&) {
        DosNoteOutOfStorage();
        return 0;
    }
    if (g_collectContext)
        g_collectContext->ulSourceLineCount = static_cast<uint32_t>(g_component.lines.size());
    return 1;
}

/* The lines stored in the source store at this address, and those of
 * which a later part (a sub-line above 0) was stored, a bit a line: the
 * records of a source store are stored here alone, so reading the next
 * command asks for the next part of a line only where the line has more
 * than one, and finds the next line where the function's numbers leave
 * some out. */
struct SubLines {
    const FFC_RECORD_STORE* store = nullptr;
    std::vector<uint64_t> lines;
    std::vector<uint64_t> stored;
};

SubLines g_subLines;

void SetLineBit(std::vector<uint64_t>& bits, int16_t line)
{
    const size_t word = static_cast<size_t>(line) / 64;
    if (word >= bits.size())
        bits.resize(word + 1, 0);
    bits[word] |= uint64_t{1} << (line % 64);
}

void NoteStored(const FFC_CONTEXT* ctx, int16_t line, int16_t subLine)
{
    if (g_subLines.store != ctx->pSourceStore)
        g_subLines = {ctx->pSourceStore, {}, {}};
    if (line < 0)
        return;
    SetLineBit(g_subLines.stored, line);
    if (subLine != 0)
        SetLineBit(g_subLines.lines, line);
}

// false when the store holds no later part of the line
bool MayHoldSubLines(const FFC_CONTEXT* ctx, int16_t line)
{
    if (g_subLines.store != ctx->pSourceStore || line < 0)
        return true;
    const size_t word = static_cast<size_t>(line) / 64;
    return word < g_subLines.lines.size() && (g_subLines.lines[word] >> (line % 64) & 1) != 0;
}

}  // namespace

int32_t checker::CommandLimit(const FFC_CONTEXT* pContext)
{
    return pContext->lComponentRun || pContext->lLanguageLevelTwo ? 32767 : 5000;
}

int16_t checker::NextStoredLine(const FFC_CONTEXT* pContext, int16_t sLine)
{
    if (!pContext || g_subLines.store != pContext->pSourceStore || sLine < 0)
        return -1;
    const std::vector<uint64_t>& bits = g_subLines.stored;
    const size_t from = static_cast<size_t>(sLine) + 1;
    for (size_t word = from / 64; word < bits.size(); ++word) {
        uint64_t left = bits[word];
        if (word == from / 64)
            left &= ~uint64_t{0} << (from % 64);
        if (left != 0)
            return static_cast<int16_t>(word * 64 + static_cast<size_t>(std::countr_zero(left)));
    }
    return -1;
}

extern "C" {

void P3100_SetEditorSource(SZOPH_LIST* pList)
{
    g_editorSource = pList;
}

int32_t P3100_fIncludeExpanded(const FFC_CONTEXT* pContext, int16_t sLine, int16_t sSubLine)
{
    return Noted(pContext, g_expanded.at, sLine, sSubLine) ? 1 : 0;
}

int32_t P3100_fIncludeCycle(const FFC_CONTEXT* pContext, int16_t sLine, int16_t sSubLine)
{
    return Noted(pContext, g_expanded.cycles, sLine, sSubLine) ? 1 : 0;
}

int32_t P3100_fIncludedFrom(const FFC_CONTEXT* pContext, int16_t sLine, int16_t sSubLine, char* pachProcess,
                            char* pachFunction)
{
    if (sSubLine <= 0 || g_owners.store != pContext->pSourceStore)
        return 0;
    const auto found = g_owners.at.find({sLine, sSubLine});
    if (found == g_owners.at.end())
        return 0;
    checker::Pad(pachProcess, 10, found->second.first);
    checker::Pad(pachFunction, 7, found->second.second);
    return 1;
}

int32_t P3100_fSourceCut(const FFC_CONTEXT* pContext)
{
    return g_bound.store == pContext->pSourceStore && g_bound.cut ? 1 : 0;
}

uint16_t PCONTROL_sLoadSource(FFC_CONTEXT* pContext, void*, uint16_t* pusCount, const char*, void*, const char*, void*,
                              void*, char* pBuffer11000, char* pBuffer256, const char* pachMsgQueue, void* pKeywordArea,
                              uint16_t usKeywordCount, void*)
{
    *pusCount = 0;
    g_prepare = {pBuffer11000, pBuffer256, pachMsgQueue, pKeywordArea, usKeywordCount};
    g_expanded = {pContext->pSourceStore, {}, {}};
    g_owners = {pContext->pSourceStore, {}};
    g_subLines = {pContext->pSourceStore, {}, {}};
    g_bound = {pContext->pSourceStore, 0, false};
    if (pContext->lFunctionRun)
        return LoadFunction(pContext, pusCount);
    g_component.lines.clear();
    pContext->ulSourceLineCount = 0;
    pContext->pSourceLines = &g_component;
    g_collectContext = pContext;
    // A compound component (a build-start value) is delivered member by
    // member by the object layer; a single one comes from the object server.
    long rc = 0;
    if (pContext->lBuildStartValue != 0) {
        rc = DQOO_FCC_RetrieveCompoundComponentZOPHX(P3100_pGetBuildHandle(), CollectLine);
    } else {
        std::string partition = checker::Trim(pContext->acPartition, 3);
        std::string component = checker::Trim(pContext->acComponent, 10);
        OSRV_COMPONENT_NAME name{partition.c_str(), component.c_str()};
        OSRV_RESTORE_RESULT result{};
        rc = OSRV_lRestoreComponent(P3100_pGetBuildHandle(), &name, &result, CollectLine, nullptr, 0);
    }
    *pusCount = static_cast<uint16_t>(std::min<size_t>(g_component.lines.size(), 65535));
    return static_cast<uint16_t>(rc);
}

}  // extern "C"

namespace {

// The label as stored. Its field ends at its first NUL byte; a stored
// label that holds one shows it in the command's text (as loaded), which
// begins with the label: where the field ends, the text holds the NUL
// instead of the ':' after the label. The label is then the field's bytes,
// the NUL among them, which the check of the command refuses.
std::string_view storedLabel(const SZOPH_COMMAND& c)
{
    const size_t length = strnlen(c.szLabel, sizeof c.szLabel);
    if (!c.pszText || length >= c.ulTextLength || c.pszText[length] != '\0')
        return std::string_view(c.szLabel, length);
    size_t n = sizeof c.szLabel - 1;
    while (n > 0 && c.szLabel[n - 1] == '\0')
        --n;
    return std::string_view(c.szLabel, n);
}

}  // namespace

extern "C" {

void PCONTROL_StoreCommandRecord(FFC_CONTEXT* pContext, int16_t sLine, int16_t sSubLine, int16_t sSequence,
                                 char chListKind, const SZOPH_COMMAND* pCommand, FFC_SOURCE_COMMAND* pRecord)
{
    FFC_SOURCE_COMMAND& r = *pRecord;
    r.sLine = sLine;
    r.sSubLine = sSubLine;
    r.sSequence = sSequence;
    r.lPreSplit = 1;
    r.lBuiltIn = r.lObjectLayerParse = r.lWrittenLength = r.lSpare = 0;
    checker::Pad(r.acLabelWritten, 3, storedLabel(*pCommand));
    for (size_t i = 0; i < 3; ++i)
        r.acLabel[i] = checker::UpperChar(r.acLabelWritten[i]);
    r.usCommandCode = pCommand->usCode;
    // the name as written (trimmed), and in capitals
    const std::string_view written = checker::TrimmedView(pCommand->szName, std::strlen(pCommand->szName));
    char upper[sizeof pCommand->szName];
    for (size_t i = 0; i < written.size(); ++i)
        upper[i] = checker::UpperChar(written[i]);
    const std::string_view name(upper, written.size());
    // (a stored name longer than a command's ten characters comes as one no
    // command has: the stored source's record holds ten)
    if (r.usCommandCode > 0 && r.usCommandCode < FFC_COMMAND_COUNT)
        std::memcpy(r.acName, P3100_pCommandName(r.usCommandCode), 10);
    else
        checker::Pad(r.acName, 10, name);
    if (pContext->lComponentExpressions) {
        char builtIn[10];
        r.lBuiltIn = P31O2_fGetCommandName(r.usCommandCode, builtIn);
        if (r.lBuiltIn) {
            std::memcpy(r.acName, builtIn, 10);
            pContext->lZophxUsed = 1;
        }
    }
    if (!r.lBuiltIn)
        r.lObjectLayerParse = P31O2_fIsIncludeCommand(r.acName);
    std::string_view parms =
        pCommand->pszParms ? std::string_view(pCommand->pszParms, pCommand->ulParmsLength) : std::string_view();
    bool split = !pContext->lLanguageLevelTwo && chListKind != 'Z' && chListKind != '1' && !r.lObjectLayerParse;
    if (split) {
        std::memcpy(r.acNameWritten, r.acName, 10);
        SetText(r, parms);
    } else {
        checker::Pad(r.acNameWritten, 10, written);
        SetText(r,
                pCommand->pszText ? std::string_view(pCommand->pszText, pCommand->ulTextLength) : std::string_view());
        r.lPreSplit = 0;
    }
    if (Blank(name) && Blank(parms)) {
        std::memcpy(r.acName, FFC_BLANK_COMMAND, 10);
        std::memcpy(r.acNameWritten, FFC_BLANK_COMMAND, 10);
    }
    NoteStored(pContext, r.sLine, r.sSubLine);
    RS_PutSourceRecord(pContext, &r, TextEnd(r));
}

}  // extern "C"

namespace {

// What a stored command's name tells: whether it is a built-in command (and
// its code), or else the object layer's INCLUDE. Both passes read every
// command and a function names few commands many times: the answer for a
// name is kept in a slot per name hash.
struct NameKind {
    char name[10];
    bool set = false;
    int32_t builtIn = 0;
    uint16_t code = 0;
    int32_t include = 0;
};

const NameKind& KindOfName(const char* name)
{
    static std::array<NameKind, 64> known;
    NameKind& k = known[dqov::text::NameFieldHash(name) >> 58];
    if (!k.set || std::memcmp(k.name, name, sizeof k.name) != 0) {
        std::memcpy(k.name, name, sizeof k.name);
        k.code = 0;
        k.builtIn = P31O2_usLookupCommandCode(name, &k.code);
        k.include = k.builtIn ? 0 : P31O2_fIsIncludeCommand(name);
        k.set = true;
    }
    return k;
}

}  // namespace

extern "C" {

char PCONTROL_chReadNextCommand(FFC_CONTEXT* pContext, FFC_SOURCE_COMMAND* pRecord)
{
    FFC_SOURCE_COMMAND& r = *pRecord;
    r.lBuiltIn = r.lObjectLayerParse = r.lSpare = 0;
    if (pContext->lFunctionRun) {
        int16_t line = r.sLine;
        int16_t sub = r.sSubLine;
        uint16_t oldLength = r.usParmLength;
        r.sSubLine = static_cast<int16_t>(sub + 1);
        if ((sub >= 0 && !MayHoldSubLines(pContext, line)) || RS_fFindSourceRecord(pContext, &r, sizeof r) != 0) {
            r.sLine = static_cast<int16_t>(line + 1);
            r.sSubLine = 0;
            bool found = RS_fFindSourceRecord(pContext, &r, sizeof r) == 0;
            // the commands keep the numbers they were stored under, which
            // may leave some out: the function goes on at its next line
            for (int16_t next = r.sLine; !found && (next = checker::NextStoredLine(pContext, next)) > 0;) {
                r.sLine = next;
                found = RS_fFindSourceRecord(pContext, &r, sizeof r) == 0;
            }
            if (!found) {
                r.sLine = line;
                r.sSubLine = sub;
                return '1';
            }
        }
        BlankPastText(r, oldLength);
        // the stored record keeps the length of a text cut at the area's end
        r.lSpare = 0;
        const NameKind& kind = KindOfName(r.acName);
        r.lBuiltIn = kind.builtIn;
        if (kind.builtIn)
            r.usCommandCode = kind.code;
        r.lObjectLayerParse = kind.include;
        return '0';
    }
    auto* source = static_cast<ComponentSource*>(pContext->pSourceLines);
    if (!source)
        return '1';
    uint32_t want = static_cast<uint32_t>(r.sLine) + 1;
    // The object layer numbers the lines 1, 2, ... in the order it delivers
    // them, so the wanted line stands at its own place; a list numbered
    // otherwise is searched.
    auto it = want >= 1 && want <= source->lines.size() && source->lines[want - 1].number == want
                  ? source->lines.begin() + (want - 1)
                  : std::find_if(source->lines.begin(), source->lines.end(),
                                 [want](const SourceLine& l) { return l.number == want; });
    if (it == source->lines.end())
        return '1';
    r.sLine = static_cast<int16_t>(want);
    r.sSubLine = 0;
    // The object layer hands the line split into label, name and
    // parameters: the parameter text alone is kept, so the command counts
    // as split (a parse of the parameters as a whole command would take the
    // first keyword for the command's name).
    r.lPreSplit = 1;
    r.lBuiltIn = P31O2_usLookupCommandCode(it->name.c_str(), &r.usCommandCode);
    if (r.lBuiltIn)
        pContext->lZophxUsed = 1;
    checker::Pad(r.acLabelWritten, 3, it->label);
    checker::Pad(r.acLabel, 3, Upper(it->label));
    checker::Pad(r.acNameWritten, 10, it->name);
    checker::Pad(r.acName, 10, Upper(it->name));
    if (it->name.size() > 10) {  // a name longer than a command's ten characters names none
        r.lBuiltIn = 0;
        std::memcpy(r.acName, kNoCommandName, 10);
    }
    if (!r.lBuiltIn)
        r.lObjectLayerParse = P31O2_fIsIncludeCommand(r.acName);
    SetText(r, it->parameters);
    // a line cut where it was read is as long as it was stored
    if (it->storedParameters > it->parameters.size())
        r.lWrittenLength = static_cast<int32_t>(std::min<size_t>(it->storedParameters, INT32_MAX));
    if (Blank(it->name) && Blank(it->parameters)) {
        std::memcpy(r.acName, FFC_BLANK_COMMAND, 10);
        std::memcpy(r.acNameWritten, FFC_BLANK_COMMAND, 10);
    }
    return '0';
}

}  // extern "C"
