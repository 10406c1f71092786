/*
** web_records.cpp: the writers of the web page work records, the pending
** chains of a panel's field records and the numbering of their text ids.
*/
#include "web/pages/web_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/workfile.h"
#include "layout/layout.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"

namespace {

// Builds a panel's web page work records and writes them through WF_lWrite. Field records are held
// back until the panel is done, so that their text ids are numbered together.
// P3108_StartPendingWebRecords resets the shared state: it empties both pending chains, sets the
// next text id and the text position counter, and takes the generator's current text reference
// count as the place for the panel title's reference. Panel, text and list records are written at
// once. P3108_WriteWeblsdWebdtaRecords queues each field record, and P3108_FlushPendingWebRecords
// gives the queued records their ids, web job texts first, and writes them.
constexpr char kTextIdPlaceholder[] = "@Tnnnn";
constexpr size_t kTextIdLength = 6;

/* A WEBLSD or WEBDTA record waiting for the end of its panel, with the
** field's real texts and their lengths (label, headings 1-3, description).
** Allocated zero-filled by MEM_pAllocZeroed, released with free. */
struct PendingEntry {
    // The record as it will be written, with "@Tnnnn" or a NUL in each text place when the context
    // is multilingual.
    WEBDTA_RECORD record;
    char acLabel[15];
    char acHeadings[3][20];
    char acDescription[40];
    // Positions of the text table to reserve per text, in the order label, heading 1, heading 2,
    // heading 3, description; all three headings get the same length.
    int16_t asLengths[5];
};
// Deleter for PendingPtr, so that blocks from MEM_pAllocZeroed are released with free rather than
// delete.
struct FreeBlock {
    void operator()(PendingEntry* p) const { std::free(p); }
};
using PendingPtr = std::unique_ptr<PendingEntry, FreeBlock>;

// State shared by all the writers between a start and a flush; it lives in one function-local
// static, so there is one set per process.
struct WebRecordState {
    std::vector<PendingPtr> chains[2]; /* [0] chain 1, [1] chain 2 (web job texts) */
    // Id that the next "@Tnnnn" place receives; it stops at UINT16_MAX.
    uint16_t usNextTextId = 0;
    uint32_t ulOwnPosition = 0; /* used when the caller gives no counter */
    // Points at the caller's counter when one was given, so positions reserved here advance it
    // directly; otherwise it points at ulOwnPosition.
    uint32_t* pulTextPosition = &ulOwnPosition;
    // Advanced after each title inserted, so the titles of successive panels keep their order in
    // the generator's reference list.
    size_t ulInsertPosition = 0; /* where the panel's title reference goes */
};

// Created on first use; every function in this file reaches the chains and counters through it.
WebRecordState& state()
{
    static WebRecordState s;
    return s;
}

// Fills the whole record with blanks, then sets the key's kind and the command and sequence
// numbers; the caller fills everything else.
template <typename Record> void blankRecord(Record& r, const char* kind, int16_t sCommand, int16_t sSequence)
{
    // writeRecord reinterprets the record as an FFC_WORK_RECORD, so each record type must be
    // exactly one work record long.
    static_assert(sizeof(Record) == FFC_WORK_RECORD_LEN);
    std::memset(&r, ' ', sizeof r);
    std::memcpy(r.key.acKind, kind, FFC_WORK_KIND_LEN);
    // The 8 characters from FIX_CommandNumbers are split as 4 for the command and 4 for the
    // sequence into these adjacent key fields.
    static_assert(offsetof(WEB_RECORD_KEY, acSequence) == offsetof(WEB_RECORD_KEY, acCommand) + 4);
    char numbers[8];
    FIX_CommandNumbers(sCommand, sSequence, numbers);
    std::memcpy(r.key.acCommand, numbers, 4);
    std::memcpy(r.key.acSequence, numbers + 4, 4);
}

const P3108_GENERATOR_TEXTS* g_generatorTexts = nullptr;

/* The generator's texts; the records are written only while a program is
** generated, so their absence is a fault of the library's assembly. */
const P3108_GENERATOR_TEXTS& generatorTexts()
{
    // Every caller that registers texts or takes a reference count goes through here, so a missing
    // P3108_UseGeneratorTexts ends the run instead of dereferencing null.
    if (!g_generatorTexts)
        FFC_Fatal_Error("The web records cannot register their texts: no generator is installed.");
    return *g_generatorTexts;
}

template <typename Record> void writeRecord(FFC_CONTEXT* ctx, const Record& r)
{
    // The record's bytes are passed as a work record; the static_assert in blankRecord ties the
    // two sizes together.
    WF_lWrite(ctx, reinterpret_cast<const FFC_WORK_RECORD*>(&r));
}

/* A text place: "@Tnnnn" and a NUL when a text id belongs to it, else a
** single NUL; the rest of the place stays blank. */
void markTextPlace(char* place, uint16_t usFlag)
{
    // A place without a text id becomes an empty C string; the blanks after the NUL stay from
    // blankRecord.
    if (usFlag == P3108_NO_TEXT_ID) {
        place[0] = '\0';
        return;
    }
    // The placeholder is what P3108_fAssignTextId later looks for; without it that place never
    // gets an id.
    std::memcpy(place, kTextIdPlaceholder, kTextIdLength);
    place[kTextIdLength] = '\0';
}

// Compares only the six placeholder characters, so a place already numbered ("@T0042") no longer
// matches and cannot be numbered twice.
bool isTextIdPlaceholder(const char* place)
{
    return std::memcmp(place, kTextIdPlaceholder, kTextIdLength) == 0;
}

/* The row of the field's data: below the column headings it carries. */
uint32_t dataRow(const LAYOUT_FIELD_ENTRY& e)
{
    uint32_t row = static_cast<uint32_t>(e.lLine);
    if (e.cIdentification != 'C')
        return row;
    // Only non-blank headings count, so blank ones leave no empty row.
    for (const auto& heading : e.acHeadings)
        if (!P3108_fIsAllBlank(heading, 20))
            ++row;
    return row;
}

// The cursor number and the two SQL descriptor areas that open, fetch and close share for one
// query.
struct Cursor {
    uint16_t usNumber = 0;
    SSQL_SQLDA* pCa = nullptr;
    SSQL_SQLDA* pDa = nullptr;
};

}  // namespace

