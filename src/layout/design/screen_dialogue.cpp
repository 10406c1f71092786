// The painter dialogue of the screen being designed: one call handles one
// answer of the painter (its request code, cursor, text line, field name
// or identification letter) on the screen's work records and image, and
// leaves the next prompt and the pending action.
#include "layout/design/screen_design.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/painter.h"
#include "dqov/runcontrol/workfile.h"
#include "layout/auto/layout_text.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"

namespace {

using namespace layout::design;

constexpr uint16_t kSlot = 13;

// Sets the request code for the painter's next answer. Request codes are four characters,
// blank-padded, and every caller passes a four-character literal, so exactly those bytes land in
// painterCommand.
void Request(const char* code)
{
    std::memcpy(ScreenStep().painterCommand, code, 4);
}

// Codes differ only in their trailing letters and blanks ("PM  " against "PMP "), so all four
// bytes are compared, never a prefix.
bool Is(const char* code, const char* what)
{
    return std::memcmp(code, what, 4) == 0;
}

// Puts the cursor back on the home position before a prompt that asks the painter to point at
// something.
void Home()
{
    ScreenDesign& s = ScreenStep();
    s.cursorLine = s.homeLine;
    s.cursorColumn = s.homeColumn;
}

std::string Name(const char* name)
{
    return MessageText(name, 10);
}

// The selected field's four record-number digits as a number. Erasing and drawing give this owner
// value to the field's cells.
int32_t Owner()
{
    return FIX_lDigitsToLong(ScreenStep().selNumber, 4, nullptr);
}

char DrawKind()
{
    const ScreenDesign& s = ScreenStep();
    // selFormatIndex counts formats from 1. When it is 0 or past the end, the record kind 'R' is
    // used.
    if (s.selFormatIndex >= 1 && s.selFormatIndex <= static_cast<int32_t>(s.formats.size()))
        return FormatKindLetter(s.formats[s.selFormatIndex - 1]);
    return 'R';
}

// The field at the cursor without highlighting it.
void LookUpQuietly()
{
    ScreenDesign& s = ScreenStep();
    // The flag is reset at once, so lookups made later elsewhere highlight again. The lookup
    // leaves found, selName, selKind, selNumber, selFormatIndex and element 1 as the callers here
    // read them.
    s.lookupQuiet = true;
    P3097_FindFieldAtCursor();
    s.lookupQuiet = false;
}

void BringUpToDate()
{
    ScreenDesign& s = ScreenStep();
    // Format lines are recomputed only when the format shown is a subfile control ("SFLCTL"); for
    // any other format nothing is redone.
    const bool subfile = s.selected >= 1 && std::memcmp(s.formats[s.selected - 1].kind, "SFLCTL", 6) == 0;
    if (subfile)
        P3097_SetFormatLines();
}

// Tries the field of element 1 at the cursor on a scratch copy (element
// 2); on success it is taken off the image, shown at its new place and its
// record rewritten, and element 1 holds the result.
template <typename Prepare> bool TryAtCursor(Prepare prepare)
{
    ScreenDesign& s = ScreenStep();
    // A cursor off the 24 by 80 screen is refused before any copy is made; CursorOnScreen has
    // already set fits 'N' and the message.
    if (!CursorOnScreen())
        return false;
    // The trial runs on element 2, so a refused place leaves element 1, the field as it stands,
    // untouched. prepare may change the copy (a new identification letter) before its block is
    // measured.
    WorkElement(2) = WorkElement(1);
    s.current = 2;
    prepare(WorkElement(2));
    P3097_MirrorColumn();
    P3097_fFieldBlockFits();
    if (s.fits != 'Y') {
        // On refusal the column mirroring is undone and element 1 is current again. The caller
        // sees the field unchanged, with the message the fit test left.
        s.current = 1;
        P3097_UnmirrorColumn();
        return false;
    }
    s.current = 1;
    // The old block is erased from element 1's place with its own owner while element 2 still
    // holds the new block. Only then is the copy moved to the cursor and drawn, so cells both
    // blocks share are left showing the new field.
    s.owner = Owner();
    P3097_EraseField();
    s.current = 2;
    Field().lLine = s.cursorLine;
    Field().lColumn = s.cursorColumn;
    s.kind = DrawKind();
    s.owner = Owner();
    P3097_ShowField();
    // RewriteFieldRecord writes the current element, still element 2, before it is copied back
    // into element 1.
    RewriteFieldRecord();
    WorkElement(1) = WorkElement(2);
    s.current = 1;
    return true;
}

bool TryAtCursor()
{
    // Moves the field unchanged: the lambda prepares nothing.
    return TryAtCursor([](LAYOUT_FIELD_ENTRY&) {});
}

// ---- pop-up window --------------------------------------------------------

bool PopUpFits()
{
    // P3097_CheckPopUpWindow sets windowError when the window does not fit the screen, so
    // windowError describes the last window checked.
    P3097_CheckPopUpWindow();
    return !ScreenStep().windowError;
}

void KeepOrRestore(bool fits)
{
    // popSaved holds the window as it stood when the request came in. A refused window is copied
    // back from it and checked again, so windowError matches the restored window.
    ScreenDesign& s = ScreenStep();
    if (!fits) {
        std::memcpy(s.popData, s.popSaved, sizeof s.popData);
        P3097_CheckPopUpWindow();
        return;
    }
    // An accepted window equal to the saved one writes nothing and marks nothing changed, for
    // example a step move whose first step already failed.
    if (std::memcmp(s.popData, s.popSaved, sizeof(POP_UP_DATA)) == 0)
        return;
    RewritePopUpRecord();
    s.anyChanged = s.popChanged = 'Y';
    P3097_MoveWindowFormats();
}

void MoveStep(int32_t lines, int32_t columns)
{
    // Steps the window until it no longer fits, then takes back the last step, so it lands at the
    // far edge. A window moved right that still fits at column 28 but not at 29 ends at 28. The do
    // loop always tries one step, and if that step fails the window returns to where it was. The
    // check is repeated because the last one was of the refused place.
    POP_UP_DATA& p = PopUp();
    do {
        p.lLine += lines;
        p.lColumn += columns;
    } while (PopUpFits());
    p.lLine -= lines;
    p.lColumn -= columns;
    KeepOrRestore(PopUpFits());
}

bool ColumnFree(int32_t column)
{
    const ScreenDesign& s = ScreenStep();
    const POP_UP_DATA& p = PopUp();
    for (int32_t line = p.lFirstUsable; line <= p.lLastUsable; ++line) {
        const int32_t cell = (line - 1) * s.width + column;
        if (cell >= 1 && cell <= s.size && s.owners[cell] != 0)
            return false;
    }
    return true;
}

bool LineFree(int32_t line)
{
    const ScreenDesign& s = ScreenStep();
    const POP_UP_DATA& p = PopUp();
    // Scans the window's columns from lColumn through lColumn + lWidth - 1. A cell with any owner
    // makes the line taken.
    for (int32_t column = p.lColumn; column <= p.lColumn + p.lWidth - 1; ++column) {
        const int32_t cell = (line - 1) * s.width + column;
        if (cell >= 1 && cell <= s.size && s.owners[cell] != 0)
            return false;
    }
    return true;
}

// How far the fields of the window's formats that are not shown reach on
// the screen: the column of a block's trailing attribute cell, as the
// image counts the shown fields, and the block's last line. The image
// holds only the format shown (and its list); a window shrunk to it alone
// would leave another format's fields outside, which the check refuses.
struct Reach {
    int32_t column = 0, line = 0;
};

Reach FieldsNotShown()
{
    ScreenDesign& s = ScreenStep();
    const int32_t formats = static_cast<int32_t>(s.formats.size());
    // When the format shown is a subfile control, the format after it (its list) is on the image
    // too and is skipped like the shown one. A control that is the last format has no list to
    // skip.
    const bool control =
        s.selected >= 1 && s.selected < formats && std::memcmp(s.formats[s.selected - 1].kind, "SFLCTL", 6) == 0;
    Reach reach;
    for (int32_t index = 1; index <= formats; ++index) {
        if (index == s.selected || (control && index == s.selected + 1))
            continue;
        FFC_WORK_RECORD r;
        ScreenKey(r, LAYOUT_KIND_RCDFLD, std::string(s.formats[index - 1].name, 8));
        for (char rc = WF_cReadFirst(s.ctx, kSlot, &r, 2); rc == '0'; rc = WF_cReadNext(s.ctx, kSlot, &r, 2)) {
            LAYOUT_FIELD_ENTRY f;
            std::memcpy(&f, r.acData, sizeof f);
            // Control parts, hidden fields and fields without a line or column take no room on the
            // screen.
            if (f.cControlPart == 'Y' || f.cUsage == 'H' || f.lLine < 1 || f.lColumn < 1)
                continue;
            reach.column = std::max(reach.column, s.originColumn + f.lColumn + f.lWidth);
            reach.line = std::max(reach.line, s.originLine + f.lLine + std::max(f.lLines, 1) - 1);
        }
    }
    return reach;
}

void ShrinkPopUp()
{
    POP_UP_DATA& p = PopUp();
    const Reach other = FieldsNotShown();
    bool lowered = false;
    // Drops the window's last column while the window is wider than 3, that column lies beyond the
    // fields not shown, and no cell in it has an owner. It stops at the first column holding
    // something.
    while (p.lWidth > 3 && p.lColumn + p.lWidth - 1 > other.column && ColumnFree(p.lColumn + p.lWidth - 1)) {
        --p.lWidth;
        lowered = true;
    }
    // If any column went, two are given back. A window at column 10 with width 20, columns 29 to
    // 25 free and 24 taken, shrinks to width 15 and ends at width 17, its last column 26.
    if (lowered)
        p.lWidth += 2;
    // Lines go from the bottom the same way while the height stays above 5. Height and last usable
    // line fall together.
    while (p.lHeight > 5 && p.lLastUsable > other.line && LineFree(p.lLastUsable)) {
        --p.lHeight;
        --p.lLastUsable;
    }
    KeepOrRestore(PopUpFits());
}

bool PopUpRequest(const char* code)
{
    ScreenDesign& s = ScreenStep();
    // Any other code is left to the rest of the dialogue. These ten codes are handled here even
    // without a pop-up window; in that case the request is just cleared.
    static constexpr const char* kCodes[10] = {"PM  ", "PMP ", "PMU ", "PMD ", "PML ",
                                               "PMR ", "PLEN", "PWID", "PMAX", "PMIN"};
    if (std::none_of(std::begin(kCodes), std::end(kCodes), [&](const char* c) { return Is(code, c); }))
        return false;
    if (!s.popUp) {
        Request("    ");
        return true;
    }
    // The window is saved before any change, so KeepOrRestore can put it back on refusal.
    std::memcpy(s.popSaved, s.popData, sizeof s.popSaved);
    POP_UP_DATA& p = PopUp();
    // "PM  " only asks for a place (message 35) and waits for a "PMP " answer with the cursor on
    // that place; pending is left as it was.
    if (Is(code, "PM  ")) {
        ScreenMessage(35);
        Request("PMP ");
        return true;
    }
    Request("    ");
    if (Is(code, "PMP ")) {
        p.lLine = s.cursorLine;
        p.lColumn = s.cursorColumn;
        KeepOrRestore(PopUpFits());
    } else if (Is(code, "PMU ") || Is(code, "PMD ") || Is(code, "PML ") || Is(code, "PMR ")) {
        // Up and down step the line by -1 or 1, left and right step the column, and the other
        // direction is 0.
        MoveStep(Is(code, "PMU ") ? -1 : Is(code, "PMD ") ? 1 : 0, Is(code, "PML ") ? -1 : Is(code, "PMR ") ? 1 : 0);
    } else if (Is(code, "PLEN")) {
        if (p.lLine + p.lHeight < s.screenLines) {
            ++p.lHeight;
            std::memcpy(s.pendingRequest, "PLEN", 4);
        }
        KeepOrRestore(PopUpFits());
    } else if (Is(code, "PWID")) {
        // Widening likewise keeps width + column + 2 below 80. Column 10 with width 67 gives 79
        // and grows to 68; at 68 the sum is 80 and the width stays.
        if (p.lWidth + p.lColumn + 2 < kScreenWidth) {
            ++p.lWidth;
            std::memcpy(s.pendingRequest, "PWID", 4);
        }
        KeepOrRestore(PopUpFits());
    } else if (Is(code, "PMAX")) {
        p.lWidth = 78 - p.lColumn;
        p.lHeight = s.screenLines - p.lLine;
        KeepOrRestore(PopUpFits());
    } else {
        // Only "PMIN" is left here.
        ShrinkPopUp();
    }
    // Every handled request on an existing window leaves "RS2" pending, whether the window was
    // accepted or not.
    std::memcpy(s.pending, "RS2", 3);
    return true;
}

// ---- marking and moving ---------------------------------------------------

void MarkField(bool restart)
{
    ScreenDesign& s = ScreenStep();
    // "MS  " starts a new marking and first removes the highlights drawn so far; "MA  " adds to
    // them.
    if (restart)
        P3097_UndoAttributes();
    // Whatever happens, the next answer is "MT  ", the move to the cursor.
    Request("MT  ");
    ScreenMessage(4);
    // At 50 marks no more are taken, and the marks made so far stay.
    if (s.markCount >= kMarks)
        return;
    // keepHighlights is 'N' only during the lookup and is back to 'Y' on every way out, so the
    // highlight drawn below stays on the image.
    s.keepHighlights = 'N';
    LookUpQuietly();
    if (s.found != 'Y') {
        s.keepHighlights = 'Y';
        return;
    }
    // A field is refused when it is already marked or is of another kind than the marks before it.
    // All marks therefore share one kind, and each field is marked once.
    for (int32_t i = 0; i < s.markCount; ++i)
        if (s.marks[i].kind != s.selKind || std::memcmp(s.marks[i].number, s.selNumber, 4) == 0) {
            s.keepHighlights = 'Y';
            return;
        }
    P3097_DrawField();
    s.keepHighlights = 'Y';
    Mark& m = s.marks[s.markCount++];
    // P3097_DrawField leaves the field's area bounds. A list field ('S') is remembered by its last
    // line and any other field by its first line, together with its first and last columns. The
    // cursor where the field was picked is kept so it can be looked up again.
    m.line = s.selKind == 'S' ? s.areaLastLine : s.areaFirstLine;
    m.column = s.areaFirstColumn;
    m.kind = s.selKind;
    std::memcpy(m.number, s.selNumber, 4);
    std::memset(m.filler, ' ', sizeof m.filler);
    m.cursorLine = s.cursorLine;
    m.cursorColumn = s.cursorColumn;
    m.last = s.areaLastColumn;
    m.width = Field().lWidth;
}

void MoveMarked()
{
    ScreenDesign& s = ScreenStep();
    // The sort works on a copy, so the stored marks keep their order.
    std::vector<Mark> marks(s.marks, s.marks + s.markCount);
    int32_t smallLine = 99999, bigLine = -99999, smallColumn = 99999, bigEnd = -99999;
    for (const Mark& m : marks) {
        smallLine = std::min(smallLine, m.line);
        bigLine = std::max(bigLine, m.line);
        smallColumn = std::min(smallColumn, m.column);
        bigEnd = std::max(bigEnd, m.last);
    }
    // When mirrored, the cursor names the right end of the group. spread, the distance from the
    // group's left column to its far right column, is taken off the cursor column.
    const int32_t spread = s.mirror() == 'Y' ? bigEnd - smallColumn : 0;
    const int32_t lineOffset = s.cursorLine - smallLine;
    const int32_t columnOffset = s.cursorColumn - spread - smallColumn;
    // A move up, or left on the same line, sorts with P3097_CompareKeysUp; any other move sorts
    // with P3097_CompareKeysDown. stable_sort keeps the marking order among equal keys.
    const bool ascending = lineOffset < 0 || (lineOffset == 0 && columnOffset < 0);
    std::stable_sort(marks.begin(), marks.end(), [&](const Mark& a, const Mark& b) {
        return ascending ? P3097_CompareKeysUp(&a, &b) < 0 : P3097_CompareKeysDown(&a, &b) < 0;
    });
    P3097_UndoAttributes();
    for (const Mark& m : marks) {
        // Each field is looked up again where it was picked, since an earlier move in this loop
        // may have changed the image. The first field no longer found ends the loop.
        s.cursorLine = m.cursorLine;
        s.cursorColumn = m.cursorColumn;
        LookUpQuietly();
        if (s.found != 'Y')
            break;
        // A field found without a name stops the move with message 5 and asks for a new marking.
        if (dqov::text::Trim(s.selName, 10).empty()) {
            ScreenMessage(5);
            Request("MS  ");
            return;
        }
        s.cursorLine = m.line + lineOffset;
        // When mirrored, the target is the field's right end, hence width - 1 added to its left
        // column.
        s.cursorColumn = m.column + columnOffset + (s.mirror() == 'Y' ? m.width - 1 : 0);
        if (!TryAtCursor()) {
            // the refusal's message tells why the move stopped
            Request("    ");
            return;
        }
        SetChanged(s.selKind);
        BringUpToDate();
        ScreenMessage(9, Name(s.selName));
    }
    Request("    ");
    std::memset(s.message, ' ', sizeof s.message);
}

// ---- texts ------------------------------------------------------------------

void TakeText()
{
    ScreenDesign& s = ScreenStep();
    // A blank text line leaves painterCommand at "TS  ", so the text prompt comes back.
    if (dqov::text::Trim(s.textLine, sizeof s.textLine).empty())
        return;
    // Mirrored text is typed from the right and is stored left-aligned.
    if (s.mirror() == 'Y')
        layout::LeftAlignText(s.textLine, sizeof s.textLine);
    if (s.ctx->cKeepQuotes != 'Y')
        std::replace(s.textLine, s.textLine + sizeof s.textLine, '\'', '"');
    // Blanks typed before the text belong to it, as the check measures a
    // stored text.
    const int32_t length = P3097_usGetDbcsLength(
        s.ctx, nullptr, static_cast<uint16_t>(TypedLength(s.textLine, sizeof s.textLine)), s.textLine, s.adjTexts);
    // In change mode element 1 is the text PickText looked up, which keeps its name, number and
    // format.
    LAYOUT_FIELD_ENTRY& f = WorkElement(1);
    s.current = 1;
    if (std::memcmp(s.textMode, "CHG", 3) == 0) {
        s.cursorLine = f.lLine;
        // A change keeps the text's place as the cursor; when mirrored this is its right end, at
        // most column 80.
        s.cursorColumn = s.mirror() == 'Y' ? std::min(f.lColumn + f.lValueWidth - 1, kScreenWidth) : f.lColumn;
    } else {
        Home();
        // A new text starts blank. It is named "TEXT" followed by the six digits of the text count
        // plus one (count 4 gives the digits of 5), and it gets a new record number. Line and
        // column 0 mean it is not placed yet.
        std::memset(&f, ' ', sizeof f);
        int32_t count = s.textCount + 1;
        std::memcpy(f.acName, "TEXT", 4);
        FIX_LongToDigits(&count, 6, f.acName + 4);
        f.cType = 'T';
        f.lFieldNumber = NewRecordNumber();
        f.lLine = f.lColumn = 0;
        f.lDecimals = f.lLabelWidth = f.lHeadingWidth = f.lDescriptionWidth = 0;
        f.lValueOffset = f.lIdentOffset = f.lRightLabelOffset = 0;
        f.asHeadingWidths[0] = f.asHeadingWidths[1] = f.asHeadingWidths[2] = 0;
        f.sPushButton = 0;
        f.cControlKind = 'N';
        f.cFieldEntry = 'N';
        f.cControlPart = f.cHeadingInControl = f.cNewPage = f.cCounted = f.cFailed = f.cRepeat = 'N';
        f.cPlaced = 'Y';
        // "TI  " is refused unless the first format is shown, so the first format here is the one
        // on the screen. With no formats the format name is blank.
        std::memcpy(s.selFormat, s.formats.empty() ? "        " : s.formats.front().name, 8);
        s.selFormatIndex = 1;
    }
    P3097_NormaliseAttributeFlags();
    // One length serves as length, value width and width. The edit mask holds the text,
    // blank-padded past the typed line, and the display text copies it.
    f.lLength = f.lValueWidth = f.lWidth = length;
    std::memset(f.acEditMask, ' ', sizeof f.acEditMask);
    std::memcpy(f.acEditMask, s.textLine, sizeof s.textLine);
    std::memcpy(f.acDisplayText, f.acEditMask, sizeof f.acDisplayText);
    f.cIdentification = 'N';
    // The 14 flags of the text prompt come first, then 16 more set to 'N'.
    std::memcpy(f.acInputFlags, s.textFlags, 14);
    std::memset(f.acInputFlags + 14, 'N', 16);
    std::memset(f.acOutputFlags, '0', sizeof f.acOutputFlags);
    f.cUsage = 'O';
    f.lLines = 1;
    // The selection is set as a lookup would set it, so PlaceSelected and the fit test treat the
    // text as the selected field.
    std::memcpy(s.selName, f.acName, 10);
    s.selKind = 'T';
    const std::string number = RecordNumber(f.lFieldNumber);
    std::memcpy(s.selNumber, number.data(), 4);
    s.found = 'Y';
    s.textTaken = true;
    ScreenMessage(14, MessageText(s.textLine, sizeof s.textLine));
    Request("TP  ");
}

// Writes the placed field (element 1) as a new RCDFLD record.
void WriteNewRecord()
{
    ScreenDesign& s = ScreenStep();
    // A copy is made, so element 1 keeps screen positions. Only placed positions (above 0) lose
    // the window origin, because records hold positions relative to the window.
    LAYOUT_FIELD_ENTRY f = WorkElement(1);
    if (f.lLine > 0)
        f.lLine -= s.originLine;
    if (f.lColumn > 0)
        f.lColumn -= s.originColumn;
    // The record is keyed by the selected format's name and the field's 4-digit record number.
    ScreenKey(s.record, LAYOUT_KIND_RCDFLD, std::string(s.selFormat, 8), RecordNumber(f.lFieldNumber));
    std::memcpy(s.record.acData, &f, sizeof f);
    P3097_WriteRecord();
}

void PlaceSelected(bool text)
{
    ScreenDesign& s = ScreenStep();
    const bool blank = text ? dqov::text::Trim(s.textLine, sizeof s.textLine).empty() || !s.textTaken : !s.inserted;
    if (blank || dqov::text::Trim(s.selName, 10).empty()) {
        if (text) {
            s.cursorLine = 24;
            s.cursorColumn = 38;
        }
        Request(text ? "TS  " : "FS  ");
        return;
    }
    // When a text is changed, its old version (oldText) is erased from the image through element
    // 2, since element 1 holds the new text, whose width may differ. On refusal the old version is
    // drawn again.
    const bool change = text && std::memcmp(s.textMode, "CHG", 3) == 0;
    auto old = [&](void (*draw)()) {
        WorkElement(2) = s.oldText;
        s.current = 2;
        s.kind = DrawKind();
        s.owner = Owner();
        draw();
        s.current = 1;
    };
    if (change)
        old(P3097_EraseField);
    if (!TryAtCursor()) {
        if (change)
            old(P3097_ShowField);
        return;
    }
    // The old record is deleted and written again under its number. The count drops here and rises
    // again below, so a change leaves it as it was.
    if (change) {
        DeleteFieldRecord(std::string(s.selNumber, 4));
        --s.textCount;
    }
    WriteNewRecord();
    // Both waiting flags clear after a placement, so a repeated "TP  " or "FP  " finds nothing to
    // place.
    s.inserted = s.textTaken = false;
    if (text)
        ++s.textCount;
    BringUpToDate();
    SetChanged(text ? 'T' : DrawKind());
    Request("    ");
    if (text)
        ScreenMessage(16);
    // Name and text line are blanked for the next insertion.
    std::memset(s.fieldName, ' ', sizeof s.fieldName);
    std::memset(s.textLine, ' ', sizeof s.textLine);
}

void PickText()
{
    ScreenDesign& s = ScreenStep();
    LookUpQuietly();
    // When nothing is found, or the field found is not a text (message 18), the painter is asked
    // again for a text.
    if (s.found != 'Y') {
        Request("TCF ");
        return;
    }
    const LAYOUT_FIELD_ENTRY& f = WorkElement(1);
    if (f.cType != 'T') {
        ScreenMessage(18, Name(f.acName));
        Request("TCF ");
        return;
    }
    // The text is kept as it stands, so PlaceSelected can erase or restore it; its flags and text
    // go to the prompt.
    s.oldText = f;
    std::memcpy(s.textFlags, f.acInputFlags, 14);
    std::memcpy(s.textLine, f.acEditMask, sizeof s.textLine);
    // In right-to-left contexts the text is right-aligned through the draw buffer, over all 80
    // characters, before it is offered.
    if (s.ctx->cRightToLeft == 'Y') {
        std::memcpy(s.drawText, s.textLine, sizeof s.textLine);
        s.length = sizeof s.textLine;
        P3097_RightAlignKeyText();
        std::memcpy(s.textLine, s.drawText, sizeof s.textLine);
    }
    Request("TS  ");
}

// Whether the field list the write-back writes at END keeps something to
// show without `removed`: the fields of the record formats (kind 'R') go
// into the screen command's own list or into the GROUP_BY that defines its
// group, those of a browse list (kind 'S') into its DEF_LIST, each counted
// as the write-back writes them. A GROUP_BY or a DEF_LIST takes at least
// one field; a screen command's own list may be empty while the screen
// keeps a text of its text map. A list written without them is refused by
// the next check, so the removal is refused, with a word naming it.
bool SomethingStays(const LAYOUT_FIELD_ENTRY& removed, char kind)
{
    ScreenDesign& s = ScreenStep();
    // Texts keep a screen only for the record formats, and only when the screen has a text map and
    // its fields go to its own list.
    const bool texts = kind == 'R' && !s.textMap.empty() && ScreenFieldListIsItsOwn();
    // A text that is not counted can never empty the list.
    if (removed.cType == 'T' && !texts)
        return true;
    for (int32_t n = 1; n <= static_cast<int32_t>(s.formats.size()); ++n) {
        // A browse list reads only its own format; the record formats read every format except
        // lists ("SFL   ").
        const bool list = std::memcmp(s.formats[n - 1].kind, "SFL   ", 6) == 0;
        if (kind == 'S' ? n != s.selFormatIndex : list)
            continue;
        FFC_WORK_RECORD r;
        ScreenKey(r, LAYOUT_KIND_RCDFLD, std::string(s.formats[n - 1].name, 8));
        for (char rc = WF_cReadFirst(s.ctx, kSlot, &r, 2); rc == '0'; rc = WF_cReadNext(s.ctx, kSlot, &r, 2)) {
            LAYOUT_FIELD_ENTRY f;
            std::memcpy(&f, r.acData, sizeof f);
            // The field being removed does not count for itself.
            if (f.lFieldNumber == removed.lFieldNumber)
                continue;
            // Texts count only where texts keep the screen. Other fields count unless they are
            // control parts, except that in a browse list hidden control parts still count.
            if (f.cType == 'T' ? texts : f.cControlPart != 'Y' || (kind == 'S' && f.cUsage == 'H'))
                return true;
        }
    }
    const std::string what =
        removed.cType == 'T' ? MessageText(removed.acEditMask, removed.lLength) : Name(removed.acName);
    const std::string text = (kind == 'S' ? std::string("The browse list's field list takes at least one field")
                              : texts     ? std::string("The screen keeps at least one field or text")
                                          : std::string("The screen's field list takes at least one field")) +
                             ": " + what + ", its last, is not removed.";
    // The refusal goes out as message 180 with this text, and the caller leaves the field in
    // place.
    SMSG_sGetMessage(nullptr, 180, 16384, 0, 1, text.c_str());
    return false;
}

void RemoveSelected()
{
    ScreenDesign& s = ScreenStep();
    LookUpQuietly();
    // The request is cleared first, so the removal ends with this answer whatever happens.
    Request("    ");
    if (s.found != 'Y')
        return;
    // A copy is taken, since the field is still needed after its image and record are gone.
    const LAYOUT_FIELD_ENTRY f = WorkElement(1);
    // Texts and record-format fields go with the record kind; list fields go with 'S'.
    if (!SomethingStays(f, s.selKind == 'S' ? 'S' : 'R'))
        return;
    s.current = 1;
    s.owner = Owner();
    P3097_EraseField();
    DeleteFieldRecord(std::string(s.selNumber, 4));
    if (f.cType == 'T')
        --s.textCount;
    SetChanged(s.selKind);
    BringUpToDate();
    if (f.cType == 'T')
        ScreenMessage(19, MessageText(f.acEditMask, f.lLength));
    else
        ScreenMessage(26, Name(f.acName));
}

// ---- identification -----------------------------------------------------

void PickForIdentification()
{
    ScreenDesign& s = ScreenStep();
    LookUpQuietly();
    Request("    ");
    if (s.found != 'Y')
        return;
    // Only fields of the record formats take an identification letter: texts get message 23 and
    // other kinds get 24.
    if (s.selKind == 'T') {
        ScreenMessage(23);
        return;
    }
    if (s.selKind != 'R') {
        ScreenMessage(24);
        return;
    }
    // The field's name and present letter are kept for the "IC  " prompt.
    std::memcpy(s.fieldName, s.selName, 10);
    s.identification = static_cast<unsigned char>(WorkElement(1).cIdentification);
    Request("IC  ");
}

bool LetterAllowed(char kind, char letter)
{
    // Control kind 'B' takes only 'N'; 'R' and 'X' take 'N' or 'L'; any other kind takes any
    // letter.
    if (kind == 'B')
        return letter == 'N';
    if (kind == 'R' || kind == 'X')
        return letter == 'N' || letter == 'L';
    return true;
}

void ChangeIdentification()
{
    ScreenDesign& s = ScreenStep();
    Request("    ");
    const char letter = static_cast<char>(s.identification);
    const LAYOUT_FIELD_ENTRY& f = WorkElement(1);
    // A letter the control kind does not take ends the request with no change and no message.
    if (!LetterAllowed(f.cControlKind, letter))
        return;
    // The field is tried at its own place, so only its block changes. The letter is set on the
    // trial copy and the block recomputed. If the new block does not fit, the painter is asked to
    // pick again.
    s.cursorLine = f.lLine;
    s.cursorColumn = f.lColumn;
    const bool fits = TryAtCursor([&](LAYOUT_FIELD_ENTRY& e) {
        e.cIdentification = letter;
        P3097_ComputeFieldBlock();
    });
    if (!fits) {
        Request("IS  ");
        return;
    }
    SetChanged(s.selKind);
    ScreenMessage(22, Name(f.acName));
}

}  // namespace

