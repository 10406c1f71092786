// Screen layout records: the RCDFLD record of each placed entry, the
// formats that entries are counted in, and the RCDFMT / RCDFMTCO records
// written after the browse list, with the page-count checks.
#include "layout/auto/screen_state.h"

#include <cstring>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/workfile.h"
#include "params/fixed_text.h"

namespace layout::screen {

namespace {

// Line (4 digits), second sequence number (4 digits) and 2 blanks.
void GiveErrorIndicator(LAYOUT_FIELD_ENTRY& e, int32_t format)
{
    Dialogue& d = Screen();
    // Hidden entries, text entries and entries of a browse list's control part get a blank error
    // indicator and do not use up a number.
    if (e.cUsage == 'H' || e.cType == 'T' || e.cControlPart == 'Y') {
        std::memset(e.acErrorIndicator, ' ', 2);
        return;
    }
    // Other entries are numbered per format from 1, since P3111_AddFieldToFormat zeroes the
    // counter when the format starts. Every number from 91 up is written as 90, so the 91st, 92nd
    // and later entries of a format all share indicator 90.
    int32_t number = ++d.indicator[format];
    if (number >= 91)
        number = 90;
    FIX_LongToDigits(&number, 2, e.acErrorIndicator);
}

void GiveConditionIndicator(LAYOUT_FIELD_ENTRY& e, int32_t format)
{
    std::memset(e.acConditionIndicator, ' ', 2);
    // Hidden and text entries lose their condition entirely: name, value and indicator end up
    // blank.
    if (e.cUsage == 'H' || e.cType == 'T') {
        std::memset(e.acCondition, ' ', sizeof e.acCondition);
        std::memset(e.acConditionValue, ' ', sizeof e.acConditionValue);
        return;
    }
    if (dqov::text::TrimmedView(e.acCondition, 10).empty())
        return;
    // A control-part entry takes an indicator only when its condition value starts with "*YES";
    // otherwise its indicator stays blank.
    if (e.cControlPart == 'Y' && std::memcmp(e.acConditionValue, "*YES", 4) != 0)
        return;
    LAYOUT_FORMAT_SLOT& slot = Screen().slots[format];
    // A condition name already met in this format reuses that slot's indicator, so all entries of
    // a format with the same condition share one indicator.
    for (int32_t i = 0; i < slot.lCount; ++i) {
        if (std::memcmp(slot.acNames[i], e.acCondition, 10) == 0) {
            std::memcpy(e.acConditionIndicator, slot.acIndicators[i], 2);
            return;
        }
    }
    if (slot.lCount >= LAYOUT_CONDITIONS) {
        // A format holds 50 condition names: a further one cannot be given
        // an indicator of its own.
        IssueFinding(Msg::TooManyScreenConditions, dqov::text::Trim(e.acCondition, 10));
        Screen().error = true;
        return;
    }
    // A new name takes the next free slot and the indicator already held in that slot's
    // acIndicators.
    std::memcpy(slot.acNames[slot.lCount], e.acCondition, 10);
    std::memcpy(e.acConditionIndicator, slot.acIndicators[slot.lCount], 2);
    ++slot.lCount;
}

}  // namespace

void P3111_AddFieldToFormat(LAYOUT_FIELD_ENTRY& e, int32_t page)
{
    Dialogue& d = Screen();
    // Pages outside 1..kFormats are ignored, here and in P3111_WriteFieldRecord.
    if (page < 1 || page > kFormats)
        return;
    // A blank name marks a page's first entry. The format name is the next counter value as 8
    // digits with "R@F" over the first three, so counter 12 gives "00000012" and then "R@F00012".
    // lowest starts at 999 so that the first real line lowers it.
    if (d.formatName[page][0] == ' ') {
        int32_t number = ++*d.formatCounter;
        FIX_LongToDigits(&number, 8, d.formatName[page]);
        std::memcpy(d.formatName[page], "R@F", 3);
        d.indicator[page] = 0;
        d.highest[page] = 0;
        d.lowest[page] = 999;
        d.sflPage[page] = d.sflSize[page] = d.fields[page] = d.counted[page] = d.headingLines[page] = 0;
    }
    // A page shared by the main record and a browse list's control part
    // stays a control format.
    if (!(std::memcmp(d.formatKind[page], "SFLCTL", 6) == 0 && std::memcmp(d.kind, "RECORD", 6) == 0))
        std::memcpy(d.formatKind[page], d.kind, 6);
    // fields counts every entry of the page; counted counts only those marked 'Y'.
    ++d.fields[page];
    if (e.cCounted == 'Y')
        ++d.counted[page];
    // formats keeps the highest page used, and P3111_WriteFormatRecords writes formats 1 through
    // that number.
    if (page > d.formats)
        d.formats = page;
}

void P3111_WriteFieldRecord(LAYOUT_FIELD_ENTRY& e, int32_t page)
{
    Dialogue& d = Screen();
    if (page < 1 || page > kFormats)
        return;
    const int32_t number = ++*d.fieldCounter;
    e.lFieldNumber = number;
    // The design position is saved and restored after the write, so only the written record
    // carries the shifted line and mirrored column.
    const int32_t line = e.lLine, column = e.lColumn;
    if (e.cUsage != 'H') {
        e.lLine += d.lineOffset;
        // Mirroring reflects the column across the screen width: width 80, entry width 10 and
        // column 5 give 80 - 10 - 5 + 2 = 67.
        if (d.mirror == 'Y')
            e.lColumn = d.width - e.lWidth - e.lColumn + 2;
    }
    GiveErrorIndicator(e, page);
    GiveConditionIndicator(e, page);
    // The event handlers see the entry with its indicators and shifted position before the record
    // is written.
    PostEvent(DialogueEvent::FieldRecordWriting, &e);
    WriteEntryRecord(d, LAYOUT_KIND_RCDFLD, page, number, e);
    e.lLine = line;
    e.lColumn = column;
}

void P3111_WriteFormatRecords()
{
    Dialogue& d = Screen();
    const int32_t formats = d.formats;
    const bool noBrowse = dqov::text::TrimmedView(d.start.acBrowseList, 8).empty() ||
                          dqov::cmdparm::ParmText(*d.command, "BROWSELIST") == "*NONE";
    // A screen needs more than one page with two formats and no browse list, or with three or more
    // formats in any case.
    const bool multiPage = (formats > 1 && noBrowse) || formats >= 3;
    const bool screenCommand = d.commandName == "DISPLAY" || d.commandName == "REQUEST";
    const bool overlay = std::memcmp(d.start.acOptions[0], "*OVERLAY", 8) == 0 ||
                         std::memcmp(d.start.acOptions[0], "*NOREAD ", 8) == 0 ||
                         std::memcmp(d.start.acOptions[1], "*OVERLAY", 8) == 0 ||
                         std::memcmp(d.start.acOptions[1], "*NOREAD ", 8) == 0;
    char line[4];
    int32_t lineNumber = d.state->lLine;
    FIX_LongToDigits(&lineNumber, 4, line);
    // A DISPLAY or REQUEST with *OVERLAY or *NOREAD as either of its first two options must fit
    // one page; otherwise it is an error and the current entry is marked failed.
    if (screenCommand && overlay && multiPage) {
        IssueFinding(Msg::TooManyScreenFormats, std::string(line, 4));
        d.error = true;
        if (LAYOUT_FIELD_ENTRY* e = d.currentEntry())
            e->cFailed = 'Y';
    }
    // Under option 'G' a multi-page screen is counted and reported, but it is not an error.
    if (d.ctx->cOption == 'G' && multiPage) {
        ++d.ctx->lMultiPageScreens;
        IssueFinding(Msg::ScreenMoreThanOnePage, std::string(line, 4));
    }
    if (formats < 1) {
        IssueFinding(Msg::NoScreenFormat, "");
        d.error = true;
        return;
    }
    // Without kept records the step only runs the checks above.
    if (!d.keepsRecords())
        return;
    for (int32_t f = 1; f <= formats; ++f) {
        RCDFMT_DATA fmt;
        std::memset(&fmt, ' ', sizeof fmt);
        std::memcpy(fmt.acFormat, d.formatName[f], 8);
        // The stored first and last lines carry the same pop-up top and line offset that are added
        // to the field records' lines.
        fmt.lFirstLine = d.lowest[f] + d.popTop + d.lineOffset;
        fmt.lLastLine = d.highest[f] + d.popTop + d.lineOffset;
        std::memcpy(fmt.acKind, d.formatKind[f], 6);
        fmt.lSubfilePage = d.sflPage[f];
        fmt.lSubfileSize = d.sflSize[f];
        fmt.lEntries = d.fields[f];
        fmt.lCounted = d.counted[f];
        fmt.lHeadingLines = d.headingLines[f];
        fmt.lConditions = d.slots[f].lCount;
        WriteFormatRecord(d, LAYOUT_KIND_RCDFMT, &fmt, sizeof fmt, LAYOUT_KIND_RCDFMTCO, f);
    }
}

}  // namespace layout::screen
