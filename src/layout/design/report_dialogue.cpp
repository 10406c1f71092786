// The painter dialogue of the report line being designed: each exchange
// sends the page window, the message line and the request code; the
// painter's answer code drives scrolling, moving, texts, fields,
// identification and spacing until the user leaves the line.
#include "layout/design/report_design.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/painter.h"
#include "dqov/runcontrol/record_store.h"
#include "dqov/runcontrol/workfile.h"
#include "layout/auto/layout_text.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"

namespace layout::design {

namespace {

// Work-file slot for this file's record loops; DeleteRecords deletes through the same slot it
// reads with.
constexpr uint16_t kSlot = 11;

bool CodeIs(const char* code, const char* what)
{
    return std::memcmp(code, what, 4) == 0;
}

// The digits of a scroll code, in order; -1 when it has none.
int32_t CodeNumber(const char* code)
{
    // Digits are gathered wherever they stand in the 4 characters: "U12 " gives 12, "D05 " gives
    // 5, "WL  " gives -1.
    int32_t n = -1;
    for (int i = 0; i < 4; ++i)
        if (std::isdigit(static_cast<unsigned char>(code[i])))
            n = (n < 0 ? 0 : n * 10) + (code[i] - '0');
    return n;
}

// A shown line the page cannot hold beside the designed one is left off
// it; the user is told which, once for the line being designed.
void TellLinesNotShown()
{
    // One message for each line that the last rebuild left in notShown.
    for (const ChosenLine& line : ReportStep().notShown) {
        const std::string text = "The page cannot hold the items of " + Name10(line.command) + " " +
                                 Name10(line.lineName) + " beside those of the line designed: it is not shown.";
        SMSG_sGetMessage(nullptr, 180, 16384, 0, 1, text.c_str());
    }
}

void SavedCursor()
{
    ReportDesign& s = ReportStep();
    s.cursorRow = s.savedRow;
    s.cursorColumn = s.savedColumn;
}

void ClearWork()
{
    ReportDesign& s = ReportStep();
    s.selection.clear();
    std::memset(s.fieldName, ' ', sizeof s.fieldName);
    std::memset(s.message, ' ', sizeof s.message);
    std::memset(s.text, ' ', sizeof s.text);
}

// Copies the PRTFLD records of the chosen lines to records of another kind
// (and back).
void CopyRecords(const char* from, const char* to)
{
    // Records are matched on kind and the line's format (two key parts); each copy differs only in
    // kind. The designed line is included, because P3019_DesignReportLine pushes it onto chosen
    // first.
    ReportDesign& s = ReportStep();
    FFC_WORK_RECORD r;
    for (const ChosenLine& line : s.chosen) {
        WF_BlankRecord(s.ctx, &r);
        std::memcpy(r.acKind, from, 10);
        std::memcpy(r.acName, line.format, 8);
        for (char rc = WF_cReadFirst(s.ctx, kSlot, &r, 2); rc == '0'; rc = WF_cReadNext(s.ctx, kSlot, &r, 2)) {
            FFC_WORK_RECORD copy = r;
            std::memcpy(copy.acKind, to, 10);
            WF_lWrite(s.ctx, &copy);
        }
    }
}

// With no format, one key part deletes every record of the kind; with a format, two parts limit
// the delete to that line's records.
void DeleteRecords(const char* kind, const char* format, uint16_t parts)
{
    ReportDesign& s = ReportStep();
    FFC_WORK_RECORD r;
    WF_BlankRecord(s.ctx, &r);
    std::memcpy(r.acKind, kind, 10);
    if (format)
        std::memcpy(r.acName, format, 8);
    for (char rc = WF_cReadFirst(s.ctx, kSlot, &r, parts); rc == '0'; rc = WF_cReadNext(s.ctx, kSlot, &r, parts))
        WF_cDelete(s.ctx, kSlot, &r);
}

void Overlay(int32_t cell, char c)
{
    ReportDesign& s = ReportStep();
    // Cells outside the page are ignored; MarkSelection relies on this for the cell before cell 0
    // and the cell after the last.
    if (cell < 0 || cell >= kPageCells)
        return;
    // The old character is saved so that UndoOverlay can put it back.
    s.overlay.emplace_back(cell, s.image[cell]);
    s.image[cell] = c;
}

}  // namespace

// A ruler mark: the number as up to 3 digits without leading zeros, moved
// to the front. Past 999 (a page takes up to 32,767 lines and columns) the
// ruler has no room for a fourth digit and shows the last three whole, so
// that column 1005 reads 005 and not 5.
std::string RulerNumber(int32_t value)
{
    // Worked values: 7 gives "007", trimmed to "7  "; 120 stays "120"; 0 gives "000", and the min
    // keeps its last digit, "0  "; 1005 returns "005".
    std::string d = Digits(value % 1000, 3);
    if (value >= 1000)
        return d;
    const size_t first = std::min(d.find_first_not_of('0'), d.size() - 1);
    d = d.substr(first);
    return d + std::string(3 - d.size(), ' ');
}

// A window's first or last line or column as its message shows it: 3
// digits, and all of them past 999 (they were cut to their last three:
// "Columns 921 to 000"; a report takes up to 32,767 lines and columns).
std::string WindowNumber(int32_t value)
{
    // The width is the larger of 3 and the value's digit count: 45 gives "045", 1200 gives "1200";
    // a negative value is sized as 0.
    return Digits(value, static_cast<uint32_t>(std::max<size_t>(3, std::to_string(std::max(value, 0)).size())));
}

namespace {

void DrawRuler()
{
    ReportDesign& s = ReportStep();
    // The line ruler puts each line's mark across three cells at rulerColumn; after the first
    // character only digits are drawn, so the padding blanks do not hide the page.
    for (int32_t row = 1; row <= kPageLines; ++row) {
        const std::string n = RulerNumber(s.firstLine + row - 1);
        for (int k = 0; k < 3; ++k)
            if (k == 0 || std::isdigit(static_cast<unsigned char>(n[k])))
                Overlay((row - 1) * kPageColumns + s.rulerColumn - 1 + k, n[k]);
    }
    // Column marks stand vertically in rows rulerRow to rulerRow+2: column 120 shows '1', '2' and
    // '0' one below the other.
    for (int32_t column = 1; column <= kPageColumns; ++column) {
        const std::string n = RulerNumber(s.leftColumn + column - 1);
        for (int k = 0; k < 3; ++k)
            if (k == 0 || std::isdigit(static_cast<unsigned char>(n[k])))
                Overlay((s.rulerRow - 1 + k) * kPageColumns + column - 1, n[k]);
    }
}

void MarkSelection()
{
    ReportDesign& s = ReportStep();
    auto selected = [&](int32_t cell) {
        // A cell is selected when it has an owner row and that row is in the selection list.
        return s.owners[cell] != 0 &&
               std::find(s.selection.begin(), s.selection.end(), s.owners[cell]) != s.selection.end();
    };
    for (int32_t cell = 0; cell < kPageCells; ++cell) {
        if (!selected(cell))
            continue;
        // A '\x01' goes just before each run of one selected owner and a '\0' just after it, on
        // the cells beside the run.
        if (cell == 0 || s.owners[cell - 1] != s.owners[cell])
            Overlay(cell - 1, '\x01');
        if (cell + 1 == kPageCells || s.owners[cell + 1] != s.owners[cell])
            Overlay(cell + 1, '\0');
    }
}

void UndoOverlay()
{
    ReportDesign& s = ReportStep();
    // Undone in reverse, so a cell overlaid twice (by the ruler and a mark) gets its page
    // character back.
    for (auto it = s.overlay.rbegin(); it != s.overlay.rend(); ++it)
        s.image[it->first] = it->second;
    s.overlay.clear();
}

void ColumnWindow(int32_t left)
{
    ReportDesign& s = ReportStep();
    // The window is 80 columns wide: with width 132 the left column stays within 1 to 53, and a
    // report narrower than 80 always starts at 1.
    left = std::clamp(left, 1, std::max(s.width - 79, 1));
    if (left != s.leftColumn) {
        s.leftColumn = left;
        s.redraw = true;
    }
    ComposeReportMessage(17, WindowNumber(s.leftColumn), WindowNumber(s.leftColumn + 79));
    // The code just answered is asked again, so the user stays in the request that was active.
    SetRequest(s.answered);
}

void LineWindow(int32_t first)
{
    ReportDesign& s = ReportStep();
    // 23 lines are shown: with page length 66 the first line stays within 1 to 44, and lastLine is
    // first + 22.
    first = std::clamp(first, 1, std::max(s.pageLength - 22, 1));
    if (first != s.firstLine) {
        s.firstLine = first;
        s.lastLine = first + 22;
        s.redraw = true;
    }
    ComposeReportMessage(18, WindowNumber(s.firstLine), WindowNumber(s.lastLine));
    SetRequest(s.answered);
}

bool Scroll(const char* code)
{
    ReportDesign& s = ReportStep();
    const int32_t number = CodeNumber(code);
    // WL and WR move by the code's number or by 79 when it has none, W? keeps the window and shows
    // its message, and any other W code goes to the column it names, or to 1.
    if (code[0] == 'W') {
        if (code[1] == 'L')
            ColumnWindow(s.leftColumn - (number < 0 ? 79 : number));
        else if (code[1] == 'R')
            ColumnWindow(s.leftColumn + (number < 0 ? 79 : number));
        else if (code[1] == '?')
            ColumnWindow(s.leftColumn);
        else
            ColumnWindow(number < 0 ? 1 : number);
        return true;
    }
    // U and RU add to the first line and D and RD subtract, each by 22 when no number is given; a
    // code matching nothing returns false.
    if (code[0] == 'U' || CodeIs(code, "RU  ")) {
        LineWindow(s.firstLine + (number < 0 ? 22 : number));
        return true;
    }
    if (code[0] == 'D' || CodeIs(code, "RD  ")) {
        LineWindow(s.firstLine - (number < 0 ? 22 : number));
        return true;
    }
    return false;
}

// The report line at which a field of the designed line stands.
int32_t ReportLineOf(const LAYOUT_FIELD_ENTRY& f)
{
    const ReportDesign& s = ReportStep();
    // Body lines keep field lines relative to the report line and are offset by the first drawn
    // line (firstDrawLine 10 and lLine 2 give 11); heading and footing lines are absolute.
    return BodySection(s.designed.section) ? s.firstDrawLine + f.lLine - 1 : f.lLine;
}

void PickForMove(bool restart)
{
    ReportDesign& s = ReportStep();
    // MS starts a new set of picks, while MA adds to the picks already made.
    if (restart)
        s.moveCount = 0;
    // With kMoveEntries (50) picked, no more are collected and the move is asked for.
    if (s.moveCount >= kMoveEntries) {
        SetRequest("MT  ");
        return;
    }
    s.collecting = true;
    P3019_IdentifyItem();
    if (s.found != 'Y') {
        SetRequest(restart ? "MS  " : "MT  ");
        return;
    }
    SetRequest("MT  ");
    char number[4];
    FIX_LongToDigits(&s.itemNumber, 4, number);
    // The comparison uses the 4-digit form of the number, so a field picked twice is kept once.
    for (int32_t i = 0; i < s.moveCount; ++i)
        if (std::memcmp(s.moves[i].number, number, 4) == 0)
            return;
    const LAYOUT_FIELD_ENTRY& f = ReportField(s.item.entry);
    MoveEntry& m = s.moves[s.moveCount++];
    m.line = ReportLineOf(f);
    m.column = f.lColumn;
    std::memcpy(m.number, number, 4);
    // The last column the field covers: column 5 with width 10 gives 14.
    m.last = f.lColumn + f.lWidth - 1;
    m.width = f.lWidth;
    ComposeReportMessage(3);
}

void MoveFields()
{
    ReportDesign& s = ReportStep();
    int32_t smallLine = 99999, bigLine = -99999, smallColumn = 99999, bigLast = -99999;
    for (int32_t i = 0; i < s.moveCount; ++i) {
        smallLine = std::min(smallLine, s.moves[i].line);
        bigLine = std::max(bigLine, s.moves[i].line);
        smallColumn = std::min(smallColumn, s.moves[i].column);
        bigLast = std::max(bigLast, s.moves[i].last);
    }
    const int32_t shift = s.mirror() == 'Y' ? bigLast - smallColumn : 0;
    const int32_t lineOffset = (s.firstLine + s.cursorRow - 1) - smallLine;
    const int32_t columnOffset = (s.leftColumn - shift + s.cursorColumn - 1) - smallColumn;
    // The picked fields move as one block: every target is worked out and
    // checked on the page as it stands, and only when all fit are they
    // stored, with one line shift after the last. (Stored one by one, the
    // shift that renumbers the line after a move would put the fields
    // after it off their places in the block.)
    struct Target {
        int32_t row, line, column;
    };
    std::vector<Target> targets;
    const std::vector<MoveEntry> list(s.moves, s.moves + s.moveCount);
    for (const MoveEntry& m : list) {
        const int32_t number = FIX_lDigitsToLong(m.number, 4, nullptr);
        int32_t row = 0;
        // The pick keeps only four digits, so the match uses the number modulo 10000: field 10023
        // matches 0023.
        for (int32_t n = 1; n <= s.rowCount && row == 0; ++n)
            if (OfDesignedLine(s.rows[n]) && ReportField(s.rows[n].entry).lFieldNumber % 10000 == number)
                row = n;
        // A picked field that is no longer on the line is reported and left out; the rest still
        // move.
        if (row == 0) {
            ComposeReportMessage(4);
            continue;
        }
        s.itemRow = row;
        s.item = s.rows[row];
        const LAYOUT_FIELD_ENTRY& f = ReportField(s.item.entry);
        std::memcpy(s.itemName, f.acName, 10);
        s.itemNumber = f.lFieldNumber;
        const int32_t column = m.column + columnOffset + (s.mirror() == 'Y' ? m.width - 1 : 0);
        // The target is expressed as a cursor position in the window, which is the position
        // P3019_CheckPlacement checks.
        s.cursorRow = m.line + lineOffset - s.firstLine + 1;
        s.cursorColumn = column - s.leftColumn + 1;
        s.newPosition = true;
        P3019_CheckPlacement();
        // A single target that does not fit drops every target, so nothing moves.
        if (s.fits != 'Y') {
            targets.clear();
            break;
        }
        targets.push_back({row, s.checkedLine, s.checkedColumn});
    }
    for (const Target& t : targets) {
        s.itemRow = t.row;
        s.item = s.rows[t.row];
        const LAYOUT_FIELD_ENTRY& f = ReportField(s.item.entry);
        std::memcpy(s.itemName, f.acName, 10);
        s.itemNumber = f.lFieldNumber;
        s.checkedLine = t.line;
        s.checkedColumn = t.column;
        StoreItemRecord();
        ComposeReportMessage(6, MessageText(s.itemName, 10));
    }
    if (!targets.empty())
        FinishItemChanges();
    // Picks and selection are cleared whether or not anything moved.
    s.moveCount = 0;
    s.selection.clear();
    SetRequest("    ");
}

void ChangeSpacing()
{
    ReportDesign& s = ReportStep();
    SetRequest("    ");
    // The command keeps its spacing as 3 digits: a count outside 0 to 999
    // cannot be written back and is refused.
    if (s.linesBefore < 0 || s.linesBefore > 999 || s.linesAfter < 0 || s.linesAfter > 999) {
        ComposeReportMessage(26, MessageText(s.designed.command, 10));
        return;
    }
    // Every chosen copy of the designed line takes the new spacing, so the rebuilt page uses it.
    for (ChosenLine& line : s.chosen)
        if (line.number == s.designed.number) {
            line.before = s.linesBefore;
            line.after = s.linesAfter;
        }
    s.designed.before = s.linesBefore;
    s.designed.after = s.linesAfter;
    FFC_PARSED_COMMAND& command = s.command;
    if (FindCommand(s.ctx, s.designed.number, s.designed.second, command)) {
        // The counts are copied into the parameters as 4-byte binary values; when the command is
        // not found, only the page changes.
        if (char* at = ParmAddress(command, "SPACE_BEF"))
            std::memcpy(at, &s.linesBefore, 4);
        if (char* at = ParmAddress(command, "SPACE_AFT"))
            std::memcpy(at, &s.linesAfter, 4);
        RS_PutCommandRecord(s.ctx, &command, sizeof command);
    }
    ComposeReportMessage(27, MessageText(s.designed.command, 10));
    P3019_RebuildReportPage();
    s.changed = 'Y';
}

void TakeText()
{
    ReportDesign& s = ReportStep();
    // A blank text is ignored and the same request stays.
    if (dqov::text::Trim(s.text, sizeof s.text).empty())
        return;
    if (s.mirror() == 'Y')
        layout::LeftAlignText(s.text, sizeof s.text);
    // The cursor goes back to where it was saved, and TP asks for the place of the text.
    ComposeReportMessage(8, MessageText(s.text, sizeof s.text));
    SavedCursor();
    SetRequest("TP  ");
}

void PickTextToChange()
{
    ReportDesign& s = ReportStep();
    s.collecting = false;
    P3019_IdentifyItem();
    s.collecting = true;
    if (s.found != 'Y') {
        SetRequest("TCF ");
        return;
    }
    const LAYOUT_FIELD_ENTRY& f = ReportField(s.item.entry);
    // Only text items can be changed; a field gets message 30 and the user is asked to pick again.
    if (f.cType != 'T') {
        ComposeReportMessage(30, MessageText(s.itemName, 10));
        SetRequest("TCF ");
        return;
    }
    std::memcpy(s.text, f.acDisplayText, sizeof s.text);
    if (s.ctx->cRightToLeft == 'Y')
        layout::RightAlignText(s.text, sizeof s.text);
    // CHG marks a change of an existing text, as opposed to NEW, which TI sets.
    std::memcpy(s.textMode, "CHG", 3);
    SetRequest("TS  ");
}

// Whether the designed line keeps an item without `removed`: a field, or a
// text when the line has a text map to keep it in. A line's command written
// with neither is refused by the next check (no report item could be
// placed), so the removal is refused, with a word naming it.
bool SomethingStaysOnTheLine(const LAYOUT_FIELD_ENTRY& removed)
{
    ReportDesign& s = ReportStep();
    // Texts count as a remaining item only when the designed line has a text-map name. Example: a
    // line with one field and one text but no map refuses the removal of its field.
    const bool texts = !TextMapNameOf(s, s.designed.number).empty();
    for (int32_t n = 1; n <= s.rowCount; ++n) {
        if (!OfDesignedLine(s.rows[n]))
            continue;
        const LAYOUT_FIELD_ENTRY& f = ReportField(s.rows[n].entry);
        if (f.lFieldNumber != removed.lFieldNumber && (f.cType != 'T' || texts))
            return true;
    }
    const std::string what =
        removed.cType == 'T' ? MessageText(removed.acDisplayText, 120) : MessageText(removed.acName, 10);
    const std::string text = std::string(texts ? "The line keeps at least one field or text"
                                               : "The line's field list takes at least one field") +
                             ": " + what + ", its last, is not removed.";
    SMSG_sGetMessage(nullptr, 180, 16384, 0, 1, text.c_str());
    return false;
}

void RemovePicked()
{
    ReportDesign& s = ReportStep();
    s.collecting = false;
    P3019_IdentifyItem();
    s.collecting = true;
    SetRequest("    ");
    if (s.found != 'Y')
        return;
    // Taken by value, so the messages after P3019_RemoveItem read the item as it was picked.
    const LAYOUT_FIELD_ENTRY f = ReportField(s.item.entry);
    if (!SomethingStaysOnTheLine(f))
        return;
    P3019_RemoveItem();
    if (f.cType == 'T')
        ComposeReportMessage(11, MessageText(f.acDisplayText, 120));
    else
        ComposeReportMessage(16, MessageText(f.acName, 10));
}

void PickForIdentification()
{
    ReportDesign& s = ReportStep();
    s.collecting = false;
    P3019_IdentifyItem();
    s.collecting = true;
    SetRequest("    ");
    if (s.found != 'Y')
        return;
    const LAYOUT_FIELD_ENTRY& f = ReportField(s.item.entry);
    // Texts carry no identification: message 15, and nothing is loaded.
    if (f.cType == 'T') {
        ComposeReportMessage(15);
        return;
    }
    std::memcpy(s.fieldName, f.acName, 10);
    s.identification = static_cast<unsigned char>(f.cIdentification);
    SetRequest("IC  ");
}

void AddTypedField()
{
    ReportDesign& s = ReportStep();
    if (dqov::text::Trim(s.fieldName, 10).empty())
        return;
    // The painter is shown busy while the field is looked up and added, and released afterwards.
    P31O2_SendPainterBusy(s.paint, 0);
    std::memcpy(s.paint->acAnswer, "WAIT", 4);
    P3019_AddField();
    P31O2_SendPainterBusy(s.paint, 1);
}

void PlaceField()
{
    ReportDesign& s = ReportStep();
    // With no name typed, or no added field waiting, the cursor returns to the name input (row 24,
    // column 21) and the name is asked for again.
    if (dqov::text::Trim(s.fieldName, 10).empty() || !s.added) {
        s.cursorRow = 24;
        s.cursorColumn = 21;
        SetRequest("FS  ");
        return;
    }
    P3019_PlaceNewField();
    if (s.placed != 'Y') {
        SetRequest("FP  ");
        return;
    }
    // The added field is held in the spare entry, whose name the message shows.
    ComposeReportMessage(24, MessageText(ReportField(kSpareEntry).acName, 10));
    std::memset(s.fieldName, ' ', sizeof s.fieldName);
    std::memset(s.text, ' ', sizeof s.text);
    SetRequest("    ");
}

void PlaceTypedText()
{
    ReportDesign& s = ReportStep();
    if (dqov::text::Trim(s.text, sizeof s.text).empty()) {
        // A blank text sends the cursor back to the text input at row 24, column 38.
        s.cursorRow = 24;
        s.cursorColumn = 38;
        SetRequest("TS  ");
        return;
    }
    P3019_PlaceText();
    if (s.done == 'R') {  // no number left for it: told, and not asked again
        std::memset(s.text, ' ', sizeof s.text);
        SetRequest("    ");
        return;
    }
    // A place that did not take the text asks for another one, keeping the text.
    if (s.done != 'Y') {
        SetRequest("TP  ");
        return;
    }
    ComposeReportMessage(10);
    std::memset(s.fieldName, ' ', sizeof s.fieldName);
    std::memset(s.text, ' ', sizeof s.text);
    SetRequest("    ");
}

}  // namespace

void SetRequest(const char* code)
{
    // The 4-character code sent in the next exchange.
    std::memcpy(ReportStep().painterCommand, code, 4);
}

void ComposeReportMessage(int number, const std::string& a, const std::string& b, const std::string& c)
{
    // Each part is cut to at most 100 characters before it is passed on.
    auto length = [](const std::string& t) { return static_cast<int16_t>(std::min<size_t>(t.size(), 100)); };
    P3019_ComposePainterMessage(static_cast<int16_t>(number), a.c_str(), length(a), b.c_str(), length(b), c.c_str(),
                                length(c));
}

}  // namespace layout::design