// Blank means only spaces up to the first NUL or up to sLength. A length of 0 or below is blank,
// so "  \0X" counts as blank.
bool P3108_fIsAllBlank(const char* pField, int16_t sLength)
{
    if (sLength <= 0)
        return true;
    for (int16_t i = 0; i < sLength; ++i) {
        // A NUL ends the field early, so text after it is never checked.
        if (pField[i] == '\0')
            return true;
        if (pField[i] != ' ')
            return false;
    }
    return true;
}

// Writes only the last two digits of each value without a terminator: row 123 and column 7 give
// "2307".
void P3108_FormatRowColumn(uint32_t ulRow, uint32_t ulColumn, char* pachOut4)
{
    pachOut4[0] = static_cast<char>('0' + ulRow / 10 % 10);
    pachOut4[1] = static_cast<char>('0' + ulRow % 10);
    pachOut4[2] = static_cast<char>('0' + ulColumn / 10 % 10);
    pachOut4[3] = static_cast<char>('0' + ulColumn % 10);
}

void P3108_FatalSqlError(const char* pszTag)
{
    /* the generator's text: the tag, then the database's own reason */
    FFC_Fatal_SQL_Location(pszTag);
}

// Installs the text callbacks that generatorTexts and the partition lookup use; passing null
// removes them, and any later registration then fails fatally.
void P3108_UseGeneratorTexts(const P3108_GENERATOR_TEXTS* pTexts)
{
    g_generatorTexts = pTexts;
}

