// The page of the report line being designed: the field table of every
// printed piece of the chosen lines, one 400-column image per report line
// in six section work lists, the order of the body lines, and the 80 by 24
// window of the page that goes to the painter.
#include "layout/design/report_design.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/named_lists.h"
#include "dqov/runcontrol/workfile.h"

namespace layout::design {

namespace {

// Work-file slot through which LoadLine reads the PRTFLD records of a line and writes back the
// shifted ones.
constexpr uint16_t kSlot = 9;

// Section codes are matched on their first three bytes only, so the blank fourth byte of a field
// row's section does not matter.
bool Is(const char* section, const char* code)
{
    return std::memcmp(section, code, 3) == 0;
}

// Orders the field table by section, command, line, column, entry and part, so P3019_LayoutSection
// meets the rows of each report line next to each other and from left to right, which its test for
// a new line relies on.
bool RowBefore(const FieldRow& a, const FieldRow& b)
{
    if (int c = std::memcmp(a.section, b.section, 4); c != 0)
        return c < 0;
    if (a.command != b.command)
        return a.command < b.command;
    if (a.line != b.line)
        return a.line < b.line;
    if (a.column != b.column)
        return a.column < b.column;
    if (a.entry != b.entry)
        return a.entry < b.entry;
    return a.part[0] < b.part[0];
}

// Linear search of the chosen lines; the first one with the number wins, and callers fall back to
// defaults (before 0, repeat 1, after 0) when it returns nullptr.
const ChosenLine* ChosenOf(int32_t command)
{
    for (const ChosenLine& c : ReportStep().chosen)
        if (c.number == command)
            return &c;
    return nullptr;
}

// Returns false and adds nothing once the table holds kReportRows rows; the column comes from the
// field entry, not from the arguments.
bool AddRow(const ChosenLine& line, int32_t entry, int32_t at, char part)
{
    ReportDesign& s = ReportStep();
    if (s.rowCount >= kReportRows)
        return false;
    // Rows are numbered from 1: the count is raised before indexing, so rows[0] stays unused and
    // the last row is rows[kReportRows].
    FieldRow& row = s.rows[++s.rowCount];
    std::memcpy(row.section, line.section, 3);
    // The fourth section byte is set to blank so the four-byte compare in RowBefore groups rows of
    // one section together.
    row.section[3] = ' ';
    row.command = line.number;
    row.line = at;
    row.column = ReportField(entry).lColumn;
    row.entry = entry;
    // Only the first part byte carries a value: '1' to '3' for a heading line, 'F' for the field
    // itself.
    std::memset(row.part, ' ', sizeof row.part);
    row.part[0] = part;
    return true;
}

// The rows an item takes in the field table: a heading or footing field
// with column headings one for each heading line and one for itself.
int32_t RowsOf(const ChosenLine& line, const LAYOUT_FIELD_ENTRY& f)
{
    // For example, a column-heading field in a HED line counts 4 rows, but the same field in a DET
    // line counts 1, since its headings go to HD2 lines instead.
    return f.cIdentification == 'C' && !BodySection(line.section) ? 4 : 1;
}

// Takes the PRTFLD records of a chosen line into field entries and
// field-table rows. A shown line is taken whole or not at all (false when
// its items do not all fit the page besides those taken already); the
// designed line gets its pending line shift, which rewrites its records.
bool LoadLine(const ChosenLine& line, bool designed)
{
    ReportDesign& s = ReportStep();
    std::vector<LAYOUT_FIELD_ENTRY> items;
    FFC_WORK_RECORD r;
    WF_BlankRecord(s.ctx, &r);
    std::memcpy(r.acKind, LAYOUT_KIND_PRTFLD, 10);
    std::memcpy(r.acName, line.format, 8);
    int32_t rows = 0;
    // Visits each PRTFLD record under the line's format while the read answers '0'; the items are
    // gathered first so the fit test can be made before any entry is taken.
    for (char rc = WF_cReadFirst(s.ctx, kSlot, &r, 2); rc == '0'; rc = WF_cReadNext(s.ctx, kSlot, &r, 2)) {
        LAYOUT_FIELD_ENTRY f;
        std::memcpy(&f, r.acData, sizeof f);
        // The shift is written into the work-file record as well as into the item, so the stored
        // line and the page agree; P3019_RebuildReportPage clears pendingShift after this call so
        // it is applied once.
        if (designed && s.pendingShift != 0) {
            f.lLine += s.pendingShift;
            std::memcpy(r.acData, &f, sizeof f);
            WF_cUpdate(s.ctx, kSlot, &r);
        }
        items.push_back(f);
        rows += RowsOf(line, f);
    }
    // Only shown lines are tested for fit; the designed line is taken whatever the room and is
    // only cut off entry by entry at the loop below.
    if (!designed && (s.entryCount + static_cast<int32_t>(items.size()) > kReportEntries ||
                      s.rowCount + rows > kReportRows))
        return false;
    for (const LAYOUT_FIELD_ENTRY& item : items) {
        if (s.entryCount >= kReportEntries)
            break;
        // Entries are numbered from 1 and are what field rows and ReportField use to find the
        // item.
        const int32_t entry = ++s.entryCount;
        LAYOUT_FIELD_ENTRY& f = ReportField(entry);
        f = item;
        if (designed) {
            ++s.designedItems;
            if (f.cType == 'T')
                ++s.textCount;
        }
        if (f.cIdentification == 'C' && !BodySection(line.section)) {
            for (char part = '1'; part <= '3'; ++part)
                AddRow(line, entry, f.lLine + (part - '1'), part);
            AddRow(line, entry, f.lLine + 3, 'F');
        } else {
            AddRow(line, entry, f.lLine, 'F');
        }
    }
    return true;
}

// A cleared element is blank text and section, zero owners and numbers, and inUse 'N', so
// FileElements skips it until StartLine or PlacePieces uses it.
void ClearElement(SectionEntry& e)
{
    std::memset(&e, 0, sizeof e);
    std::memset(e.text, ' ', sizeof e.text);
    std::memset(e.section, ' ', sizeof e.section);
    e.inUse = 'N';
}

// Puts a piece into a line element: columns beyond 400 are dropped.
void PutPiece(SectionEntry& element, const char* text, int32_t length, int32_t start, int32_t maximum, int16_t row)
{
    // At most the smaller of length and maximum characters are placed, and each column outside 1
    // to kLineColumns is skipped on its own: a piece of 5 starting at column 398 fills 398 to 400
    // only.
    for (int32_t i = 0; i < std::min(length, maximum); ++i) {
        const int32_t column = start + i;
        if (column < 1 || column > kLineColumns)
            continue;
        element.text[column - 1] = text[i];
        // Each column remembers the field-table row that placed it; DrawLine carries this into the
        // window's owners.
        element.owners[column - 1] = row;
    }
}

// Second sort key of the order rows: within one repetition LED lines come first, DET next, and
// every other section last.
int32_t Kind(const char* section)
{
    return Is(section, "LED") ? 1 : Is(section, "DET") ? 2 : 3;
}

// The number returned by QVRMM_sPutEntry is the entry number the order rows keep for reading the
// line back.
uint16_t Append(const char* section, const SectionEntry& entry)
{
    uint16_t number = 0, length = sizeof entry;
    QVRMM_sPutEntry(ReportStep().ctx, SectionList(section), &number, &entry, &length);
    return number;
}

// Element 0 goes to the section's own list and elements 1 to 3 to the list of their own section
// (HD2 for body column headings); each filed element is cleared for the next line.
void FileElements(const char* section, int32_t repeat)
{
    ReportDesign& s = ReportStep();
    for (int k = 0; k < 4; ++k) {
        SectionEntry& e = s.elements[k];
        if (e.inUse != 'Y')
            continue;
        const uint16_t number = Append(e.section, e);
        // Only the main line of a body section gets order rows, one per repetition and copy:
        // bodyRepeat 2 and repeat 3 give six rows for one entry.
        if (k == 0 && BodySection(section))
            for (int32_t rep = 1; rep <= s.bodyRepeat; ++rep)
                for (int32_t copy = 1; copy <= repeat; ++copy) {
                    OrderRow o{rep, Kind(section), copy, number, {}};
                    std::memcpy(o.section, section, 3);
                    o.section[3] = ' ';
                    s.order.push_back(o);
                }
        ClearElement(e);
    }
}

void StartLine(const FieldRow& row, const char* section, const FieldRow* previous)
{
    ReportDesign& s = ReportStep();
    SectionEntry& e = s.elements[0];
    e.inUse = 'Y';
    e.command = row.command;
    std::memcpy(e.section, section, 3);
    e.line = row.line;
    // Heading and footing lines keep their own report line and are drawn there; body lines get 0
    // and are placed by the running count in P3019_DrawReportPage.
    e.reportLine = BodySection(section) ? 0 : row.line;
    if (!BodySection(section))
        return;
    const ChosenLine* line = ChosenOf(row.command);
    e.before = previous && previous->command == row.command ? row.line - previous->line : line ? line->before : 0;
}

void PlacePieces(const FieldRow& row, int16_t number, const char* section)
{
    ReportDesign& s = ReportStep();
    const LAYOUT_FIELD_ENTRY& f = ReportField(row.entry);
    const char part = row.part[0];
    // A heading row of a heading or footing field is a line of its own, so its heading text (at
    // most 20 characters) goes into element 0.
    if (part >= '1' && part <= '3') {
        PutPiece(s.elements[0], f.acHeadings[part - '1'], f.lHeadingWidth, row.column + f.lIdentOffset, 20, number);
        return;
    }
    // A column-heading field in a body section puts its three headings into elements 1 to 3, HD2
    // lines above it: the first 2 lines below what precedes it, the others 1.
    if (f.cIdentification == 'C' && BodySection(section)) {
        for (int k = 1; k <= 3; ++k) {
            SectionEntry& e = s.elements[k];
            e.inUse = 'Y';
            e.command = row.command;
            std::memcpy(e.section, "HD2 ", 4);
            e.line = row.line;
            e.before = k == 1 ? 2 : 1;
            e.after = 0;
            PutPiece(e, f.acHeadings[k - 1], f.lHeadingWidth, row.column + f.lIdentOffset, 20, number);
        }
    }
    // A label of at most 15 characters goes at the right-label offset; the edit mask, up to 256
    // characters, goes at the value offset of the same main line.
    if (f.cIdentification == 'L' && f.lLabelWidth > 0)
        PutPiece(s.elements[0], f.acLabel, f.lLabelWidth, row.column + f.lRightLabelOffset, 15, number);
    PutPiece(s.elements[0], f.acEditMask, f.lValueWidth, row.column + f.lValueOffset, 256, number);
}

// A line of the page at its report line: into the window when it lies
// there.
void DrawLine(const SectionEntry& e, int32_t reportLine, bool first)
{
    ReportDesign& s = ReportStep();
    if (reportLine < s.firstLine || reportLine > s.firstLine + kPageLines - 2)
        return;
    const int32_t row = reportLine - s.firstLine + 1;
    for (int32_t c = 0; c < kPageColumns; ++c) {
        const int32_t column = s.leftColumn + c;
        // Columns only grow along the row, so the first one past the line ends the copy.
        if (column < 1 || column > kLineColumns)
            break;
        // Cells are stored row after row, kPageColumns to a row, from index 0.
        const int32_t cell = (row - 1) * kPageColumns + c;
        s.image[cell] = e.text[column - 1];
        s.owners[cell] = e.owners[column - 1];
        // Marks whether the cell comes from the first copy of a line or from a repetition or
        // repeat of it.
        s.firstCopy[cell] = first ? 'Y' : 'N';
    }
}

// A body line is at least one line below the line before it, also when
// its command asks for no spacing.
int32_t Advance(const SectionEntry& e)
{
    return std::max<int32_t>(e.before, 1);
}

}  // namespace

// True only when the list answers QVRMM_OK; the entry is not to be used otherwise.
bool ReadSectionEntry(const char* section, uint16_t n, SectionEntry& entry)
{
    uint16_t number = n, length = sizeof entry;
    return QVRMM_sGetEntry(ReportStep().ctx, SectionList(section), &number, &entry, &length) == QVRMM_OK;
}

// Highest entry number of the section's list; the reading loops go from 1 to it and skip numbers
// that fail to read.
uint16_t SectionEntryCount(const char* section)
{
    return QVRMM_usHighestEntry(ReportStep().ctx, SectionList(section));
}

// Key of one PRTFLD record of the designed line: its format as name and the field number as four
// digits in the qualifier.
void FieldRecordKey(FFC_WORK_RECORD& r, int32_t fieldNumber)
{
    ReportDesign& s = ReportStep();
    WF_BlankRecord(s.ctx, &r);
    std::memcpy(r.acKind, LAYOUT_KIND_PRTFLD, 10);
    std::memcpy(r.acName, s.designed.format, 8);
    FIX_LongToDigits(&fieldNumber, 4, r.acQualifier);
}

}  // namespace layout::design

