/*
** page_common.cpp: the run identity, record reads, repository statements,
** browse-list tables, attribute tests, escaping and skeleton reading that
** the HTML and the XML page generators share.
*/
#include "platform/escape/escape.h"
#include "web/pages/page_common.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dqov/layout/layout_records.h"
#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/run_driver.h"
#include "dqov/runcontrol/workfile.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"
#include "web/pages/page_sets.h"

namespace web_pages {

namespace {

// IsEndMarker compares all 10 bytes of a field name with this, trailing blanks included, so a name
// that only begins with these characters is not a marker.
constexpr char kEndMarker[] = "KQ7@END   ";
// ReadSkeletonLine keeps at most this many characters of a line; the rest of a longer line is
// still read and dropped, so the next call starts on the next line.
constexpr size_t kSkeletonLine = 4095;

/* Runs a declared single statement; the first column (when given) into a
** 32-bit count. The result code of the run. */
unsigned short runSingle(const SSQL_AREA& area, uint32_t* pCount = nullptr)
{
    // Both descriptor pointers start null and go to the run by address; the close below gets the
    // same pair whatever the run returned, so it happens on failure too.
    SSQL_SQLDA* ca = nullptr;
    SSQL_SQLDA* da = nullptr;
    // With pCount one result column is bound to the 32-bit count (the 1); without it none is bound
    // (the 0), and the statement is only run.
    const unsigned short rc =
        pCount ? SSQL_sRunExt(&area, &ca, &da, 1, SSQL_U32(pCount)) : SSQL_sRunExt(&area, &ca, &da, 0);
    SSQL_sCloseExt(SSQL_SINGLE_ROW, &ca, &da);
    return rc;
}

/* Runs a declared write; any non-zero result is a failure. */
bool runWrite(const SSQL_AREA& area)
{
    // The descriptor is freed before the result is judged, so a failing write releases it as well.
    SSQL_SQLDA* da = nullptr;
    const unsigned short rc = SSQL_sRun(&area, &da, 0);
    SSQL_FreeSqlda(da);
    return rc == SSQL_RC_OK;
}

// codes40 is ten 4-character codes side by side; only the first two characters of each are
// compared, and all ten slots are checked, blank ones included. Example: "DDxx" in slot 2 (offset
// 8) matches "DD".
bool codeBegins(const char* codes40, const char* two)
{
    for (int i = 0; i < 10; ++i)
        if (codes40[4 * i] == two[0] && codes40[4 * i + 1] == two[1])
            return true;
    return false;
}

}  // namespace

std::string FieldText(const char* pField, size_t ulWidth)
{
    // strnlen keeps the scan inside ulWidth when the field holds no NUL. Example: "ABC  " of width
    // 5 gives "ABC".
    return dqov::text::TrimRight(std::string_view(pField, strnlen(pField, ulWidth)));
}

std::string Padded(std::string_view text, size_t ulWidth)
{
    return dqov::text::Fixed(text, ulWidth);
}

bool ReadSystemFlags(FFC_CONTEXT* ctx, std::string& flags)
{
    // Only the first SYSFLAGS record of slot 0 is used, and exactly 64 bytes are copied, so the
    // kFlag positions index into that 64-character string.
    const std::vector<FFC_WORK_RECORD> records = ReadRecords(ctx, 0, "SYSFLAGS  ");
    if (records.empty())
        return false;
    flags.assign(records.front().acData, 64);
    return true;
}

void StartRun(PageRun& run, FFC_CONTEXT* ctx, FFC_CHECK_STATE* state, const char* pszRoot, const char* module,
              const char* environment)
{
    run.ctx = ctx;
    run.state = state;
    // A null root becomes an empty string instead of being used to build a std::string.
    run.root = pszRoot ? pszRoot : "";
    run.module = module;
    run.environment = environment;
    run.partition = FieldText(ctx->acPartition, 3);
    run.language = FieldText(ctx->acLanguage, 4);
    // The check state's process and function win; the context's are taken only when the state's
    // are blank after trimming.
    run.process = FieldText(state->acProcess, 10);
    run.function = FieldText(state->acFunction, 7);
    if (run.process.empty())
        run.process = FieldText(ctx->acProcess, 10);
    if (run.function.empty())
        run.function = FieldText(ctx->acFunction, 7);
    // Only 'Y' turns DBCS and RLTB on; any other byte, blank or NUL included, leaves them off.
    run.dbcs = ctx->cDoubleByte == 'Y';
    run.rltb = ctx->cRightToLeft == 'Y';
    run.lSet = 0;
    run.lSequence = 0;
}

std::vector<FFC_WORK_RECORD> ReadRecords(FFC_CONTEXT* ctx, uint16_t usSlot, const char* kind, std::string_view key2)
{
    std::vector<FFC_WORK_RECORD> out;
    FFC_WORK_RECORD r;
    // The search key is built in a blank-filled record, so a kind or key2 shorter than its field
    // is blank-padded and a longer one is cut at the field's length.
    std::memset(&r, ' ', sizeof r);
    std::memcpy(r.acKind, kind, std::min<size_t>(std::strlen(kind), FFC_WORK_KIND_LEN));
    if (!key2.empty())
        std::memcpy(r.acName, key2.data(), std::min<size_t>(key2.size(), FFC_WORK_NAME_LEN));
    // The part count makes the read match on the kind alone, or on the kind and key part 2.
    const uint16_t parts = key2.empty() ? 1 : 2;
    // The search key is kept apart because each read overwrites r with the record it found.
    const FFC_WORK_RECORD key = r;
    // The loop stops at the first result other than '0'; a failed read ends the list just as the
    // end of the data does.
    for (char rc = WF_cReadFirst(ctx, usSlot, &r, parts); rc == '0'; rc = WF_cReadNext(ctx, usSlot, &r, parts)) {
        out.push_back(r);
        // The search key is copied back over the key bytes of r, so each next read gets the
        // original key rather than the key of the record just read.
        std::memcpy(&r, &key, FFC_WORK_KEY_LEN);
    }
    return out;
}

Panel MakePanel(const PageRun& run, const WEBPNL_RECORD& r)
{
    Panel p;
    // Only the first 8 characters of acCommand are kept as the key that ReadPanelTexts and
    // ReportFieldsNamedAlike read by.
    p.key.assign(r.key.acCommand, 8);
    p.ulNumber = WEB_GetU32(r.panel);
    p.cCommand = r.cCommand;
    p.title.assign(r.acTitle, sizeof r.acTitle);
    p.ulTitleFirst = WEB_GetU32(r.titleFirst);
    p.ulTitleLast = WEB_GetU32(r.titleLast);
    char number[16];
    // The panel number is zero-padded to at least three digits; a number past 999 gives more
    // digits and a longer page name.
    std::snprintf(number, sizeof number, "%03lu", static_cast<unsigned long>(p.ulNumber));
    // Example: process "ORD", function "ENTRY" and panel 5 give "ORD" and 7 blanks, "ENTRY" and 2
    // blanks, then "005": a 20-character name.
    p.pageName = Padded(run.process, 10) + Padded(run.function, 7) + number;
    char text[96];
    // Gives for instance "Process ORD Function ENTRY 005"; snprintf cuts anything past 95
    // characters.
    std::snprintf(text, sizeof text, "Process %s Function %s %.3lu", run.process.c_str(), run.function.c_str(),
                  static_cast<unsigned long>(p.ulNumber));
    p.description = text;
    return p;
}

std::vector<PanelText> ReadPanelTexts(FFC_CONTEXT* ctx, const Panel& panel)
{
    std::vector<PanelText> texts;
    // Texts come in the order ReadRecords returns them; WalkPanel's position tests take them in
    // that order as row-then-column order.
    for (const FFC_WORK_RECORD& w : ReadRecords(ctx, 0, WEB_KIND_WEBTXT, panel.key)) {
        const WEBTXT_RECORD& r = As<WEBTXT_RECORD>(w);
        PanelText t;
        t.ulRow = WEB_GetU32(r.row);
        t.ulColumn = WEB_GetU32(r.column);
        // The 4-character row and column field is kept as stored, without parsing; the numeric row
        // and column come from their own fields.
        t.rowColumn.assign(r.acRowColumn, 4);
        t.text = FieldText(r.acText, 80);
        texts.push_back(std::move(t));
    }
    return texts;
}

// The index text is never moved on here: each layout.Text() must advance the same index by one, or
// the loops below never end. current is the last row opened, 0 before any.
void WalkPanel(const std::vector<FFC_WORK_RECORD>& fields, const std::vector<PanelText>& texts, size_t& text,
               PanelLayout& layout)
{
    uint32_t current = 0;
    // True when the next text lies on an earlier row, or on the same row at or before the column.
    // Example: a text at (3,5) comes before a field at (3,5).
    auto before = [&](uint32_t row, uint32_t column) {
        return text < texts.size() &&
               (texts[text].ulRow < row || (texts[text].ulRow == row && texts[text].ulColumn <= column));
    };
    for (const FFC_WORK_RECORD& w : fields) {
        const WEBDTA_RECORD& f = As<WEBDTA_RECORD>(w);
        // End markers and hidden fields take no position: they neither open a row nor draw texts.
        if (IsEndMarker(f)) {
            layout.EndMarker();
            continue;
        }
        if (f.cUsage == 'H') {
            layout.Hidden(f);
            continue;
        }
        const uint32_t row = WEB_GetU32(f.row), column = WEB_GetU32(f.column);
        /* the rest of the current row's texts, up to the field when it stays on the row */
        while (text < texts.size() && texts[text].ulRow == current &&
               (row != current || column >= texts[text].ulColumn))
            layout.Text();
        // A field whose row is not below current joins the open row. Example: current 1, field at
        // (4,10), texts at (2,1) and (3,1): NewRow(false), text (2,1), NewRow(true), text (3,1),
        // NewRow(true), then the field.
        if (row > current) {
            layout.NewRow(false);
            while (before(row, column)) {
                const uint32_t written = texts[text].ulRow;
                layout.Text();
                // With no texts left, the field's own row stands in for the next text's, so the
                // field still opens its own row after the last text.
                const uint32_t next = text < texts.size() ? texts[text].ulRow : row;
                if (next > written && row > written)
                    layout.NewRow(true);
            }
            current = row;
        }
        layout.Field(f);
    }
    // Left-over texts follow the last field; each one on a later row opens a row with
    // NewRow(false).
    while (text < texts.size()) {
        if (texts[text].ulRow > current) {
            layout.NewRow(false);
            current = texts[text].ulRow;
        }
        layout.Text();
    }
}

void FatalSql(PageRun& run, const std::string& tag)
{
    // The counts are raised before the call because nothing after it runs; without a check state
    // only the error is reported.
    if (run.state) {
        ++run.state->stats.lFatalTotal;
        ++run.state->stats.lFatalLater;
    }
    P3108_FatalSqlError(tag.c_str());
}

void WriteHeaderRow(PageRun& run, const Panel& panel)
{
    auto area = std::make_unique<SSQL_AREA>();
    const std::string countTag = run.Tag("QV_X01/1"), writeTag = run.Tag("QV_X01/2");
    // The location is set before each statement so a failure is reported under the tag of the
    // statement that failed.
    SSQL_SetLocation(countTag.c_str());
    SSQL_DeclareExt(area.get(),
                    "SELECT COUNT(*) FROM   QV_DTA.QV_X01 WHERE  X01P_I = '%s' AND  X01PEN = '%s' AND  X01SEN = '%s' "
                    "AND  X01PAG = '%s'",
                    run.partition.c_str(), run.environment.c_str(), run.subEnvironment.c_str(), panel.pageName.c_str());
    uint32_t count = 0;
    // Only SSQL_RC_ERROR is fatal here; any other result leaves count at 0, and the row is then
    // inserted.
    if (runSingle(*area, &count) == SSQL_RC_ERROR)
        FatalSql(run, countTag);
    SSQL_SetLocation(writeTag.c_str());
    // An existing row keeps its description; only a null X01SP1 is set to a blank.
    if (count > 0) {
        /* the row stays; only a missing marker is set */
        SSQL_DeclareExt(area.get(),
                        "UPDATE QV_DTA.QV_X01 SET    X01SP1 = ' ' WHERE  X01P_I = '%s' AND    X01PEN = '%s' AND    "
                        "X01SEN = '%s' AND    X01PAG = '%s' AND    X01SP1 IS NULL ",
                        run.partition.c_str(), run.environment.c_str(), run.subEnvironment.c_str(),
                        panel.pageName.c_str());
    } else {
        SSQL_DeclareExt(area.get(),
                        "INSERT INTO QV_DTA.QV_X01 (X01P_I, X01PEN, X01SEN, X01PAG, X01DES, X01SP1) VALUES ( '%s',  "
                        "'%s',   '%s',   '%s',   '%s',   '%s'  )",
                        run.partition.c_str(), run.environment.c_str(), run.subEnvironment.c_str(),
                        panel.pageName.c_str(), panel.description.c_str(), " ");
    }
    if (!runWrite(*area))
        FatalSql(run, writeTag);
}

void WriteLine(PageRun& run, const Panel& panel, std::string_view text, bool fPad)
{
    // The sequence rises before the width test, so a cut line still takes its number, and numbers
    // run on from page to page.
    ++run.lSequence;
    if (text.size() > kPageLineWidth)
        ReportShortenedText(run, panel, true, text);
    // Example: a 300-character text is reported as a cut line and stored as its first 255
    // characters; with fPad a shorter text is blank-filled to 255.
    std::string stored(text.substr(0, std::min(text.size(), kPageLineWidth)));
    if (fPad)
        stored.resize(kPageLineWidth, ' ');
    const std::string tag = run.Tag("QV_X02/1");
    auto area = std::make_unique<SSQL_AREA>();
    SSQL_SetLocation(tag.c_str());
    SSQL_DeclareExt(area.get(),
                    "INSERT INTO QV_DTA.QV_X02 (X02P_I, X02PEN, X02SEN, X02PLN, X02PAG, X02SET, X02SEQ, X02TXT, "
                    "X02SP1 ) VALUES ('%s', '%s', '%s', '%s', '%s', '%l', '%l', '%s', '%s')",
                    run.partition.c_str(), run.environment.c_str(), run.subEnvironment.c_str(), run.language.c_str(),
                    panel.pageName.c_str(), static_cast<long>(run.lSet), static_cast<long>(run.lSequence),
                    stored.c_str(), " ");
    if (!runWrite(*area))
        FatalSql(run, tag);
}

uint32_t CountComponentUsage(PageRun& run, const WEBDTA_RECORD& field, char cIo, const char* tagSuffix)
{
    const std::string tag = run.Tag(tagSuffix);
    // The field name is trimmed before it goes into the statement.
    const std::string name = FieldText(field.acName, sizeof field.acName);
    auto area = std::make_unique<SSQL_AREA>();
    SSQL_SetLocation(tag.c_str());
    SSQL_DeclareExt(area.get(),
                    "SELECT COUNT(*) FROM   QV_DTA.QV_X03 WHERE  X03P_I = '%s' AND  X03PEN = '%s' AND  X03SEN = '%s' "
                    "AND  X03CMP = '%s' AND  X03IOV = '%c'",
                    run.partition.c_str(), run.environment.c_str(), run.subEnvironment.c_str(), name.c_str(),
                    static_cast<int>(cIo));
    uint32_t count = 0;
    if (runSingle(*area, &count) == SSQL_RC_ERROR)
        FatalSql(run, tag);
    return count;
}

void DeleteListRows(PageRun& run, const char* deleteSuffix)
{
    // Deletes by partition, environment and sub-environment, with the process in X04MOD and the
    // function in X04FMT, the same columns InsertListRow fills.
    const std::string tag = run.Tag(deleteSuffix);
    auto area = std::make_unique<SSQL_AREA>();
    SSQL_SetLocation(tag.c_str());
    SSQL_DeclareExt(area.get(),
                    "DELETE FROM QV_DTA.QV_X04 WHERE X04P_I = '%s' AND X04PEN = '%s' AND X04SEN = '%s' AND X04MOD = "
                    "'%s' AND X04FMT = '%s'",
                    run.partition.c_str(), run.environment.c_str(), run.subEnvironment.c_str(), run.process.c_str(),
                    run.function.c_str());
    if (!runWrite(*area))
        FatalSql(run, tag);
}

void RollSets(PageRun& run)
{
    // The tag is built only when the roll fails, and FatalSql does not return.
    if (!P3137_RollSets(run.ctx, run.partition.c_str(), run.process.c_str(), run.function.c_str(),
                        run.environment.c_str(), run.subEnvironment.c_str(), run.language.c_str()))
        FatalSql(run, run.Tag("RollSets"));
}

// tag is the full statement tag chosen by the caller, not a suffix for run.Tag.
void InsertListRow(PageRun& run, const ListRow& row, const std::string& tag)
{
    auto area = std::make_unique<SSQL_AREA>();
    SSQL_SetLocation(tag.c_str());
    SSQL_DeclareExt(area.get(),
                    "INSERT INTO QV_DTA.QV_X04 (X04P_I, X04PEN, X04SEN, X04MOD, X04FMT, X04BRW, X04FNO, X04FLD, "
                    "X04USG, X04TYP, X04LEN, X04DEC, X04CH1, X04CH2, X04CH3, X04INA, X04OUA, X04ROW, X04COL, X04ECD, "
                    "X04EWD, X04MLN, X04NMV, X04KSH, X04SP1 ) VALUES ('%s', '%s', '%s', '%s', '%s', '%s', '%l', "
                    "'%s', '%s', '%s', '%l', '%l', '%s', '%s', '%s', '%s', '%s', '%l', '%l', '%s', '%s', '%l', "
                    "'%s', '%s', '%s')",
                    run.partition.c_str(), run.environment.c_str(), run.subEnvironment.c_str(), run.process.c_str(),
                    run.function.c_str(), row.list.c_str(), static_cast<long>(row.lColumn), row.field.c_str(),
                    row.usage.c_str(), row.type.c_str(), static_cast<long>(row.lLength),
                    static_cast<long>(row.lDecimals), row.heading[0].c_str(), row.heading[1].c_str(),
                    row.heading[2].c_str(), row.input.c_str(), row.output.c_str(), static_cast<long>(row.lRow),
                    static_cast<long>(row.lColumnPosition), row.editCode.c_str(), row.editWord.c_str(),
                    static_cast<long>(row.lMaxLength), row.nmv.c_str(), row.shift.c_str(), "");
    if (!runWrite(*area))
        FatalSql(run, tag);
}

ListRow MakeListRow(const WEBDTA_RECORD& f, const std::string& list10, int32_t lColumn, const std::string& marked)
{
    ListRow row;
    row.list = list10;
    row.lColumn = lColumn;
    row.field.assign(f.acName, 10);
    // The marked name must be non-empty, must not start with a blank and must equal all 10
    // characters of the name. Example: "CUSTNO" and 4 blanks marks the field "CUSTNO" and 4
    // blanks, giving usage 'S'.
    const bool isMarked = !marked.empty() && marked[0] != ' ' && marked == row.field;
    row.usage = std::string(1, isMarked ? 'S' : f.cUsage);
    row.type = std::string(1, f.cType);
    row.lLength = static_cast<int32_t>(WEB_GetU32(f.length));
    row.lDecimals = static_cast<int32_t>(WEB_GetU32(f.decimals));
    row.heading[0] = ListHeading(f.acHeading1, WEB_GetU32(f.firstA), WEB_GetU32(f.lastA));
    row.heading[1] = ListHeading(f.acHeading2, WEB_GetU32(f.firstB), WEB_GetU32(f.lastB));
    row.heading[2] = ListHeading(f.acHeading3, WEB_GetU32(f.firstC), WEB_GetU32(f.lastC));
    row.input.assign(f.acInput, 40);
    row.output.assign(f.acOutput, 40);
    const bool hidden = f.cUsage == 'H';
    // Hidden fields are stored at row 1, column 1 whatever their records hold.
    row.lRow = hidden ? 1 : static_cast<int32_t>(WEB_GetU32(f.row));
    row.lColumnPosition = hidden ? 1 : static_cast<int32_t>(WEB_GetU32(f.column));
    // A blank edit word is stored empty, any other as all 24 characters. editCode, lMaxLength, nmv
    // and shift stay empty or 0 for the caller to fill.
    row.editWord = HasEditWord(f) ? std::string(f.acEditWord, 24) : std::string();
    return row;
}

std::string ListHeading(const char* pachHeading20, uint32_t ulFirst, uint32_t ulLast)
{
    // The test is on the trimmed 20 characters; text that is not an id goes out as all 20
    // characters, untrimmed.
    if (!IsTextId(FieldText(pachHeading20, 20)))
        return std::string(pachHeading20, 20);
    char text[48];
    // The first character is dropped and '&' put in its place. Example: "@T0012" with 3 and 40
    // gives "&T0012+0003+0040"; a number of more than four digits is not cut.
    std::snprintf(text, sizeof text, "&%s+%.4u+%.4u", FieldText(pachHeading20 + 1, 19).c_str(),
                  static_cast<unsigned>(ulFirst), static_cast<unsigned>(ulLast));
    return text;
}

void GroupFieldTable::Build(FFC_CONTEXT* ctx)
{
    lists_.clear();
    // Each WEBLST list of slot 0 is matched with the GROUPFLD records of slot 1 keyed by the
    // list's 10-character name.
    for (const FFC_WORK_RECORD& w : ReadRecords(ctx, 0, WEB_KIND_WEBLST)) {
        const std::string list(As<WEBLST_RECORD>(w).acList, 10);
        std::string marked;
        for (const FFC_WORK_RECORD& g : ReadRecords(ctx, 1, LAYOUT_KIND_GROUPFLD, list)) {
            // The first group field whose select byte is '1' is the marked one; a list with none
            // gets an empty name.
            if (g.acData[GF_SELECT] == '1') {
                marked.assign(g.acData, 10);
                break;
            }
        }
        lists_.emplace_back(list, marked);
    }
}

std::string GroupFieldTable::MarkedField(std::string_view list10) const
{
    // The search runs from the back, so when a list was read twice its last entry wins; the match
    // needs all 10 characters, blanks included.
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it)
        if (it->first == list10)
            return it->second;
    return {};
}

