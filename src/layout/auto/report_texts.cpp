// Report text items: the texts of a report line, from its stored text map
// or from the command's own texts.
#include "layout/auto/report_state.h"

#include <cstring>

#include "dqov/runcontrol/fix.h"
#include "layout/auto/layout_text.h"
#include "layout/auto/text_maps.h"
#include "params/fixed_text.h"

namespace layout::report {

namespace {

// At most this many texts are read. The map reader's predicate stops once the report holds this
// many items, and the command's TEXTS list is scanned only up to this index.
constexpr int32_t kTexts = 50;

// Appends one text item at position count + 1 and makes it the current entry. When the table
// already holds kEntries items, the text is dropped without any message. The item's name is "TEXT"
// followed by its entry number written as six digits.
void AddTextItem(const std::string& text, int width, int32_t line, int32_t column)
{
    Report& r = Rpt();
    if (r.count >= kEntries)
        return;
    r.current = ++r.count;
    LAYOUT_FIELD_ENTRY& e = Item(r.count);
    // The entry is zeroed first, so every field that is not set below reads as 0.
    std::memset(&e, 0, sizeof e);
    int32_t number = r.count;
    std::memcpy(e.acName, "TEXT", 4);
    FIX_LongToDigits(&number, 6, e.acName + 4);
    e.cType = 'T';
    dqov::text::Pad(e.acEditMask, sizeof e.acEditMask, text);
    // The caller's width is passed on here: 120 for map rows and 20 for command texts. Length,
    // value width and entry width all take the same display length.
    e.lLength = e.lValueWidth = e.lWidth = P3111_usDisplayLength(r.ctx, e.acEditMask, width, r.adjTexts);
    std::memset(e.acLabel, ' ', sizeof e.acLabel);
    std::memset(e.acHeadings, ' ', sizeof e.acHeadings);
    e.cEditCode = ' ';
    std::memset(e.acEditWord, ' ', sizeof e.acEditWord);
    // The display text is copied before the DBCS adjustment, so only the edit mask gets the
    // adjusted form. The display text keeps the padded text.
    std::memcpy(e.acDisplayText, e.acEditMask, sizeof e.acDisplayText);
    P3111_AdjustDbcsText(r.ctx, e.acEditMask, sizeof e.acEditMask, r.adjTexts);
    e.cIdentification = 'N';
    e.lLine = line;
    e.lColumn = column;
    e.lLines = 1;
    e.cFailed = e.cPlaced = e.cOnChange = e.cFieldEntry = 'N';
    e.cRepeat = e.cControlPart = e.cCounted = e.cHeadingInControl = e.cNewPage = 'N';
    e.cUsage = 'O';
    std::memset(e.acInputFlags, '0', 60);
    std::memset(e.acErrorIndicator, ' ', 2);
    std::memset(e.acListName, ' ', sizeof e.acListName);
    std::memset(e.acSavedName, ' ', sizeof e.acSavedName);
    std::memset(e.acCondition, ' ', 12);
    PostEvent(ReportEvent::TextItemCreated, &e);
}

}  // namespace

// Resets the item count. When the first TEXTS element names a text map, only that map's rows
// become items and the command's own texts are ignored. Otherwise the command's TEXTS list is
// used.
void P3116_LoadTextMaps()
{
    Report& r = Rpt();
    r.count = 0;
    const std::string first = dqov::cmdparm::ParmText(*r.command, "TEXTS", 0, 0);
    if (const std::string name = TextMapName(first); !name.empty()) {
        ReadTextMap(
            r.ctx, r.state, name, TextMapReader::Report,
            [&] { return r.count < kTexts; },
            [&](const std::string& row) {
                if (row.size() < 126 || !DigitsAt(row, 120, 6))
                    return;
                int32_t line = 0, column = 0;
                FIX_lDigitsToLong(row.data() + 120, 3, &line);
                FIX_lDigitsToLong(row.data() + 123, 3, &column);
                AddTextItem(row.substr(0, 120), 120, line, column);
            });
        return;
    }
    for (int32_t i = 0; i < kTexts; ++i) {
        const std::string text = dqov::cmdparm::ParmText(*r.command, "TEXTS", 0, i);
        const int32_t line = dqov::cmdparm::ParmNumber(*r.command, "TEXTS", 1, i);
        const int32_t column = dqov::cmdparm::ParmNumber(*r.command, "TEXTS", 2, i);
        // An element with empty text or a zero line or column is skipped without ending the scan,
        // so the elements after it are still read.
        if (text.empty() || line == 0 || column == 0)
            continue;
        AddTextItem(text, 20, line, column);
    }
}

}  // namespace layout::report
