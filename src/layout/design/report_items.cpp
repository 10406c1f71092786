// Operations on the items (fields and free texts) of the report line being
// designed: identify the item at the cursor, test whether it fits at a
// position, store, remove, add a field, place a text and change a field's
// identification. Every accepted change rewrites the item's PRTFLD record
// and rebuilds the page.
#include "layout/design/report_design.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/workfile.h"
#include "layout/auto/layout_text.h"
#include "params/field_texts.h"
#include "params/fixed_text.h"
#include "dqov/runcontrol/messages.h"
#include "platform/dqos/dqos.h"
#include "runcontrol/message_table.h"

namespace layout::design {

namespace {

// The work-file slot passed to every keyed read, update and delete of a PRTFLD record in this
// file.
constexpr uint16_t kSlot = 10;

// Makes row `row` the current item: the row is copied into s.item, and its name and field number
// come from the row's field entry. Changes to s.item reach s.rows only when StoreItemRecord writes
// them back.
void LoadItem(int32_t row)
{
    ReportDesign& s = ReportStep();
    s.itemRow = row;
    s.item = s.rows[row];
    const LAYOUT_FIELD_ENTRY& f = ReportField(s.item.entry);
    std::memcpy(s.itemName, f.acName, 10);
    s.itemNumber = f.lFieldNumber;
}

// Compares only the last four digits of the field number with each four-digit move entry, so field
// 12345 matches a move whose digits read 2345.
bool InMoveList(int32_t number)
{
    const ReportDesign& s = ReportStep();
    for (int32_t i = 0; i < s.moveCount; ++i)
        if (FIX_lDigitsToLong(s.moves[i].number, 4, nullptr) == number % 10000)
            return true;
    return false;
}

// Heading and footing lines keep absolute line numbers and give column identification four lines.
// Body lines are counted from the first drawn line.
bool HeadOrFoot()
{
    return !BodySection(ReportStep().designed.section);
}

// The smallest line of the designed body line's items (without the item
// of field number `without`); a shift that makes it line 1 is pending for
// the next rebuild.
void WorkOutLineShift(int32_t without)
{
    ReportDesign& s = ReportStep();
    if (HeadOrFoot())
        return;
    // 99999 marks that no item was seen, so no shift is set.
    int32_t smallest = 99999;
    for (int32_t n = 1; n <= s.rowCount; ++n) {
        const FieldRow& row = s.rows[n];
        const LAYOUT_FIELD_ENTRY& f = ReportField(row.entry);
        if (OfDesignedLine(row) && f.lFieldNumber != without)
            smallest = std::min(smallest, f.lLine);
    }
    // The item being added sits in the spare entry, so its line counts as well.
    if (s.item.entry == kSpareEntry && s.itemNumber != without)
        smallest = std::min(smallest, ReportField(kSpareEntry).lLine);
    // For example, a smallest line of 3 sets pendingShift to -2. When the smallest line is already
    // 1, or there are no items, any earlier pendingShift is left as it is.
    if (smallest != 1 && smallest != 99999)
        s.pendingShift = 1 - smallest;
}

// Prepares the spare row for a new item of the designed line: section and command from the
// designed line, position 0/0, and part 'F' followed by blanks. The real position is set only when
// StoreItemRecord stores the item.
void SpareRow()
{
    ReportDesign& s = ReportStep();
    FieldRow& row = s.rows[kSpareRow];
    std::memcpy(row.section, s.designed.section, 3);
    row.section[3] = ' ';
    row.command = s.designed.number;
    row.line = row.column = 0;
    row.entry = kSpareEntry;
    std::memset(row.part, ' ', sizeof row.part);
    row.part[0] = 'F';
}

// Shows message `message` with up to three inserts, sets request "FI  " and puts the cursor at row
// 24, column 21.
void Refuse(int message, const std::string& a = {}, const std::string& b = {}, const std::string& c = {})
{
    ReportDesign& s = ReportStep();
    ComposeReportMessage(message, a, b, c);
    SetRequest("FI  ");
    s.cursorRow = 24;
    s.cursorColumn = 21;
}

// The number of the item being added, its record key free on the designed
// line; 0 with the painter and the job told when none is left.
int32_t NewItemNumber(const std::string& item)
{
    ReportDesign& s = ReportStep();
    // Numbers are tried downward from the counter. A number counts as taken when a record with its
    // key already reads back '0'.
    const int32_t number = TakeItemNumber(*s.fieldCounter, [&s](int32_t n) {
        FFC_WORK_RECORD r;
        FieldRecordKey(r, n);
        return WF_cReadFirst(s.ctx, kSlot, &r, 3) == '0';
    });
    if (number > 0)
        return number;
    static constexpr char kNoneLeft[] = "No number is left for a new item: it is not added";
    // The text is blank-padded to fill s.message, or cut if it is longer.
    std::memset(s.message, ' ', sizeof s.message);
    std::memcpy(s.message, kNoneLeft, std::min(sizeof s.message, sizeof kNoneLeft - 1));
    char* data = s.ctx->acMsgData;
    // The message data is the item name padded to 10, then the designed command and line name, 10
    // characters each.
    std::memset(data, ' ', sizeof s.ctx->acMsgData);
    dqov::text::Pad(data, 10, item);
    std::memcpy(data + 10, s.designed.command, 10);
    std::memcpy(data + 20, s.designed.lineName, 10);
    P9006_sQueueMessage(s.ctx, s.msgQueue, dqov::MsgId(dqov::Msg::DesignItemNumbersRunOut),
                        sizeof s.ctx->acMsgData, s.ctx->acMsgData);
    return 0;
}

}  // namespace

bool RoomForAnItem(const std::string& what)
{
    // Counts every item already on the designed line, texts included.
    if (ReportStep().designedItems < kReportEntries)
        return true;
    const std::string text = "The line holds " + std::to_string(kReportEntries) +
                             " fields and texts, as many as its page can: " + what + " is not added.";
    SMSG_sGetMessage(nullptr, 180, 16384, 0, 1, text.c_str());
    return false;
}

bool RoomForAField(const std::string& name)
{
    ReportDesign& s = ReportStep();
    std::set<int32_t> fields;
    // A field with several rows (heading parts and value) is counted once, because the set holds
    // field numbers. Texts are left out.
    for (int32_t n = 1; n <= s.rowCount; ++n)
        if (OfDesignedLine(s.rows[n]) && ReportField(s.rows[n].entry).cType != 'T')
            fields.insert(ReportField(s.rows[n].entry).lFieldNumber);
    if (std::ssize(fields) < kListEntries)
        return true;
    const std::string text = "The line's command lists " + std::to_string(kListEntries) +
                             " fields, as many as its field list takes: " + name + " is not added.";
    SMSG_sGetMessage(nullptr, 180, 16384, 0, 1, text.c_str());
    return false;
}

int32_t TakeItemNumber(int32_t& counter, const std::function<bool(int32_t)>& taken)
{
    // Tries counter-1 down to 1 and leaves the counter at the number returned, so the next call
    // starts below it. Taken numbers are used up too. For example, counter 3 with 2 taken returns
    // 1 and leaves the counter at 1, and the next call returns 0.
    while (counter > 1) {
        const int32_t number = --counter;
        if (!taken(number))
            return number;
    }
    return 0;
}

}  // namespace layout::design