bool HasAttribute(const WEBDTA_RECORD& field, const char* pszTwoLetters)
{
    return codeBegins(field.acInput, pszTwoLetters) || codeBegins(field.acOutput, pszTwoLetters);
}

std::string DropDownCode(const WEBDTA_RECORD& field)
{
    // Input codes are searched before output codes, and the whole 4-character code is returned.
    // Example: no "DD" among the inputs and "DDxx" among the outputs gives "DDxx".
    for (const char* codes : {field.acInput, field.acOutput})
        for (int i = 0; i < 10; ++i)
            if (codes[4 * i] == 'D' && codes[4 * i + 1] == 'D')
                return std::string(codes + 4 * i, 4);
    return std::string(4, ' ');
}

uint32_t DisplayWidth(const WEBDTA_RECORD& field)
{
    const uint32_t length = WEB_GetU32(field.length);
    switch (field.cType) {
    case 'E':
    case 'M':
    case 'Y': return 10;
    // For 'F' only a length of 4 gives 15; any other length gives 30.
    case 'F': return length == 4 ? 15 : 30;
    // For 'I' the width follows the length: 1 gives 4, 2 gives 6, 4 gives 11, any other length 21.
    case 'I': return length == 1 ? 4 : length == 2 ? 6 : length == 4 ? 11 : 21;
    case 'P':
    // One more place when there are decimals. Example: length 7 with 2 decimals gives 8; with
    // none, 7.
    case 'S': return length + (WEB_GetU32(field.decimals) > 0 ? 1 : 0);
    case 'Z': return 30;
    default: return length;
    }
}