using namespace layout::design;

extern "C" {

void P3019_RebuildReportPage(void)
{
    ReportDesign& s = ReportStep();
    // Rows 1 to kSpareRow are filled with 0xFF bytes before the count is reset, so no earlier row
    // content remains.
    std::memset(&s.rows[1], 0xFF, sizeof(FieldRow) * kSpareRow);
    s.rowCount = 0;
    s.order.clear();
    s.selection.clear();
    s.entryCount = 0;
    s.textCount = 0;
    s.designedItems = 0;
    s.notShown.clear();
    // The designed line's items are taken first, so that the page holds
    // them whole (its field list and text map are written back from the
    // page); each shown line then takes its place only where all its items
    // fit beside them, and is left off the page whole otherwise.
    const ChosenLine* designed = ChosenOf(s.designed.number);
    if (designed)
        LoadLine(*designed, true);
    // Cleared after the designed line, so shown lines are not shifted and a later rebuild does not
    // shift again.
    s.pendingShift = 0;
    for (const ChosenLine& line : s.chosen)
        if (&line != designed && !LoadLine(line, false))
            s.notShown.push_back(line);
    // The sort covers rows 1 to rowCount, matching their numbering from 1.
    std::sort(&s.rows[1], &s.rows[1] + s.rowCount, RowBefore);
    // HD2 is handed to qvrmm4 only in LED's pass, before DET and TRL file their column headings
    // into it, so LED has to be laid out before them.
    for (const char* section : {"HED", "LED", "DET", "TRL", "FOT"})
        P3019_LayoutSection(section);
    // For example, with bodyRepeat 2, every LED, DET and TRL line of repetition 1 comes before any
    // line of repetition 2.
    std::stable_sort(s.order.begin(), s.order.end(), [](const OrderRow& a, const OrderRow& b) {
        if (a.repetition != b.repetition)
            return a.repetition < b.repetition;
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.copy != b.copy)
            return a.copy < b.copy;
        return a.entry < b.entry;
    });
    // Lets P3019_DrawReportPage repaint the window on its next call.
    s.redraw = true;
}