using namespace layout::design;

extern "C" {

void P3019_ComputeItemWidths(LAYOUT_FIELD_ENTRY* pEntry)
{
    // Widths are worked out in mirrored form when the job runs right to left.
    layout::ReportItemGeometry(*pEntry, ReportStep().ctx->cRightToLeft == 'Y');
}

void P3019_IdentifyItem(void)
{
    ReportDesign& s = ReportStep();
    s.found = 'N';
    // For example, row 3 and column 7 give cell 2*kPageColumns+7. The cell is read only after the
    // bounds test passes, thanks to short-circuiting.
    const int32_t cell = (s.cursorRow - 1) * kPageColumns + s.cursorColumn;
    if (s.cursorRow < 1 || s.cursorRow > kPageLines || s.cursorColumn < 1 || s.cursorColumn > kPageColumns ||
        s.owners[cell - 1] == 0) {
        ComposeReportMessage(2);
        return;
    }
    // Only the first screen cell of an item identifies it; any other cell gets message 25.
    if (s.firstCopy[cell - 1] != 'Y') {
        ComposeReportMessage(25);
        return;
    }
    LoadItem(s.owners[cell - 1]);
    if (!OfDesignedLine(s.item)) {
        ComposeReportMessage(5, MessageText(s.itemName, 10), MessageText(s.designed.command, 10),
                             MessageText(s.designed.lineName, 10));
        // The name is blanked so that no item stays current after a refusal.
        std::memset(s.itemName, ' ', 10);
        return;
    }
    s.found = 'Y';
    // When collecting, every row of the designed line with the item's field number is selected,
    // heading parts included.
    if (s.collecting)
        for (int32_t n = 1; n <= s.rowCount; ++n)
            if (OfDesignedLine(s.rows[n]) && ReportField(s.rows[n].entry).lFieldNumber == s.itemNumber)
                s.selection.push_back(n);
    // AddField puts the cursor back here once the new field is built.
    s.savedRow = s.cursorRow;
    s.savedColumn = s.cursorColumn;
}

void P3019_CheckPlacement(void)
{
    ReportDesign& s = ReportStep();
    s.fits = 'Y';
    const LAYOUT_FIELD_ENTRY& f = ReportField(s.item.entry);
    // The cursor column is changed for mirrored new items and restored before any return.
    const int32_t given = s.cursorColumn;
    // A cursor left of the report's first column is outside the report
    // (in mirrored layout before it is taken as the item's right end).
    const bool outside = s.leftColumn + s.cursorColumn - 1 < 1;
    if (s.mirror() == 'Y' && s.newPosition)
        s.cursorColumn = std::clamp(s.cursorColumn + 1 - f.lWidth, 1, std::max(s.width, 1));
    const int32_t reportLine = s.firstLine + s.cursorRow - 1;
    const int32_t column = s.leftColumn + s.cursorColumn - 1;
    s.cursorColumn = given;
    const int32_t last = column + f.lWidth - 1;
    if (outside || column < 1 || last > s.width) {
        s.fits = 'N';
        ComposeReportMessage(19, MessageText(s.itemName, 10));
        return;
    }
    int32_t line = reportLine;
    if (!HeadOrFoot()) {
        line = s.firstDrawLine > 0 ? line + 1 - s.firstDrawLine : 1;
        if (line < 1) {
            s.checkedLine = line;
            s.checkedColumn = column;
            return;
        }
    }
    // A text is stored in the line's text map, which holds its line and
    // column in three digits each: one past 999 (a report may be wider)
    // could only be stored cut, as another place, and is refused.
    constexpr int32_t kTextMapMost = 999;
    // Mirrored columns are stored from the right end. For example, width 100, column 91 and length
    // 10 give 100+2-91-10 = 1.
    const int32_t stored = s.mirror() == 'Y' ? s.width + 2 - column - f.lLength : column;
    if (f.cType == 'T' && (stored > kTextMapMost || line > kTextMapMost)) {
        s.fits = 'N';
        ComposeReportMessage(19, MessageText(s.itemName, 10));
        return;
    }
    struct Piece {
        int32_t line, start, end;
    };
    std::vector<Piece> pieces;
    // Column identification on a heading or footing line takes three heading lines as wide as
    // ident offset plus heading width, then the value on the fourth line.
    if (f.cIdentification == 'C' && HeadOrFoot()) {
        for (int32_t k = 0; k < 3; ++k)
            pieces.push_back({line + k, column, column + f.lIdentOffset + f.lHeadingWidth - 1});
        pieces.push_back({line + 3, column, column + f.lWidth - 1});
    } else {
        pieces.push_back({line, column, last});
    }
    for (int32_t n = 1; n <= s.rowCount; ++n) {
        const FieldRow& row = s.rows[n];
        const LAYOUT_FIELD_ENTRY& other = ReportField(row.entry);
        // Items of other lines, the item's own rows and items in the move list cannot block the
        // placement.
        if (!OfDesignedLine(row) || other.lFieldNumber == s.itemNumber || InMoveList(other.lFieldNumber))
            continue;
        // Rows whose part begins '1' to '3' are heading lines, measured by heading width rather
        // than value width.
        const bool heading = row.part[0] >= '1' && row.part[0] <= '3';
        const int32_t end = row.column + (heading ? other.lIdentOffset + other.lHeadingWidth : other.lWidth) - 1;
        for (const Piece& p : pieces) {
            // Pieces clash only on the same line with overlapping columns. Columns 10–19 and 20–25
            // do not clash.
            if (p.line != row.line || p.start > end || p.end < row.column)
                continue;
            s.fits = 'N';
            ComposeReportMessage(20, MessageText(s.itemName, 10), MessageText(other.acName, 10));
            return;
        }
    }
    s.checkedLine = line;
    s.checkedColumn = column;
}

void P3019_StoreItem(void)
{
    // The record must be written before the page is rebuilt from the records.
    StoreItemRecord();
    FinishItemChanges();
}

}  // extern "C"