bool HasEditCode(const WEBDTA_RECORD& field)
{
    // Both a blank and a NUL count as no edit code.
    return field.cEditCode != ' ' && field.cEditCode != '\0';
}

bool HasEditWord(const WEBDTA_RECORD& field)
{
    return !P3108_fIsAllBlank(field.acEditWord, 24);
}

bool IsEndMarker(const WEBDTA_RECORD& field)
{
    return std::memcmp(field.acName, kEndMarker, 10) == 0;
}

std::string EscapeMarkup(std::string_view text)
{
    return esc::Html(text);
}

std::string EscapeValue(std::string_view text)
{
    return esc::HtmlValue(text);
}

std::string EscapeMarkupWithin(std::string_view text, size_t ulWidth, bool& fCut)
{
    return esc::Html(text, ulWidth, fCut);
}

size_t RoomInLine(size_t ulBefore, size_t ulAfter)
{
    // The sum is tested first because the size_t subtraction would wrap below zero. Example: 20
    // before and 10 after leave 225; 250 and 10 leave 0, as does a sum of exactly 255.
    return ulBefore + ulAfter < kPageLineWidth ? kPageLineWidth - ulBefore - ulAfter : 0;
}

std::string FittedText(PageRun& run, const Panel& panel, std::string_view text, size_t ulRoom)
{
    // A control character is reported as an error, yet the text is still escaped and returned.
    if (esc::XmlRefused(text) != std::string_view::npos)
        ReportUnwritableText(run, panel, text);
    bool cut = false;
    std::string escaped = EscapeMarkupWithin(text, ulRoom, cut);
    // The cut is reported as a text cut to its room (fLine false), not as a line cut.
    if (cut)
        ReportShortenedText(run, panel, false, text);
    return escaped;
}