/* Gives a place that holds "@Tnnnn" the next text id and reserves n
** positions of the text table for it: first = counter + 1, last = counter
** + n. With fCheck set, a text that is blank over its n characters (or an
** n that is not positive) gets no id. Answers 1 when an id was given. */
static int16_t P3108_fAssignTextId(char* place, int16_t n, WEB_U32* pFirst, WEB_U32* pLast, const char* text,
                                   size_t ulTextWidth, int16_t fCheck)
{
    // Places that do not hold the placeholder (no text id, or already numbered) are left alone and
    // reserve nothing.
    if (!isTextIdPlaceholder(place))
        return 0;
    // The blank check reads at most the narrower of n and the text's width, so a 20-wide heading
    // with n 40 is checked over 20 characters.
    if (fCheck && (n <= 0 || P3108_fIsAllBlank(text, static_cast<int16_t>(std::min<size_t>(n, ulTextWidth)))))
        return 0;
    WebRecordState& s = state();
    char id[8];
    // Ids are four digits: id 7 gives "@T0007".
    if (s.usNextTextId <= 9999)
        std::snprintf(id, sizeof id, "@T%.4u", static_cast<unsigned>(s.usNextTextId));
    else
        std::memcpy(id, "@T????", 7);
    // Copies the terminating NUL as well, so the place reads as a C string.
    std::memcpy(place, id, kTextIdLength + 1);
    uint32_t& counter = *s.pulTextPosition;
    // Example: with the counter at 10 and n 40, first is 11 and the counter ends at 50, which
    // becomes last.
    counter += 1;
    WEB_PutU32(*pFirst, counter);
    // past 9999 every id is "@T????": the count stays there rather than wrap into "@T0000" again
    if (s.usNextTextId < UINT16_MAX)
        ++s.usNextTextId;
    // n is in positions, so the counter ends on the last position reserved and the next text
    // starts right after it.
    counter += static_cast<uint32_t>(n - 1);
    WEB_PutU32(*pLast, counter);
    return 1;
}

// Clears both chains without writing them, so records queued and not flushed before this call are
// dropped.
void P3108_StartPendingWebRecords(FFC_CONTEXT*, uint16_t usFirstTextId, uint32_t* pulTextPosition)
{
    WebRecordState& s = state();
    s.chains[0].clear();
    s.chains[1].clear();
    s.usNextTextId = usFirstTextId;
    s.pulTextPosition = pulTextPosition ? pulTextPosition : &s.ulOwnPosition;
    // Fails fatally when no generator is installed, before any record is written.
    s.ulInsertPosition = generatorTexts().pfnTextReferenceCount();
}

uint16_t P3108_usNextTextId()
{
    return state().usNextTextId;
}

// Returns the longest description length found for the context's partition, process and function,
// or 0 when the table has no matching row.
int16_t P3108_sGetDescriptionLength(FFC_CONTEXT* pContext)
{
    // The context fields are fixed-width without terminators; copying them into zeroed buffers one
    // byte longer gives C strings for the query.
    char partition[4] = {}, process[11] = {}, function[8] = {};
    std::memcpy(partition, pContext->acPartition, 3);
    std::memcpy(process, pContext->acProcess, 10);
    std::memcpy(function, pContext->acFunction, 7);
    auto area = std::make_unique<SSQL_AREA>();
    SSQL_DeclareExt(area.get(),
                    "SELECT X67PLN, X67DES FROM QV_DTA.QV_F67 WHERE X67P_I = '%s' AND   X67MOD = '%s' AND   "
                    "X67FMT = '%s'",
                    partition, process, function);
    Cursor c;
    // Each database step sets its own location tag first, so a fatal SQL error names the step that
    // failed.
    SSQL_SetLocation("DC_P3108/QV_F67/A");
    if (SSQL_sOpenExt(&c.usNumber) == SSQL_RC_ERROR)
        P3108_FatalSqlError("DC_P3108/QV_F67/A");
    int16_t longest = 0;
    // The first fetch reports tag B and every later fetch tag C.
    for (bool first = true;; first = false) {
        unsigned char language[44] = {}, description[44] = {};
        const char* tag = first ? "DC_P3108/QV_F67/B" : "DC_P3108/QV_F67/C";
        SSQL_SetLocation(tag);
        const unsigned short rc = SSQL_sFetchExt(area.get(), c.usNumber, &c.pCa, &c.pDa, 2, SSQL_FIXED(language, 4),
                                                 SSQL_VARYING(description, 40));
        if (rc == SSQL_RC_ERROR)
            P3108_FatalSqlError(tag);
        // Any code other than OK or ERROR ends the loop; it is treated as the end of the rows.
        if (rc != SSQL_RC_OK)
            break;
        int16_t length;
        // The varying column starts with its 2-byte length, read here; the text after it is not
        // used.
        std::memcpy(&length, description, sizeof length);
        longest = std::max(longest, length);
    }
    SSQL_SetLocation("DC_P3108/QV_F67/D");
    if (SSQL_sCloseExt(c.usNumber, &c.pCa, &c.pDa) == SSQL_RC_ERROR)
        P3108_FatalSqlError("DC_P3108/QV_F67/D");
    return longest;
}