namespace layout::design {

// Takes the position accepted by P3019_CheckPlacement into the entry and the current item. It then
// updates the item's existing PRTFLD record, or writes a new one when no record has its key.
void StoreItemRecord()
{
    ReportDesign& s = ReportStep();
    LAYOUT_FIELD_ENTRY& f = ReportField(s.item.entry);
    f.lLine = s.item.line = s.checkedLine;
    f.lColumn = s.item.column = s.checkedColumn;
    // The row is written back only for a valid row index, the spare row included.
    if (s.itemRow >= 1 && s.itemRow <= kSpareRow)
        s.rows[s.itemRow] = s.item;
    FFC_WORK_RECORD r;
    FieldRecordKey(r, f.lFieldNumber);
    if (WF_cReadFirst(s.ctx, kSlot, &r, 3) == '0') {
        std::memcpy(r.acData, &f, sizeof f);
        WF_cUpdate(s.ctx, kSlot, &r);
    } else {
        // The key and entry are set again before the record is written.
        FieldRecordKey(r, f.lFieldNumber);
        std::memcpy(r.acData, &f, sizeof f);
        WF_lWrite(s.ctx, &r);
    }
}

void FinishItemChanges()
{
    ReportDesign& s = ReportStep();
    // The shift must be pending before the rebuild, which applies it.
    WorkOutLineShift(0);
    P3019_RebuildReportPage();
    P3019_DrawReportPage();
    s.changed = 'Y';
}

}  // namespace layout::design