std::string EditWordValue(PageRun& run, const Panel& panel, const WEBDTA_RECORD& field)
{
    // All 24 characters are escaped, trailing blanks included.
    const std::string_view word(field.acEditWord, sizeof field.acEditWord);
    if (esc::XmlRefused(word) != std::string_view::npos)
        ReportUnwritableText(run, panel, word);
    return EscapeValue(word);
}

void ReportUnwritableText(PageRun& run, const Panel& panel, std::string_view text)
{
    std::string shown(text);
    // Bytes below 0x20 are blanked only in the shown copy, so the job message itself carries no
    // control character.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    // Any environment other than "XML", "HTM" included, is called an HTML page in the message.
    const std::string message = (run.environment == "XML" ? "XML" : "HTML") + std::string(" page ") +
                                dqov::text::TrimRight(panel.pageName) + ": the text \"" + shown +
                                "\" holds a control character no page can hold; change the text.";
    P31O2_IssueJobMessage(run.ctx, 'F', message.c_str());
}

void ReportShortenedText(PageRun& run, const Panel& panel, bool fLine, std::string_view text)
{
    constexpr size_t kShown = 32;
    // At most 32 characters are shown, with "..." added when the text is longer. The width in the
    // message follows kPageLineWidth.
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown)
        shown += "...";
    const std::string width = std::to_string(kPageLineWidth);
    const std::string message = (run.environment == "XML" ? "XML" : "HTML") + std::string(" page ") +
                                dqov::text::TrimRight(panel.pageName) +
                                (fLine ? ": a line was cut at " + width + " characters: "
                                       : ": a text was shortened to fit its line of " + width + " characters: ") +
                                shown;
    P31O2_IssueJobMessage(run.ctx, 'W', message.c_str());
}