void P3019_LayoutSection(const char* pachSection)
{
    ReportDesign& s = ReportStep();
    qvrmm4(s.ctx, SectionList(pachSection));
    if (Is(pachSection, "LED"))
        qvrmm4(s.ctx, SectionList("HD2"));
    for (SectionEntry& e : s.elements)
        ClearElement(e);
    const FieldRow* previous = nullptr;
    int32_t repeat = 1;
    for (int32_t n = 1; n <= s.rowCount; ++n) {
        const FieldRow& row = s.rows[n];
        if (!Is(row.section, pachSection))
            continue;
        // A new report line starts whenever the command or the line changes; the line before is
        // filed first, and its repeat count is taken from its chosen line.
        if (!previous || previous->command != row.command || previous->line != row.line) {
            if (previous)
                FileElements(pachSection, repeat);
            StartLine(row, pachSection, previous);
            const ChosenLine* line = ChosenOf(row.command);
            repeat = line ? line->repeat : 1;
        }
        if (BodySection(pachSection)) {
            // The after spacing goes only on a command's last line in this section; since the rows
            // are sorted, the next row shows whether one follows, and n == rowCount keeps rows[n +
            // 1] from being read.
            const bool last =
                n == s.rowCount || !Is(s.rows[n + 1].section, pachSection) || s.rows[n + 1].command != row.command;
            const ChosenLine* line = ChosenOf(row.command);
            s.elements[0].after = last && line ? line->after : 0;
        }
        // The row number is what PutPiece stores as owner of each placed column.
        PlacePieces(row, static_cast<int16_t>(n), pachSection);
        previous = &row;
    }
    // The last line has no following row to file it, so it is filed here.
    if (previous)
        FileElements(pachSection, repeat);
}