extern "C" {

// Deletes the current item's record, if there is one, then rebuilds.
void P3019_RemoveItem(void)
{
    ReportDesign& s = ReportStep();
    FFC_WORK_RECORD r;
    FieldRecordKey(r, s.itemNumber);
    if (WF_cReadFirst(s.ctx, kSlot, &r, 3) == '0')
        WF_cDelete(s.ctx, kSlot, &r);
    // The removed item's rows are still in s.rows until the rebuild, so its number is left out of
    // the smallest line.
    WorkOutLineShift(s.itemNumber);
    P3019_RebuildReportPage();
    P3019_DrawReportPage();
    s.changed = 'Y';
}

// Checks in order that the typed field exists (message 21), is not already on the line (message
// 22) and has room. It then builds the field's entry in the spare slot and takes a record number.
// The field is placed later, by P3019_PlaceNewField.
void P3019_AddField(void)
{
    ReportDesign& s = ReportStep();
    s.added = false;
    const std::string name = TypedFieldName(s.ctx, s.fieldName);
    FFC_FIELD_DEFINITION def{};
    FFC_FIELD_TEXT text{};
    dqov::text::Pad(def.acName, 10, name);
    char local = 'N';
    if (name.empty() || Get_Function_Field(s.ctx, &local, &def, &text, nullptr) != '0')
        return Refuse(21, name);
    for (int32_t n = 1; n <= s.rowCount; ++n)
        if (OfDesignedLine(s.rows[n]) && BareName(s.ctx, ReportField(s.rows[n].entry).acName) == name)
            return Refuse(22, name, MessageText(s.designed.command, 10), MessageText(s.designed.lineName, 10));
    if (!RoomForAnItem(name) || !RoomForAField(name)) {
        // Each room check shows its own message, so the request is only cleared.
        SetRequest("    ");
        return;
    }
    SpareRow();
    LAYOUT_FIELD_ENTRY& f = ReportField(kSpareEntry);
    BlankFieldEntry(f);
    std::memcpy(f.acName, PrefixedName(s.ctx, name.c_str()).data(), 10);
    f.cType = def.cType;
    f.lLength = def.lLength;
    f.lDecimals = def.lDecimals;
    layout::P3111_AdjustDbcsText(s.ctx, text.acLabel, 15, s.adjLabels);
    layout::P3111_AdjustDbcsText(s.ctx, text.acDescription, 40, s.adjDescriptions);
    for (auto& heading : text.acColumnHeadings)
        layout::P3111_AdjustDbcsText(s.ctx, heading, 20, s.adjHeadings);
    std::memcpy(f.acLabel, text.acLabel, 15);
    std::memcpy(f.acDescription, text.acDescription, 40);
    std::memcpy(f.acHeadings, text.acColumnHeadings, sizeof f.acHeadings);
    layout::MoveHeadingsDown(f.acHeadings);
    f.cEditCode = def.cEditCode;
    std::memcpy(f.acEditWord, def.acEditWord, 24);
    int32_t widths[7] = {0, 0, 0, 0, 0, 0, 0};
    // Of the seven text widths, the first is the label width used by an ACROSS design (otherwise
    // 15), and the fifth is the heading width.
    P8061_sGetMultilingualFieldTexts(s.ctx, def.acName, &widths[0], &widths[1], &widths[2], &widths[3], &widths[4],
                                     &widths[5], &widths[6], s.msgQueue);
    FFC_PARSED_COMMAND command;
    const bool across = FindCommand(s.ctx, s.designed.number, s.designed.second, command) &&
                        dqov::cmdparm::ParmText(command, "DESIGN") == "ACROSS";
    f.lLabelWidth = across ? widths[0] : 15;
    f.lHeadingWidth = widths[4];
    if (s.ctx->cRightToLeft == 'Y')
        for (auto& heading : f.acHeadings)
            layout::RightAlignText(heading, 20);
    int32_t valueWidth = 0;
    bool valid = true;
    char shift = ' ';
    // The attribute check supplies the value width, edit mask and shift. The edit mask then
    // doubles as the display text.
    FLDCHK_sCheckFieldAttributes(s.ctx, f.acName, f.cType, ' ', f.lLength, f.lDecimals, f.cEditCode, f.acEditWord,
                                 &valueWidth, f.acEditMask, &shift, &valid, 'P', s.msgQueue, 'N', s.sysFlags);
    f.cShift = shift;
    f.lValueWidth = valueWidth;
    std::memcpy(f.acDisplayText, f.acEditMask, sizeof f.acDisplayText);
    std::memset(f.acInputFlags, '0', sizeof f.acInputFlags);
    std::memset(f.acOutputFlags, '0', sizeof f.acOutputFlags);
    f.cUsage = 'B';
    f.cIdentification = static_cast<char>(s.identification);
    // Column identification on a heading or footing line takes four lines, matching the pieces
    // P3019_CheckPlacement tests.
    f.lLines = f.cIdentification == 'C' && HeadOrFoot() ? 4 : 1;
    P3019_ComputeItemWidths(&f);
    // Without a number the typed name is cleared and the built entry stays in the spare slot
    // without a record.
    if ((f.lFieldNumber = NewItemNumber(name)) == 0) {
        std::memset(s.fieldName, ' ', sizeof s.fieldName);
        return SetRequest("    ");
    }
    LoadItem(kSpareRow);
    s.added = true;
    ComposeReportMessage(23, name);
    SetRequest("FP  ");
    s.cursorRow = s.savedRow;
    s.cursorColumn = s.savedColumn;
}

// Needs P3019_AddField to have built the spare entry first. newPosition makes a mirrored cursor
// mark the right end.
void P3019_PlaceNewField(void)
{
    ReportDesign& s = ReportStep();
    LoadItem(kSpareRow);
    s.newPosition = true;
    P3019_CheckPlacement();
    s.placed = s.fits;
    if (s.fits != 'Y')
        return;
    P3019_StoreItem();
    s.added = false;
}

void P3019_PlaceText(void)
{
    ReportDesign& s = ReportStep();
    // "NEW" adds a text in the spare slot. Otherwise the current text is changed, and its row and
    // entry are kept so they can be restored if the change is refused.
    const bool add = std::memcmp(s.textMode, "NEW", 3) == 0;
    if (add && !RoomForAnItem("the text")) {
        s.done = 'N';
        return;
    }
    if (add) {
        SpareRow();
        LoadItem(kSpareRow);
    } else {
        s.savedRow301 = s.item;
        s.savedEntry = ReportField(s.item.entry);
    }
    char text[120];
    std::memcpy(text, s.text, sizeof text);
    // Single quotes become double quotes unless the job keeps quotes.
    if (s.ctx->cKeepQuotes != 'Y')
        std::replace(text, text + sizeof text, '\'', '"');
    const int32_t length = layout::P3111_usDisplayLength(s.ctx, text, sizeof text, s.adjTexts);
    LAYOUT_FIELD_ENTRY& f = ReportField(s.item.entry);
    if (add) {
        // The text count is raised first and lowered again on every refusal. The name is the
        // count's ten digits with the first four replaced by "TEXT".
        ++s.textCount;
        BlankFieldEntry(f);
        int32_t count = s.textCount;
        char digits[10];
        FIX_LongToDigits(&count, 10, digits);
        std::memcpy(f.acName, digits, 10);
        std::memcpy(f.acName, "TEXT", 4);
        f.cType = 'T';
        f.cIdentification = 'N';
        f.cUsage = 'O';
        std::memset(f.acInputFlags, '0', sizeof f.acInputFlags);
        std::memset(f.acOutputFlags, '0', sizeof f.acOutputFlags);
        if ((f.lFieldNumber = NewItemNumber(std::string(f.acName, 10))) == 0) {
            --s.textCount;
            s.done = 'R';  // refused: the text is not added
            return;
        }
        // Loads the spare row again, so itemName and itemNumber carry the new name and number.
        LoadItem(kSpareRow);
    }
    // A text's length and value width are both its display length.
    f.lLength = f.lValueWidth = length;
    std::memset(f.acEditMask, ' ', sizeof f.acEditMask);
    std::memcpy(f.acEditMask, text, sizeof text);
    layout::P3111_AdjustDbcsText(s.ctx, f.acEditMask, sizeof text, s.adjTexts);
    std::memset(f.acDisplayText, ' ', sizeof f.acDisplayText);
    std::memcpy(f.acDisplayText, text, sizeof text);
    P3019_ComputeItemWidths(&f);
    s.newPosition = add;
    P3019_CheckPlacement();
    if (s.fits == 'Y') {
        P3019_StoreItem();
        s.done = 'Y';
        return;
    }
    // A refused new text only gives back its count. A refused change restores the saved entry and
    // row.
    s.done = 'N';
    if (add) {
        --s.textCount;
        return;
    }
    ReportField(s.savedRow301.entry) = s.savedEntry;
    s.item = s.savedRow301;
}

// Applies the chosen identification and rechecks the item where it stands. The stored line and
// column are turned back into cursor terms for P3019_CheckPlacement, and the entry is restored if
// it no longer fits.
void P3019_ChangeIdentification(void)
{
    ReportDesign& s = ReportStep();
    LAYOUT_FIELD_ENTRY& f = ReportField(s.item.entry);
    s.savedEntry = f;
    f.cIdentification = static_cast<char>(s.identification);
    f.lLines = f.cIdentification == 'C' && HeadOrFoot() ? 4 : 1;
    P3019_ComputeItemWidths(&f);
    const int32_t row = s.cursorRow, column = s.cursorColumn;
    const int32_t reportLine = HeadOrFoot() ? f.lLine : s.firstDrawLine + f.lLine - 1;
    s.cursorRow = reportLine - s.firstLine + 1;
    s.cursorColumn = f.lColumn - s.leftColumn + 1;
    s.newPosition = false;
    P3019_CheckPlacement();
    if (s.fits == 'Y') {
        P3019_StoreItem();
        SetRequest("    ");
        std::memset(s.itemName, ' ', 10);
    } else {
        f = s.savedEntry;
        ComposeReportMessage(28, MessageText(s.itemName, 10));
        SetRequest("IS  ");
    }
    // The cursor is restored whether the change was stored or refused.
    s.cursorRow = row;
    s.cursorColumn = column;
}

}  // extern "C"