void ReportFieldsNamedAlike(PageRun& run, const Panel& panel, const std::function<bool(const WEBDTA_RECORD&)>& named,
                            const std::function<std::string(const WEBDTA_RECORD&)>& nameOf)
{
    std::vector<std::pair<std::string, std::string>> names; /* the page's name, the field's */
    // The panel's field records are read again here, apart from any list the caller holds.
    for (const FFC_WORK_RECORD& w : ReadRecords(run.ctx, 0, WEB_KIND_WEBDTA, panel.key)) {
        const WEBDTA_RECORD& f = As<WEBDTA_RECORD>(w);
        if (IsEndMarker(f) || !named(f))
            continue;
        const std::string field = FieldText(f.acName, sizeof f.acName);
        const std::string name = dqov::text::TrimRight(nameOf(f));
        bool reported = false;
        // Each field is compared with every earlier one that has the same trimmed name but a
        // different field name, and is reported at most once, against the first such field.
        for (const auto& [otherName, otherField] : names) {
            if (otherName != name || otherField == field || reported)
                continue;
            const std::string message = (run.environment == "XML" ? "XML" : "HTML") + std::string(" page ") +
                                        dqov::text::TrimRight(panel.pageName) + ": the fields " + otherField + " and " +
                                        field + " are both named " + name +
                                        " (a web event page names a field by its type and the first 9 characters "
                                        "of its name); rename one.";
            P31O2_IssueJobMessage(run.ctx, 'F', message.c_str());
            reported = true;
        }
        // Every field is kept, reported ones too. Example: for ORDERLINE1, ORDERLINE2 and
        // ORDERLINE3, if nameOf keeps the first nine characters, the second and the third are each
        // reported against the first.
        names.emplace_back(name, field);
    }
}