extern "C" void P3097_RunPainterDialogue(void)
{
    ScreenDesign& s = ScreenStep();
    char code[4];
    // The code is copied because Request overwrites painterCommand while the code is still being
    // tested.
    std::memcpy(code, s.painterCommand, 4);
    std::memset(s.message, ' ', sizeof s.message);
    auto is = [&](const char* what) { return Is(code, what); };
    // Window requests are handled first and end the answer.
    if (PopUpRequest(code))
        return;
    if (is("E   ") || is("EX  ")) {
        Request("    ");
        P3097_ChooseLeaveAction();
        // When leaving with "END" pending, the paint text line gets the display header.
        if (std::memcmp(s.pending, "END", 3) == 0)
            std::memcpy(s.paint->acTextLine, s.displayHeader, sizeof s.paint->acTextLine);
    } else if (is("    ")) {
        std::memset(s.fieldName, ' ', sizeof s.fieldName);
        std::memset(s.textLine, ' ', sizeof s.textLine);
        Request("    ");
    } else if (is("G   ") || is("GR  ")) {
        // The ruler toggles; when it comes on, it is fixed at the cursor.
        s.ruler = s.ruler == 'Y' ? 'N' : 'Y';
        if (s.ruler == 'Y') {
            s.rulerLine = s.cursorLine;
            s.rulerColumn = s.cursorColumn;
        }
        Request("    ");
    } else if (is("M   ")) {
        Home();
        ScreenMessage(2);
        Request("MS  ");
    } else if (is("MS  ") || is("MA  ")) {
        MarkField(is("MS  "));
    } else if (is("MT  ")) {
        MoveMarked();
    } else if (is("TI  ")) {
        Request("    ");
        std::memcpy(s.textMode, "NEW", 3);
        // At most 50 texts are allowed, and only while the first format is shown. Otherwise the
        // request ends with message 15 or 17, with textMode still set to "NEW".
        if (s.textCount >= 50) {
            ScreenMessage(15);
        } else if (s.selected != 1) {
            ScreenMessage(17);
        } else {
            // A new text starts with its first flag 'Y' and the rest 'N'.
            std::memset(s.textFlags, 'N', sizeof s.textFlags);
            s.textFlags[0] = 'Y';
            Request("TS  ");
        }
    } else if (is("TC  ")) {
        std::memcpy(s.textMode, "CHG", 3);
        Home();
        ScreenMessage(33);
        Request("TCF ");
    } else if (is("TCF ")) {
        PickText();
    } else if (is("TS  ")) {
        TakeText();
    } else if (is("TP  ") || is("FP  ")) {
        PlaceSelected(is("TP  "));
    } else if (is("TD  ") || is("FD  ")) {
        Home();
        ScreenMessage(is("TD  ") ? 20 : 21);
        // The delete requests ask the painter to point at the thing to remove: texts answer "TR  "
        // and fields answer "FR  ".
        Request(is("TD  ") ? "TR  " : "FR  ");
    } else if (is("TR  ") || is("FR  ")) {
        RemoveSelected();
    } else if (is("I   ") || is("ID  ")) {
        Home();
        ScreenMessage(22);
        Request("IS  ");
    } else if (is("IS  ")) {
        PickForIdentification();
    } else if (is("IC  ")) {
        ChangeIdentification();
    } else if (is("FI  ")) {
        s.inserted = false;
        std::memset(s.fieldName, ' ', sizeof s.fieldName);
        // A new insertion starts without a field name and with the default letter as its
        // identification.
        s.identification = static_cast<unsigned char>(s.defaultLetter);
        Request("FS  ");
    } else if (is("FS  ")) {
        Request("    ");
        if (dqov::text::Trim(s.fieldName, 10).empty())
            return;
        // The painter is told the step is busy, with "WAIT" as its answer, while P3097_InsertField
        // runs, and is released afterwards.
        P31O2_SendPainterBusy(s.paint, 0);
        std::memcpy(s.paint->acAnswer, "WAIT", 4);
        P3097_InsertField();
        P31O2_SendPainterBusy(s.paint, 1);
        // When the insertion leaves "FP  " pending, the cursor goes home so the painter can point
        // at the place.
        if (Is(s.painterCommand, "FP  "))
            Home();
    } else {
        // Any other code gets message 13 naming it, and the request is cleared.
        ScreenMessage(13, std::string(code, 4));
        Request("    ");
    }
}
