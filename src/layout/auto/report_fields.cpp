// Report field loading and placement: the line's fields as layout entries,
// the report buffer of taken print positions, the test of one candidate
// position, fixed and automatic placement and the PRTFLD records.
#include "layout/auto/report_state.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/workfile.h"
#include "layout/auto/layout_text.h"
#include "layout/layout.h"
#include "params/field_texts.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"

namespace layout::report {

namespace {

struct Position {
    int32_t page = 0, line = 0, column = 0;
};

int32_t GETPTR_3116(int32_t page, int32_t line, int32_t column)
{
    const Report& r = Rpt();
    return (page - 1) * r.pageSize + (line - 1) * r.width + column;
}

Position P3116_IndexToPosition(int32_t index)
{
    const Report& r = Rpt();
    Position p;
    const int32_t rest = index % r.pageSize;
    // A remainder of zero is the last cell of a page, for example index 50 with pageSize 50, so
    // the page is not advanced. Index 0 gives page 0, which the page tests in CHKPOS_3116 refuse.
    if (rest == 0) {
        p.page = index / r.pageSize;
        p.line = r.overflow;
        p.column = r.width;
        return p;
    }
    p.page = index / r.pageSize + 1;
    const int32_t c = rest % r.width;
    // A zero column remainder is the last column of the line before, so no line is added and the
    // column becomes width.
    p.line = rest / r.width + (c == 0 ? 0 : 1);
    p.column = c == 0 ? r.width : c;
    return p;
}

bool InPage(const Position& p)
{
    const Report& r = Rpt();
    return p.line >= 1 && p.line <= r.overflow && p.column >= 1 && p.column <= r.width;
}

// Keeps the two-character result code of the position test in r.check and puts the message id and
// value in the message slot. Nothing is reported here.
void SetCheck(const char* code, Msg msg, const std::string& value)
{
    Report& r = Rpt();
    std::memcpy(r.check, code, 2);
    SetSlot(msg, value);
}

// Items identified by column headings on HEAD or FOOT lines take four rows. The first three are
// measured by heading width and the fourth by item width.
bool ColumnHeadingRows(const LAYOUT_FIELD_ENTRY& e)
{
    return e.cIdentification == 'C' && HeadOrFoot();
}

// Shows the internal error only when there is no lpc anchor. The caller goes on either way.
void ShowInternal(const char* text)
{
    if (!Rpt().lpc)
        SMSG_sGetMessage(nullptr, 180, 16384, 0, 1, text);
}

// Counts a placed item in its format, starting the format when needed.
void P3116_AddFormatItem(int32_t format)
{
    Report& r = Rpt();
    // A blank first character means the format has no item yet. The name is the shared format
    // counter as eight digits, whose first three characters are then overwritten with R@F.
    if (r.formatName[format][0] == ' ') {
        int32_t number = ++*r.formatCounter;
        FIX_LongToDigits(&number, 8, r.formatName[format]);
        std::memcpy(r.formatName[format], "R@F", 3);
        // 999 and 0 let the min and max in SAVPOS_3116 take the first placed line and the last
        // placed line.
        r.firstLine[format] = 999;
        r.lastLine[format] = r.items[format] = r.items2[format] = r.onChange[format] = 0;
    }
    // The format takes the kind of the current line and is rewritten by each item.
    std::memcpy(r.formatKind[format], r.lineKind, 6);
    ++r.items[format];
    ++r.items2[format];
    // highestFormat bounds the loop that writes PRTFMT records.
    r.highestFormat = std::max(r.highestFormat, format);
}

// Numbers the item from the shared item counter and fills its on-change and condition indicators.
// It then writes the PRTFLD record at the placed position.
void P3116_WriteFieldRecord(LAYOUT_FIELD_ENTRY& e, int32_t format)
{
    Report& r = Rpt();
    e.lFieldNumber = ++*r.itemCounter;
    std::memset(e.acErrorIndicator, ' ', 2);
    // On-change items get the ordinals 01 to 99 per format. When onChange is 98 it becomes 99;
    // when it is 99, 99 + 1 is not below 100, so later items keep a blank indicator.
    if (e.cOnChange == 'Y' && r.onChange[format] + 1 < 100) {
        int32_t number = ++r.onChange[format];
        FIX_LongToDigits(&number, 2, e.acErrorIndicator);
    }
    std::memset(e.acConditionIndicator, ' ', 2);
    // Conditions are looked up by their 10-character name in the format's slot and appended when
    // new. P3116_StartReportDesign gives the indicators 99, 98 and so on downwards. When the slot
    // is full, a new condition leaves the indicator blank.
    if (e.cFieldEntry == 'Y') {
        LAYOUT_FORMAT_SLOT& slot = r.slots[format];
        int32_t at = 0;
        while (at < slot.lCount && std::memcmp(slot.acNames[at], e.acCondition, 10) != 0)
            ++at;
        if (at < LAYOUT_CONDITIONS) {
            if (at == slot.lCount) {
                std::memcpy(slot.acNames[at], e.acCondition, 10);
                ++slot.lCount;
            }
            std::memcpy(e.acConditionIndicator, slot.acIndicators[at], 2);
        }
    }
    // The record carries the placed line and column, but the entry's own values are restored
    // afterwards. Fixed and automatic placement tell the two kinds of entry apart by a zero line
    // and column.
    const int32_t line = e.lLine, column = e.lColumn;
    e.lLine = r.candLine;
    // Mirroring reflects the item's span across the line. With width 132, lWidth 10 and column 2
    // (cells 2 to 11), the column becomes 122 (cells 122 to 131).
    e.lColumn = r.mirror == 'Y' ? r.width - e.lWidth - r.candColumn + 2 : r.candColumn;
    PostEvent(ReportEvent::ItemRecordWriting, &e);
    WriteEntryRecord(r, LAYOUT_KIND_PRTFLD, format, e.lFieldNumber, e);
    e.lLine = line;
    e.lColumn = column;
}

// Sets the next automatic position. Across, it is the item's end plus acrossSep blank cells:
// endIndex 20 with acrossSep 1 gives 22. Down, it is the item's start moved downSep lines. An
// index past a line's end becomes a column of a following line.
void NXTPTR_3116()
{
    Report& r = Rpt();
    const int32_t next = r.across ? r.endIndex + r.acrossSep + 1 : r.startIndex + r.downSep * r.width;
    if (next >= kBufferSize)
        ShowInternal("NXTPTR_3116: Internal error calculating Screen/Report Buffer index");
    const Position p = P3116_IndexToPosition(next);
    r.page = p.page;
    r.line = p.line;
    r.column = p.column;
}

// The caller has already checked that the line ran past overflow.
void NewPage()
{
    Report& r = Rpt();
    ++r.page;
    r.line = 2;
    r.column = 2;
}

// Moves at least one line, even when downSep is zero or negative. P3116_LayoutReport sets pages to
// 1, so once a position moves onto page 2, CHKPOS_3116 refuses it as off the first page.
void NextLine()
{
    Report& r = Rpt();
    r.line += std::max<int32_t>(r.downSep, 1);
    r.column = 1;
    if (r.line > r.overflow)
        NewPage();
}

// Leaves acrossSep blank columns and wraps to the next line past the width.
void NextColumn()
{
    Report& r = Rpt();
    r.column += r.acrossSep + 1;
    if (r.column > r.width)
        NextLine();
}

// Matches only the exact 8-character names REP1PAGE to REP8PAGE. These fields get no saved-value
// name.
bool IsPageNumberField(const std::string& name)
{
    return name.size() == 8 && name.compare(0, 3, "REP") == 0 && name[3] >= '1' && name[3] <= '8' &&
           name.compare(4, 4, "PAGE") == 0;
}

// The dictionary's output attributes as one text of 4-character codes.
std::string OutputAttributes(const FFC_FIELD_DEFINITION& def)
{
    // The length is capped at the array size. P3116_LoadGroupFields refuses longer definitions
    // before calling this.
    return std::string(def.output.acCodes, std::min<size_t>(def.output.usLength, sizeof def.output.acCodes));
}

// For right-to-left text with a heading width of 1 to 20, each 20-character heading is shifted
// left by 20 minus the width, and the end is blank-filled. With width 8 the shift is 12:
// characters 12 to 19 move to 0 to 7.
void AlignHeadings(LAYOUT_FIELD_ENTRY& e)
{
    MoveHeadingsDown(e.acHeadings);
    if (Rpt().ctx->cRightToLeft != 'Y' || e.lHeadingWidth >= 21 || e.lHeadingWidth <= 0)
        return;
    const size_t shift = static_cast<size_t>(20 - e.lHeadingWidth);
    for (auto& heading : e.acHeadings) {
        std::memmove(heading, heading + shift, 20 - shift);
        std::memset(heading + 20 - shift, ' ', shift);
    }
}

// Reports the message that the position test left in the slot as fatal and marks the entry failed.
// r.error stops later placement steps.
void Fail(LAYOUT_FIELD_ENTRY& e)
{
    Report& r = Rpt();
    r.state->cFinalSeverity = 'F';
    P3116_ReportMessage();
    e.cFailed = 'Y';
    r.error = true;
}

}  // namespace

// Loads the fields of the command's GROUPFLD work records into the table as layout entries,
// starting from count 0. Fields that the dictionary call does not return are skipped silently, and
// rejected ones set r.error. Loading stops at kEntries entries.
void P3116_LoadGroupFields()
{
    Report& r = Rpt();
    r.count = 0;
    FFC_WORK_RECORD w;
    WF_BlankRecord(r.ctx, &w);
    std::memcpy(w.acKind, LAYOUT_KIND_GROUPFLD, 10);
    dqov::text::Pad(w.acName, 10, dqov::cmdparm::ParmText(*r.command, "NAME"));
    // HEAD, FOOT and TRAIL lines give their fields saved-value names; LINE and LEAD lines do not.
    const bool saved = std::memcmp(r.lineKind, "HEAD", 4) == 0 || std::memcmp(r.lineKind, "FOOT", 4) == 0 ||
                       std::memcmp(r.lineKind, "TRAIL", 5) == 0;
    // which entry of its name each field is (see the screen layout's loader)
    std::map<std::string, int16_t> entriesOfName;
    for (char rc = WF_cReadFirst(r.ctx, LAYOUT_CURSOR_SLOT, &w, 2); rc == '0';
         rc = WF_cReadNext(r.ctx, LAYOUT_CURSOR_SLOT, &w, 2)) {
        const GROUPFLD_DATA& f = *reinterpret_cast<const GROUPFLD_DATA*>(w.acData);
        char name[50];
        dqov::text::Pad(name, sizeof name, dqov::text::Trim(f.acField, 10));
        P3100_StripLeadingChar(name, r.ctx->cNatChar1);
        // The first entry of a name gets 1, and each repeat of the same first 10 characters counts
        // up.
        const int16_t occurrence = ++entriesOfName[std::string(name, 10)];
        FFC_FIELD_DEFINITION def{};
        FFC_FIELD_TEXT text{};
        std::memcpy(def.acName, name, 10);
        char local = 'N';
        if (Get_Function_Field(r.ctx, &local, &def, &text, nullptr) != '0')
            continue;
        const std::string bare = dqov::text::Trim(name, 10);
        // more output codes stored than the definition holds: one past them
        // could be the binary code the test below looks for
        if (def.output.usLength > sizeof def.output.acCodes) {
            r.state->cFinalSeverity = dqov::MsgSeverity(Msg::TooManyOutputAttributes);
            SetSlot(Msg::TooManyOutputAttributes, bare);
            P3116_ReportMessage();
            r.error = true;
            continue;
        }
        const std::string output = OutputAttributes(def);
        // SBIN counts only as the whole text or as a code with a blank next to it.
        const bool binary =
            output == "SBIN" || output.find("SBIN ") != std::string::npos || output.find(" SBIN") != std::string::npos;
        // Only types P and S, and type A without SBIN, are accepted. Type A and other types get
        // different message numbers.
        if (def.cType != 'P' && def.cType != 'S' && (def.cType != 'A' || binary)) {
            P3116_IssueMessage('F', def.cType == 'A' ? 865 : 896, bare);
            r.error = true;
            continue;
        }
        // kEntries is 100. The field that does not fit is reported, and the remaining records are
        // not read.
        if (r.count >= kEntries) {
            r.state->cFinalSeverity = dqov::MsgSeverity(Msg::LayoutFieldsFull);
            SetSlot(Msg::LayoutFieldsFull, bare);
            P3116_ReportMessage();
            r.error = true;
            break;
        }
        // r.current is set before anything else can report a message, so messages name this entry.
        r.current = ++r.count;
        LAYOUT_FIELD_ENTRY& e = Item(r.count);
        std::memset(&e, 0, sizeof e);
        e.sOccurrence = occurrence;
        std::memcpy(e.acName, f.acField, 10);
        e.cType = def.cType;
        e.lLength = def.lLength;
        e.lDecimals = def.lDecimals;
        P3111_AdjustDbcsText(r.ctx, text.acLabel, 15, r.adjLabels);
        P3111_AdjustDbcsText(r.ctx, text.acDescription, 40, r.adjDescriptions);
        for (auto& heading : text.acColumnHeadings)
            P3111_AdjustDbcsText(r.ctx, heading, 20, r.adjHeadings);
        std::memcpy(e.acLabel, text.acLabel, 15);
        std::memcpy(e.acHeadings, text.acColumnHeadings, sizeof e.acHeadings);
        std::memcpy(e.acDescription, text.acDescription, 40);
        e.cEditCode = def.cEditCode;
        std::memcpy(e.acEditWord, def.acEditWord, 24);
        e.cShift = ' ';
        e.cFailed = e.cPlaced = e.cRepeat = e.cControlPart = e.cCounted = 'N';
        e.cHeadingInControl = e.cNewPage = 'N';
        std::memset(e.acListName, ' ', sizeof e.acListName);
        // A zero line and column mean automatic placement. Any other pair goes to
        // P3116_PlaceFixedFields.
        FIX_lDigitsToLong(f.acWideLine, sizeof f.acWideLine, &e.lLine);
        FIX_lDigitsToLong(f.acWideColumn, sizeof f.acWideColumn, &e.lColumn);
        std::memcpy(e.acCondition, f.acCondition, 10);
        std::memcpy(e.acConditionValue, f.acConditionValue, 4);
        // A non-blank condition name marks the field for a condition indicator in its PRTFLD
        // record.
        e.cFieldEntry = dqov::text::Trim(f.acCondition, 10).empty() ? 'N' : 'Y';
        e.cOnChange = w.acData[GF_ONCHANGE] == '1' ? 'Y' : 'N';
        std::memset(e.acSavedName, ' ', sizeof e.acSavedName);
        // P3116_StartReportDesign raises the counter to at least 8000, so the first name is
        // @N8001.
        if (saved && !IsPageNumberField(bare)) {
            int32_t number = ++*r.savedCounter;
            e.acSavedName[0] = '@';
            e.acSavedName[1] = 'N';
            FIX_LongToDigits(&number, 4, e.acSavedName + 2);
        }
        // widths[4] is taken as the heading width. Across designs take widths[0] as the label
        // width; other designs use 15.
        int32_t widths[7] = {0, 0, 0, 0, 0, 0, 0};
        FieldTextWidths(r.ctx, def.acName, widths, r.msgQueue);
        e.lHeadingWidth = widths[4];
        e.lLabelWidth = r.across ? widths[0] : 15;
        AlignHeadings(e);
        int32_t valueWidth = 0;
        bool valid = true;
        char shift = ' ';
        FLDCHK_sCheckFieldAttributes(r.ctx, e.acName, e.cType, e.cShift, e.lLength, e.lDecimals, e.cEditCode,
                                     e.acEditWord, &valueWidth, e.acEditMask, &shift, &valid, 'P', r.msgQueue, 'N',
                                     r.systemFlags);
        e.cShift = shift;
        e.lValueWidth = valueWidth;
        std::memcpy(e.acDisplayText, e.acEditMask, sizeof e.acDisplayText);
        const char own = w.acData[GF_IDENT];
        // A GF_IDENT of '0' or blank falls back to the command's IDENTIFY value.
        e.cIdentification = own != '0' && own != ' ' ? own : r.identify;
        e.lLines = e.cIdentification == 'C' && HeadOrFoot() ? 4 : 1;
        ReportItemGeometry(e, r.ctx->cRightToLeft == 'Y');
        PostEvent(ReportEvent::FieldLoaded, &e);
    }
}

// Tests the candidate page, line and column for the current item, row by row. It leaves OK, PE
// (outside or off the page), SF (end on another page), OV (overlap) or SL (runs into the next
// line) in r.check. On OK, startIndex and endIndex hold the first row's span.
void CHKPOS_3116()
{
    Report& r = Rpt();
    const LAYOUT_FIELD_ENTRY& e = Item(r.current);
    const std::string name = ItemName(e);
    std::memcpy(r.check, "OK", 2);
    const int32_t rows = std::max<int32_t>(e.lLines, 1);
    int32_t firstStart = 0, firstEnd = 0;
    for (int32_t row = 0; row < rows; ++row) {
        // A column outside the report's width, or a line before its first,
        // is no position of it: turned into a buffer index it would stand
        // for another line's column and pass. A line past the overflow line
        // is a line of the next page (its index passes the page size
        // whatever the column), so it lies off the first page (PRC0187),
        // as do the rows below an item's first that run past the page; it
        // is refused here, before an index far past the buffer is taken as
        // an internal error.
        if (r.candColumn < 1 || r.candColumn > r.width || (row == 0 && r.candLine < 1))
            return SetCheck("PE", Msg::ReportItemOutsidePage, name);
        if (row == 0 && r.candLine > r.overflow)
            return SetCheck("PE", Msg::ReportItemOffFirstPage, name);
        const int32_t start = GETPTR_3116(r.candPage, r.candLine + row, r.candColumn);
        // The message is reported, but the test goes on.
        if (start >= kBufferSize) {
            r.state->cFinalSeverity = 'F';
            SetSlot(Msg::ServicesText, "GETPTR_3116: Internal error calculating Screen/Report Buffer index");
            P3116_ReportMessage();
        }
        const Position s = P3116_IndexToPosition(start);
        if (s.page < 1 || s.page > r.pages || s.page != r.candPage)
            return SetCheck("PE", Msg::ReportItemOffFirstPage, name);
        if (!InPage(s))
            return SetCheck("PE", Msg::ReportItemOutsidePage, name);
        // Heading rows span the identification offset plus heading width; other rows span the item
        // width. A start of 137 with lWidth 10 gives an end of 146.
        const int32_t end =
            ColumnHeadingRows(e) && row < 3 ? start + e.lIdentOffset + e.lHeadingWidth - 1 : start + e.lWidth - 1;
        if (end >= kBufferSize) {
            std::memcpy(r.check, "PE", 2);
            SetSlot(Msg::ServicesText, "CHKPOS_3116: Internal error calculating Screen/Report Buffer index");
            return;
        }
        const Position t = P3116_IndexToPosition(end);
        if (t.page < 1 || t.page > r.pages || !InPage(t))
            return SetCheck("PE", Msg::ReportItemOutsidePage, name);
        if (t.page != s.page)
            return SetCheck("SF", Msg::ReportItemOutsidePage, name);
        // Any cell already taken, by a text item or a placed field, makes an overlap.
        for (int32_t i = std::max(start, 1); i <= end; ++i)
            if (r.buffer[static_cast<size_t>(i - 1)] != ' ')
                return SetCheck("OV", Msg::ReportItemOverlaps, name);
        if (t.line != s.line)
            SetCheck("SL", Msg::ReportItemTooWide, name);
        else
            std::memcpy(r.check, "OK", 2);
        if (row == 0) {
            firstStart = start;
            firstEnd = end;
        }
    }
    // Only the first row's span is kept; SAVPOS_3116 derives the other rows by adding width.
    if (std::memcmp(r.check, "OK", 2) == 0) {
        r.startIndex = firstStart;
        r.endIndex = firstEnd;
    }
}

// Takes the span from the last OK test, marks its cells with X for every row and widens the
// format's first and last lines. It then writes the PRTFLD record. The page number is used as the
// format number.
void SAVPOS_3116()
{
    Report& r = Rpt();
    LAYOUT_FIELD_ENTRY& e = Item(r.current);
    const int32_t format = r.candPage;
    e.cPlaced = 'Y';
    P3116_AddFormatItem(format);
    int32_t start = r.startIndex, end = r.endIndex;
    const int32_t rows = std::max<int32_t>(e.lLines, 1);
    for (int32_t row = 0; row < rows; ++row) {
        if (row > 0)
            end = ColumnHeadingRows(e) && row < 3 ? start + e.lIdentOffset + e.lHeadingWidth - 1 : start + e.lWidth - 1;
        r.firstLine[format] = std::min(r.firstLine[format], P3116_IndexToPosition(start).line);
        r.lastLine[format] = std::max(r.lastLine[format], P3116_IndexToPosition(end).line);
        for (int32_t i = std::max(start, 1); i <= end && i <= kBufferSize; ++i)
            r.buffer[static_cast<size_t>(i - 1)] = 'X';
        // Each further row is one line lower: with width 132, a span of 137 to 146 becomes 269 to
        // 278.
        start += r.width;
        end += r.width;
        if (end >= kBufferSize)
            ShowInternal("SAVPOS_3116: Internal error calculating Screen/Report Buffer index");
    }
    P3116_WriteFieldRecord(e, format);
}

// Places entries that carry a line or column of their own, on the current page. The first refused
// position sets r.error through Fail, but the loop still goes on to the later entries.
void P3116_PlaceFixedFields()
{
    Report& r = Rpt();
    for (int32_t i = 1; i <= r.count; ++i) {
        LAYOUT_FIELD_ENTRY& e = Item(i);
        if (e.cPlaced == 'Y' || e.cFailed == 'Y' || (e.lLine == 0 && e.lColumn == 0))
            continue;
        r.current = i;
        const std::string name = ItemName(e);
        // A single zero coordinate is reported, and the position test then refuses the zero line
        // or column as outside the page.
        if (e.lColumn == 0 || e.lLine == 0) {
            const Msg zero = e.lColumn == 0 ? Msg::ReportFieldColumnZero : Msg::ReportFieldLineZero;
            r.state->cFinalSeverity = dqov::MsgSeverity(zero);
            SetSlot(zero, name);
            P3116_ReportMessage();
            e.cFailed = 'Y';
            r.error = true;
        }
        r.candPage = r.page;
        r.candLine = e.lLine;
        r.candColumn = e.lColumn;
        CHKPOS_3116();
        if (std::memcmp(r.check, "OK", 2) == 0)
            SAVPOS_3116();
        else
            Fail(e);
    }
}

// Places entries without a line and column from the running position, trying it until a position
// fits. OV moves to the next column. SL moves to the next line when the item fits a line. Any
// other refusal, or an item wider than the page, ends placement of all remaining entries.
void P3116_PlaceAutomatically()
{
    Report& r = Rpt();
    for (int32_t i = 1; i <= r.count; ++i) {
        LAYOUT_FIELD_ENTRY& e = Item(i);
        if (e.cPlaced == 'Y' || e.cFailed == 'Y' || e.lLine != 0 || e.lColumn != 0)
            continue;
        r.current = i;
        for (;;) {
            r.candPage = r.page;
            r.candLine = r.line;
            r.candColumn = r.column;
            CHKPOS_3116();
            if (std::memcmp(r.check, "OK", 2) == 0) {
                SAVPOS_3116();
                // Moves the running position past this item for the next entry.
                NXTPTR_3116();
                break;
            }
            if (std::memcmp(r.check, "SL", 2) == 0) {
                if (e.lWidth <= r.width) {
                    NextLine();
                    continue;
                }
                r.state->cFinalSeverity = dqov::MsgSeverity(Msg::ReportItemTooWide);
                SetSlot(Msg::ReportItemTooWide, ItemName(e));
                P3116_ReportMessage();
                return;
            }
            if (std::memcmp(r.check, "PE", 2) == 0 || std::memcmp(r.check, "SF", 2) == 0) {
                Fail(e);
                return;
            }
            NextColumn();
        }
    }
}

}  // namespace layout::report