SkeletonFile OpenSkeleton(const std::string& path)
{
    std::string host;
    /* no file there is no skeleton there; one that is there but cannot be
       read (a directory, a FIFO, a device, a link that leads outside the
       root) ends the job naming it */
    if (dqoz::MapPath(path, host) != 0) {
        const std::string text = "Unable to open skeleton input file " + path + ": " + DosGetLastErrorText() + ".";
        FFC_Fatal_Error(text.c_str());
    }
    SkeletonFile file(dqoz::OpenStreamForReading(host));
    // errno is read right after the open. Any missing file, or a missing directory on the path,
    // gives an empty SkeletonFile that the caller has to test.
    if (!file && errno != ENOENT && errno != ENOTDIR) {
        const std::string text = "Unable to open skeleton input file " + path + ": " + DosGetLastErrorText() + ".";
        FFC_Fatal_Error(text.c_str());
    }
    return file;
}

SkeletonFile OpenSkeletonOrEnd(const std::string& path, const char* what)
{
    SkeletonFile skeleton = OpenSkeleton(path);
    if (!skeleton) {
        // Reached only when no file is there; any other failure to open has already ended the job
        // inside OpenSkeleton.
        const std::string text = std::string("Unable to open ") + what + " " + path + ".";
        FFC_Fatal_Error(text.c_str());
    }
    return skeleton;
}