// Answers 1 when QV_F61 has at least one row for the variable in the partition, else 0; only the
// first row is fetched.
int16_t P3109_fMultilingualVariableExists(const char* pachName40)
{
    size_t n = 0;
    // The name ends at the first blank or NUL within its 40 columns.
    while (n < 40 && pachName40[n] != ' ' && pachName40[n] != '\0')
        ++n;
    const std::string name(pachName40, n);
    /* the generator's partition; the job's session partition outside generation */
    std::string partition = g_generatorTexts ? g_generatorTexts->pfnPartition() : "";
    // An empty partition, whether from no generator or from the generator itself, falls back to
    // the session's partition.
    if (partition.empty())
        partition = SMISC_pszPartition();
    auto area = std::make_unique<SSQL_AREA>();
    SSQL_DeclareExt(area.get(), "SELECT X61PLN FROM QV_DTA.QV_F61 WHERE X61P_I = '%s' AND   X61MTX = '%s'",
                    partition.c_str(), name.c_str());
    Cursor c;
    SSQL_SetLocation("DC_P3109/QV_F61/M1");
    // Unlike the description query, any open or close result other than OK is fatal here.
    if (SSQL_sOpenExt(&c.usNumber) != SSQL_RC_OK)
        P3108_FatalSqlError("DC_P3109/QV_F61/M1");
    char language[4];
    const unsigned short rc = SSQL_sFetchExt(area.get(), c.usNumber, &c.pCa, &c.pDa, 1, SSQL_FIXED(language, 4));
    if (rc == SSQL_RC_ERROR)
        P3108_FatalSqlError("DC_P3109/QV_F61/M1");
    SSQL_SetLocation("DC_P3109/QV_F61/M2");
    if (SSQL_sCloseExt(c.usNumber, &c.pCa, &c.pDa) != SSQL_RC_OK)
        P3108_FatalSqlError("DC_P3109/QV_F61/M2");
    // The fetch result decides the answer even though the cursor was closed after it.
    return rc == SSQL_RC_OK ? 1 : 0;
}

// Writes the panel record at once. With a multilingual title it also reserves text positions for
// the title and inserts its reference at the panel's place in the generator's list.
void P3108_WriteWebpnlRecord(FFC_CONTEXT* pContext, int16_t sCommand, int16_t sSequence, char cCommand,
                             const char* pachTitle40, int16_t sPanel, int16_t fTitleMultilingual)
{
    WEBPNL_RECORD r;
    blankRecord(r, WEB_KIND_WEBPNL, sCommand, sSequence);
    WEB_PutU32(r.panel, static_cast<uint32_t>(sPanel));
    r.cCommand = cCommand;
    WEB_PutU32(r.titleFirst, 0);
    WEB_PutU32(r.titleLast, 0);
    // The plain title is used when the caller marks it as not multilingual or the context is not
    // multilingual.
    if (!fTitleMultilingual || pContext->cMultilingual != 'Y') {
        std::memcpy(r.acTitle, pachTitle40, sizeof r.acTitle);
        writeRecord(pContext, r);
        return;
    }
    int16_t n;
    // A "*MTXT" title reserves 40 positions when its variable exists and 3 otherwise; any other
    // title reserves the longest description length for the context.
    if (std::memcmp(pachTitle40, "*MTXT", 5) == 0)
        n = P3109_fMultilingualVariableExists(pachTitle40) ? 40 : 3;
    else
        n = P3108_sGetDescriptionLength(pContext);
    // fCheck is 0 here, so the title gets an id even when its text is blank.
    markTextPlace(r.acTitle, P3108_TEXT_ID);
    P3108_fAssignTextId(r.acTitle, n, &r.titleFirst, &r.titleLast, pachTitle40, 40, 0);
    const std::string title = dqov::text::TrimRight(std::string_view(pachTitle40, 40));
    const bool function = layout::IsFunctionTitle(std::string_view(pachTitle40, 40));
    // The reference carries the title without trailing blanks; a function title is inserted with 0
    // and any other with 2.
    generatorTexts().pfnInsertTextReference(state().ulInsertPosition++, title, function ? 0 : 2, 0);
    writeRecord(pContext, r);
}