using namespace layout::design;

extern "C" {

void P3019_ComposePainterMessage(int16_t sNumber, const char* pText1, int16_t sLength1, const char* pText2,
                                 int16_t sLength2, const char* pText3, int16_t sLength3)
{
    ReportDesign& s = ReportStep();
    ComposeMessageLine(s.paint, sNumber, s.message, MessageText(pText1, sLength1), MessageText(pText2, sLength2),
                       MessageText(pText3, sLength3));
}

void P3019_SaveLineFields(void)
{
    // All SAVFLD records are cleared first, so the copy holds only the chosen lines' PRTFLD
    // records as they are now.
    DeleteRecords("SAVFLD    ", nullptr, 1);
    CopyRecords(LAYOUT_KIND_PRTFLD, "SAVFLD    ");
}

void P3019_RestoreLineFields(void)
{
    // The chosen lines' current PRTFLD records are deleted, then the copies saved at the start of
    // the line are written back.
    for (const ChosenLine& line : ReportStep().chosen)
        DeleteRecords(LAYOUT_KIND_PRTFLD, line.format, 2);
    CopyRecords("SAVFLD    ", LAYOUT_KIND_PRTFLD);
}

void P3019_DesignReportLine(void)
{
    ReportDesign& s = ReportStep();
    for (;;) {
        s.changed = 'N';
        // The designed line joins chosen for saving, restoring and the rebuild; every way out pops
        // it, leaving chosen as the selection left it.
        s.chosen.push_back(s.designed);
        P3019_SaveLineFields();
        s.pendingShift = 0;
        P3019_RebuildReportPage();
        TellLinesNotShown();
        s.firstLine = 1;
        s.lastLine = 23;
        // Mirrored pages open at the right end of the line: width 132 gives left column 53.
        s.leftColumn = s.mirror() == 'Y' ? std::max(s.width - 79, 1) : 1;
        std::memcpy(s.leave, "DIS", 3);
        s.savedRow = 1;
        s.savedColumn = s.mirror() == 'Y' ? 79 : 2;
        s.ruler = 'N';
        s.rulerRow = s.rulerColumn = 3;
        SetRequest("    ");
        std::memset(s.answered, ' ', 4);
        ClearWork();
        s.moveCount = 0;
        std::memcpy(s.action, "  ", 2);
        s.identification = ' ';
        s.cursorRow = s.cursorColumn = 1;
        for (;;) {
            // The leave flag is checked before each exchange: END writes back a changed line and
            // returns, while RSS restarts the outer loop, which saves the fields and rebuilds the
            // page again.
            if (std::memcmp(s.leave, "END", 3) == 0) {
                if (s.changed == 'Y')
                    P3019_WriteBackLine();
                s.chosen.pop_back();
                return;
            }
            if (std::memcmp(s.leave, "RSS", 3) == 0) {
                s.chosen.pop_back();
                break;
            }
            P3019_DrawReportPage();
            if (s.ruler == 'Y')
                DrawRuler();
            MarkSelection();
            std::memset(s.screen, ' ', sizeof s.screen);
            // The page is 1,920 cells; the rest of the 2,000-character screen stays blank.
            std::memcpy(s.screen, s.image, kPageCells);
            int16_t fieldValue = 0;
            char asked[4];
            // Kept so a refused answer can ask the same request again.
            std::memcpy(asked, s.painterCommand, 4);
            int32_t row = s.cursorRow, column = s.cursorColumn;
            P31O2_sPainterCommand(nullptr, nullptr, &fieldValue, s.painterCommand, &row, &column, s.screen,
                                  s.message, s.fieldName, &s.identification, s.text, &s.linesAfter, &s.linesBefore,
                                  s.paint);
            if (!PainterPresent(s)) {
                // The painter went away: the line is left as it was.
                P3019_RestoreLineFields();
                s.changed = 'N';
                s.painterGone = true;
                s.chosen.pop_back();
                return;
            }
            if (!CursorAnswerInRange(row, column)) {
                // a cursor far off any report is refused as it is read:
                // the painter is asked the same again
                UnexpectedReply("P3019_DesignReportLine",
                                row < -kFarthestCursor || row > kFarthestCursor ? row : column);
                // The overlays are undone before the loop draws the page and its marks again.
                std::memcpy(s.painterCommand, asked, 4);
                UndoOverlay();
                continue;
            }
            s.cursorRow = row;
            s.cursorColumn = column;
            // A row below 1 is raised to 1; the column is taken as answered.
            if (s.cursorRow < 1)
                s.cursorRow = 1;
            // answered lets scrolling and the ruler ask the same code again, and keptMessage lets
            // G restore the message line that is blanked just below.
            std::memcpy(s.answered, s.painterCommand, 4);
            std::memcpy(s.keptMessage, s.message, sizeof s.message);
            UndoOverlay();
            std::memset(s.message, ' ', sizeof s.message);
            P3019_RunPainterDialogue();
        }
    }
}

void P3019_RunPainterDialogue(void)
{
    ReportDesign& s = ReportStep();
    char code[4];
    std::memcpy(code, s.painterCommand, 4);
    auto is = [&](const char* what) { return CodeIs(code, what); };
    // Each branch sets the next request; a blank answer clears the work fields and asks for
    // nothing specific.
    if (is("    ")) {
        ClearWork();
        SetRequest("    ");
    } else if (is("E   ") || is("EX  ") || is("EXIT")) {
        P3019_ChooseLeaveAction();
    } else if (is("G   ") || is("GR  ")) {
        // G toggles the ruler; switched on, it is drawn at the cursor, and the same request and
        // message are kept.
        if (s.ruler == 'Y') {
            s.ruler = 'N';
        } else {
            s.ruler = 'Y';
            s.rulerRow = s.cursorRow;
            s.rulerColumn = s.cursorColumn;
        }
        SetRequest(s.answered);
        std::memcpy(s.message, s.keptMessage, sizeof s.message);
    } else if (is("M   ")) {
        s.selection.clear();
        s.moveCount = 0;
        ComposeReportMessage(1);
        SavedCursor();
        SetRequest("MS  ");
    } else if (is("MS  ") || is("MA  ")) {
        PickForMove(is("MS  "));
    } else if (is("MT  ")) {
        MoveFields();
    } else if (is("TI  ")) {
        s.selection.clear();
        // At most 49 texts: from 49 on, message 9 refuses the new text.
        if (s.textCount >= 49) {
            ComposeReportMessage(9);
            SetRequest("    ");
        } else if (!RoomForAnItem("a text")) {
            SetRequest("    ");
        } else {
            std::memcpy(s.textMode, "NEW", 3);
            s.cursorRow = 24;
            s.cursorColumn = 38;
            SetRequest("TS  ");
        }
    } else if (is("TC  ")) {
        s.selection.clear();
        ComposeReportMessage(29);
        SetRequest("TCF ");
    } else if (is("TCF ")) {
        s.selection.clear();
        PickTextToChange();
    } else if (is("TS  ")) {
        s.selection.clear();
        TakeText();
    } else if (is("TP  ")) {
        s.selection.clear();
        PlaceTypedText();
    } else if (is("TD  ") || is("FD  ")) {
        s.selection.clear();
        ComposeReportMessage(is("TD  ") ? 12 : 13);
        SavedCursor();
        SetRequest(is("TD  ") ? "TR  " : "FR  ");
    } else if (is("TR  ") || is("FR  ")) {
        s.selection.clear();
        RemovePicked();
    } else if (is("I   ") || is("ID  ")) {
        s.selection.clear();
        ComposeReportMessage(14);
        SavedCursor();
        SetRequest("IS  ");
    } else if (is("IS  ")) {
        s.selection.clear();
        PickForIdentification();
    } else if (is("IC  ")) {
        s.selection.clear();
        // IC without a loaded field goes back to asking for one.
        if (dqov::text::Trim(s.itemName, 10).empty() || ReportField(s.item.entry).cType == 'T') {
            ComposeReportMessage(14);
            SetRequest("IS  ");
        } else {
            P3019_ChangeIdentification();
        }
    } else if (is("FI  ")) {
        ClearWork();
        // A new field starts with identification 'C' on a detail line and 'L' on any other line.
        s.identification = std::memcmp(s.designed.section, "DET", 3) == 0 ? 'C' : 'L';
        s.cursorRow = 24;
        s.cursorColumn = 21;
        SetRequest("FS  ");
    } else if (is("FS  ")) {
        s.selection.clear();
        AddTypedField();
    } else if (is("FP  ")) {
        s.selection.clear();
        PlaceField();
    } else if (is("SP  ")) {
        s.selection.clear();
        // Spacing belongs to body lines only; heading and footing lines get message 26.
        if (!BodySection(s.designed.section)) {
            ComposeReportMessage(26, MessageText(s.designed.command, 10));
            SetRequest("    ");
        } else {
            s.linesBefore = s.designed.before;
            s.linesAfter = s.designed.after;
            SetRequest("SS  ");
        }
    } else if (is("SS  ")) {
        s.selection.clear();
        ChangeSpacing();
    } else if (!Scroll(code)) {
        ComposeReportMessage(7, std::string(code, 4));
        SetRequest("    ");
    }
}

void P3019_ChooseLeaveAction(void)
{
    ReportDesign& s = ReportStep();
    // Reply 1 keeps the changes and ends, 2 restores the line and ends, and 4 restores it and
    // starts the line again; any other reply stays on the line.
    const int16_t reply = P31O2_sPainterRequest5(s.paint, s.changed != 'N' ? 1 : 0);
    char image = 'N';
    // The report image is offered only when the line is ended (reply 1 or 2) and the context asks
    // for report images.
    if ((reply == 1 || reply == 2) && s.ctx->cReportImage == 'Y')
        image = static_cast<char>(P31O2_AskSaveReportImage(s.paint, s.changed));
    ClearWork();
    std::memcpy(s.action, "RA", 2);
    SetRequest("    ");
    if (reply == 1) {
        std::memcpy(s.leave, "END", 3);
    } else if (reply == 2 || reply == 4) {
        P3019_RestoreLineFields();
        s.pendingShift = 0;
        P3019_RebuildReportPage();
        // Only reply 2 clears changed, so END does not write back; with RSS the restart clears it.
        if (reply == 2)
            s.changed = 'N';
        std::memcpy(s.leave, reply == 2 ? "END" : "RSS", 3);
    }
    if (image == 'Y')
        P3019_SaveReportImage();
}

}  // extern "C"