void P3019_DrawReportPage(void)
{
    ReportDesign& s = ReportStep();
    if (!s.redraw)
        return;
    // The flag is cleared first, so the window is rebuilt once per change.
    s.redraw = false;
    std::memset(s.image, ' ', sizeof s.image);
    std::memset(s.owners, 0, sizeof s.owners);
    std::memset(s.firstCopy, 'N', sizeof s.firstCopy);
    s.firstDrawLine = 0;
    int32_t running = 1;
    SectionEntry e;
    for (uint16_t n = 1; n <= SectionEntryCount("HED"); ++n) {
        if (!ReadSectionEntry("HED", n, e))
            continue;
        DrawLine(e, e.reportLine, true);
        // Heading lines at 1 and 3 leave running at 3, and the column-heading and body lines
        // follow below.
        running = std::max(running, e.reportLine);
    }
    for (uint16_t n = 1; n <= SectionEntryCount("HD2"); ++n) {
        if (!ReadSectionEntry("HD2", n, e))
            continue;
        running += e.before;
        DrawLine(e, running, true);
        running += e.after;
    }
    for (const OrderRow& o : s.order) {
        if (!ReadSectionEntry(o.section, static_cast<uint16_t>(o.entry), e))
            continue;
        running += Advance(e);
        const bool first = o.repetition == 1 && o.copy == 1;
        // Records where the first copy of the designed command's first line is drawn; 0 means it
        // is not among the order rows.
        if (first && e.command == s.designed.number && s.firstDrawLine == 0)
            s.firstDrawLine = running;
        DrawLine(e, running, first);
        running += e.after;
    }
    // Footing lines are drawn at their own report lines, whatever the running count has reached.
    for (uint16_t n = 1; n <= SectionEntryCount("FOT"); ++n)
        if (ReadSectionEntry("FOT", n, e))
            DrawLine(e, e.reportLine, true);
}

}  // extern "C"