// Writes a free-text record at once; the row and column go both as two-digit text (modulo 100) and
// as numbers.
void P3108_WriteWebtxtRecord(FFC_CONTEXT* pContext, int16_t sCommand, int16_t sSequence, int32_t lRow, int32_t lColumn,
                             const char* pText, uint16_t usLength)
{
    WEBTXT_RECORD r;
    blankRecord(r, WEB_KIND_WEBTXT, sCommand, sSequence);
    P3108_FormatRowColumn(static_cast<uint32_t>(lRow), static_cast<uint32_t>(lColumn), r.acRowColumn);
    WEB_PutU32(r.row, static_cast<uint32_t>(lRow));
    WEB_PutU32(r.column, static_cast<uint32_t>(lColumn));
    // The text area is zeroed and at most its size minus one is copied, so the text stays
    // NUL-terminated; a null pText leaves it empty.
    std::memset(r.acText, '\0', sizeof r.acText);
    if (pText)
        std::memcpy(r.acText, pText, std::min<size_t>(usLength, sizeof r.acText - 1));
    writeRecord(pContext, r);
}

// The list definition is copied at the full width of acList, so pListDefinition must hold at least
// that many bytes.
void P3108_WriteWeblstRecord(FFC_CONTEXT* pContext, int16_t sCommand, int16_t sSequence, const char* pListDefinition)
{
    WEBLST_RECORD r;
    blankRecord(r, WEB_KIND_WEBLST, sCommand, sSequence);
    std::memcpy(r.acList, pListDefinition, sizeof r.acList);
    writeRecord(pContext, r);
}

// Queues a list (WEBLSD) or data (WEBDTA) record for the field instead of writing it. The record
// goes to chain 2 when any of the five text flags asks for a web job text id, otherwise to chain
// 1.
void P3108_WriteWeblsdWebdtaRecords(FFC_CONTEXT* pContext, int16_t fList, int16_t sCommand, int16_t sSequence,
                                    const LAYOUT_FIELD_ENTRY* pLayout, const P3108_FIELD_DEFINITION* pField,
                                    const int16_t asRows[3], const int16_t asColumns[3], const uint16_t ausTextFlags[5])
{
    // The block is zero-filled, so the real-text copies stay zero when the context is not
    // multilingual.
    PendingPtr entry(static_cast<PendingEntry*>(MEM_pAllocZeroed(sizeof(PendingEntry))));
    if (!entry)
        return; /* message 510 was issued: the field is left out of the page */
    const LAYOUT_FIELD_ENTRY& e = *pLayout;
    WEBDTA_RECORD& r = entry->record;
    blankRecord(r, fList ? WEB_KIND_WEBLSD : WEB_KIND_WEBDTA, sCommand, sSequence);
    // The key qualifier holds the layout position itself, while row below may sit lower for a
    // heading-style field.
    P3108_FormatRowColumn(static_cast<uint32_t>(e.lLine), static_cast<uint32_t>(e.lColumn), r.key.acQualifier);
    std::memcpy(r.acRowColumn, r.key.acQualifier, sizeof r.acRowColumn);
    WEB_PutU32(r.row, dataRow(e));
    // The column points at the value, past the field's label.
    WEB_PutU32(r.column, static_cast<uint32_t>(e.lColumn + e.lValueOffset));
    std::memcpy(r.acName, e.acName, sizeof r.acName);
    r.cType = e.cType;
    WEB_PutU32(r.length, static_cast<uint32_t>(e.lLength));
    WEB_PutU32(r.decimals, static_cast<uint32_t>(e.lDecimals));
    r.cEditCode = e.cEditCode;
    std::memcpy(r.acEditWord, e.acEditWord, sizeof r.acEditWord);
    r.cUsage = e.cUsage1;
    r.cStyle = e.cIdentification;
    std::memcpy(r.acInput, pField->acInputAttributes, sizeof r.acInput);
    std::memcpy(r.acOutput, pField->acOutputAttributes, sizeof r.acOutput);
    std::memcpy(r.acCarried, e.acListName, sizeof r.acCarried);
    r.cShift = e.cShift;
    std::memcpy(r.acRunning, e.acErrorIndicator, sizeof r.acRunning);
    WEB_PutU32(r.maxLength, static_cast<uint32_t>(e.lValueWidth));

    const auto rowColumn = [&](int k, char* out) {
        P3108_FormatRowColumn(static_cast<uint32_t>(asRows[k]), static_cast<uint32_t>(asColumns[k]), out);
    };
    // Description, label and heading 1 share the first row and column given; headings 2 and 3 take
    // the second and third.
    rowColumn(0, r.acDescriptionAt);
    rowColumn(0, r.acLabelAt);
    rowColumn(0, r.acHeading1At);
    rowColumn(1, r.acHeading2At);
    rowColumn(2, r.acHeading3At);
    for (WEB_U32* position : {&r.firstA, &r.firstB, &r.firstC, &r.lastA, &r.lastB, &r.lastC})
        WEB_PutU32(*position, 0);

    char* places[5] = {r.acLabel, r.acHeading1, r.acHeading2, r.acHeading3, r.acDescription};
    const char* texts[5] = {e.acLabel, e.acHeadings[0], e.acHeadings[1], e.acHeadings[2], e.acDescription};
    const size_t widths[5] = {15, 20, 20, 20, 40};
    // Set when any of the five places asks for a web job text id; it decides the chain.
    bool webJob = false;
    // Without multilingual texts the real texts go straight into the record, and the flush writes
    // it unchanged.
    if (pContext->cMultilingual != 'Y') {
        for (int k = 0; k < 5; ++k)
            std::memcpy(places[k], texts[k], widths[k]);
    } else {
        for (int k = 0; k < 5; ++k) {
            markTextPlace(places[k], ausTextFlags[k]);
            webJob = webJob || ausTextFlags[k] == P3108_WEB_JOB_TEXT_ID;
        }
        // Kept aside because the record's own places now hold placeholders; the flush reads them
        // for its blank checks.
        std::memcpy(entry->acLabel, e.acLabel, sizeof entry->acLabel);
        std::memcpy(entry->acHeadings, e.acHeadings, sizeof entry->acHeadings);
        std::memcpy(entry->acDescription, e.acDescription, sizeof entry->acDescription);
        const int16_t lengths[5] = {pField->sLabelLength, pField->sHeadingLength, pField->sHeadingLength,
                                    pField->sHeadingLength, pField->sDescriptionLength};
        std::memcpy(entry->asLengths, lengths, sizeof lengths);
    }
    // The entry's ownership moves into the chain; it is freed when the chain is cleared.
    state().chains[webJob ? 1 : 0].push_back(std::move(entry));
}