void WritePanelPages(PageRun& run, Panel& panel, const char* kind, const std::function<void()>& writePage)
{
    // The older sets are rolled before the first page of the run is written.
    ShowStatus(("Rolling existing " + std::string(kind) + " sets for function").c_str());
    RollSets(run);
    ShowStatus(("Generating " + std::string(kind) + " for the function").c_str());
    for (const FFC_WORK_RECORD& w : ReadRecords(run.ctx, 1, WEB_KIND_WEBPNL)) {
        // panel is overwritten for each WEBPNL record of slot 1; writePage takes no arguments, so
        // it must read this same Panel object.
        panel = MakePanel(run, As<WEBPNL_RECORD>(w));
        // The header row is in place before any of the page's lines are written.
        WriteHeaderRow(run, panel);
        writePage();
    }
}

bool ReadSkeletonLine(std::FILE* file, std::string& line)
{
    line.clear();
    // errno is cleared so a failed read is reported with its own error, or with EIO when it set
    // none.
    errno = 0;
    int c = std::fgetc(file);
    for (; c != EOF && c != '\n'; c = std::fgetc(file))
        if (line.size() < kSkeletonLine)
            line += static_cast<char>(c);
    if (c == EOF && std::ferror(file)) {
        /* a failed read is not the end of the skeleton */
        const std::string text = std::string("A skeleton input file could not be read: ") +
                                 std::strerror(errno != 0 ? errno : EIO) + ".";
        FFC_Fatal_Error(text.c_str());
    }
    // Only an end of file with nothing read gives false; a last line without a line end is still
    // returned, and an empty line in the middle gives true with an empty line.
    if (c == EOF && line.empty() && std::feof(file))
        return false;
    // Tabs and other white space stay. Example: "ABC \r" becomes "ABC".
    while (!line.empty() && (line.back() == ' ' || line.back() == '\f' || line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return true;
}

std::string Formatted(const char* format, unsigned long ulValue)
{
    char text[32];
    // The format must take exactly one unsigned long; output past 31 characters is cut.
    std::snprintf(text, sizeof text, format, ulValue);
    return text;
}

std::string StampText()
{
    DQOZ_DATETIME now{};
    DosGetDateTime(&now);
    char text[32];
    // Each part is zero-padded, the year to four digits and the others to two, so in-range values
    // give 14 digits.
    std::snprintf(text, sizeof text, "%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d", now.year, now.month, now.day, now.hours,
                  now.minutes, now.seconds);
    return text;
}

bool IsTextId(std::string_view text)
{
    if (text.size() != 6 || text.substr(0, 2) != "@T")
        return false;
    const std::string_view number = text.substr(2);
    return number == "????" ||
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string CentredTitle(const std::string& title)
{
    const size_t begin = title.find_first_not_of(' ');
    if (begin == std::string::npos)
        return Padded("N/A", title.size());
    const std::string text = title.substr(begin, title.find_last_not_of(' ') - begin + 1);
    // Example: "ORDERS" in a 40-character title gives 39/2 - 6/2 = 16 leading blanks, then the
    // text, then blanks up to 40.
    const long lead = (static_cast<long>(title.size()) - 1) / 2 - static_cast<long>(text.size()) / 2;
    // A text too long to centre gives a negative lead, so it starts at once with no blanks.
    std::string out(lead > 0 ? static_cast<size_t>(lead) : 0, ' ');
    out += text;
    if (out.size() < title.size())
        out.resize(title.size(), ' ');
    return out;
}

void ShowStatus(const char* text)
{
    // The length goes to the status call as a 16-bit count.
    P31O2_ShowStatusText(text, static_cast<int16_t>(std::strlen(text)));
}

void ShowEndStatus(const char* text)
{
    // The severity colour is set only for this line, and the base colour is restored after it, so
    // later status lines do not keep it.
    P31O2_SetSeverityColour(3);
    ShowStatus(text);
    P31O2_SetBaseColour(4);
}

}  // namespace web_pages