// Writes every queued record, chain 2 before chain 1, so web job texts get the lower ids and text
// positions. With multilingual texts each placeholder is numbered in the order heading 1-3, label,
// description, and each numbered text is appended to the generator's references under the field's
// name.
void P3108_FlushPendingWebRecords(FFC_CONTEXT* pContext, int16_t fAlwaysNumberDescriptions, int16_t fSkipBlankLabels)
{
    WebRecordState& s = state();
    for (int chain : {1, 0}) {
        for (PendingPtr& entry : s.chains[chain]) {
            WEBDTA_RECORD& r = entry->record;
            // Records built without multilingual texts carry no placeholders and are written as
            // they are.
            if (pContext->cMultilingual == 'Y') {
                const std::string_view name(r.acName, sizeof r.acName);
                // One row per text place: its reserved length, the record fields for first and
                // last position, the real text and its width, whether a blank text is skipped, and
                // the value passed with its reference.
                const struct {
                    char* place;
                    int16_t length;
                    WEB_U32 *first, *last;
                    const char* text;
                    size_t width;
                    int16_t check;
                    int32_t value;
                } tries[5] = {
                    {r.acHeading1, entry->asLengths[1], &r.firstA, &r.lastA, entry->acHeadings[0], 20, 1, 1},
                    {r.acHeading2, entry->asLengths[2], &r.firstB, &r.lastB, entry->acHeadings[1], 20, 1, 2},
                    {r.acHeading3, entry->asLengths[3], &r.firstC, &r.lastC, entry->acHeadings[2], 20, 1, 3},
                    {r.acLabel, entry->asLengths[0], &r.firstA, &r.lastA, entry->acLabel, 15, fSkipBlankLabels, 0},
                    {r.acDescription, entry->asLengths[4], &r.firstA, &r.lastA, entry->acDescription, 40,
                     static_cast<int16_t>(fAlwaysNumberDescriptions ? 0 : 1), 4},
                };
                // Label and description write into the same first and last positions as heading 1,
                // so whichever of them is numbered last is the one left there.
                for (const auto& t : tries)
                    if (P3108_fAssignTextId(t.place, t.length, t.first, t.last, t.text, t.width, t.check))
                        generatorTexts().pfnAppendTextReference(name, 1, t.value);
            }
            writeRecord(pContext, r);
        }
        // Clearing frees every entry of the chain once all of them are written.
        s.chains[chain].clear();
    }
}
