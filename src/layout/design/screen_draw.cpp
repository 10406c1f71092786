// Drawing the screen image before it goes to the painter: the pop-up
// frame and the cells outside the window, the action-bar lines, the title
// line with its date and time placeholders, the function-key legend and
// message line, and the fields of a record format.
#include "layout/design/screen_design.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/workfile.h"
#include "layout/layout.h"
#include "params/fixed_text.h"

using namespace layout::design;

namespace {

// Draws a text of the drawing state's kind with owner 0.
void Draw(int32_t line, int32_t column, const std::string& text, char kind, int32_t attribute)
{
    // Fills the shared drawing state from the arguments and hands it to P3097_PutText, so each
    // text is drawn with owner 0 and a kind and attribute chosen by the caller.
    ScreenDesign& s = ScreenStep();
    s.line = line;
    s.column = column;
    // A text longer than 256 characters is cut to 256.
    s.length = static_cast<int32_t>(std::min<size_t>(text.size(), 256));
    // Blanks the whole buffer first, so the bytes past the copied length are spaces rather than
    // what the previous draw left.
    std::memset(s.drawText, ' ', sizeof s.drawText);
    std::memcpy(s.drawText, text.data(), static_cast<size_t>(s.length));
    s.kind = kind;
    s.owner = 0;
    s.attribute = attribute;
    s.remember = false;
    P3097_PutText();
}

// P3097_BuildFrameLine fills drawText for the piece and length, and the first length bytes are
// drawn as kind 'H' with attribute 0.
void DrawFramePiece(char piece, int32_t line, int32_t column, int32_t length)
{
    ScreenDesign& s = ScreenStep();
    s.framePiece = piece;
    s.length = length;
    std::memset(s.drawText, ' ', sizeof s.drawText);
    P3097_BuildFrameLine();
    // The std::string is built from drawText before Draw blanks that same buffer, so the order of
    // these two steps keeps the frame text intact.
    Draw(line, column, std::string(s.drawText, static_cast<size_t>(length)), 'H', 0);
}

// True only when a state is present and its first two system flags are both 'Y'; a pop-up's second
// legend line is left undrawn in that case.
bool BothSwitches()
{
    const ScreenDesign& s = ScreenStep();
    return s.state && s.state->acSystemFlags[0] == 'Y' && s.state->acSystemFlags[1] == 'Y';
}

// Compares the 10-byte option at the given place, trimmed, with the value, so "*YES" followed by
// six blanks matches "*YES".
bool Option(const char* at, const char* value)
{
    return dqov::text::Trim(at, 10) == value;
}

char* ParmArea()
{
    // The command's parameter area; the numbers added to it below are byte offsets of its options.
    return ScreenStep().command.acParms;
}

struct LegendEntry {
    char number[2];
    char text[10];
    int32_t length;
};

// The function-key switches from the command's key options.
void SetKeySwitches()
{
    ScreenDesign& s = ScreenStep();
    // Every switch starts off, as '0', and a key's switch sits at index key - 1.
    std::memset(s.keySwitches, '0', sizeof s.keySwitches);
    const char* p = ParmArea();
    auto on = [&](int key) { s.keySwitches[key - 1] = '1'; };
    // With this option set, key 11 is switched on when the bytes at 1699 begin "*LOW ", otherwise
    // key 10.
    if (Option(p + 1096, "*YES"))
        on(std::memcmp(p + 1699, "*LOW ", 5) == 0 ? 11 : 10);
    if (Option(p + 1110, "*YES"))
        on(1);
    // Keys 6 and 3 are switched on whatever the options say.
    on(6);
    on(3);
    if (Option(p + 1124, "*YES"))
        on(24);
    if (Option(p + 1138, "*YES"))
        on(25);
    if (Option(p + 1152, "*YES"))
        on(26);
    if (Option(p + 1770, "*YES"))
        on(4);
    // Key 23 is offered only for menu style 'A' and only on a full screen, not in a pop-up.
    if (s.process && s.process->cMenuStyle == 'A' && !s.popUp)
        on(23);
}

std::vector<LegendEntry> LegendEntries()
{
    ScreenDesign& s = ScreenStep();
    const bool rightToLeft = s.ctx->cRightToLeft == 'Y';
    std::vector<LegendEntry> entries;
    auto add = [&](const char* number, const char* text, int32_t length) {
        LegendEntry e;
        std::memcpy(e.number, number, 2);
        // For right-to-left, a two-digit number n is stored as 98 - n, so "03" becomes "95";
        // BuildLegend turns it back before use.
        if (rightToLeft && std::isdigit(static_cast<unsigned char>(number[0])) &&
            std::isdigit(static_cast<unsigned char>(number[1]))) {
            int32_t n = 98 - FIX_lDigitsToLong(number, 2, nullptr);
            FIX_LongToDigits(&n, 2, e.number);
        }
        std::memset(e.text, ' ', sizeof e.text);
        // At most 10 characters of text are kept, but the typed length is stored unchanged.
        std::memcpy(e.text, text, static_cast<size_t>(std::clamp<int32_t>(length, 0, 10)));
        e.length = length;
        entries.push_back(e);
    };
    if (s.ctx->cExtraKey == 'Y')
        add(s.ctx->acExtraKeyNumber, s.ctx->acExtraKeyText, TypedLength(s.ctx->acExtraKeyText, 10));
    for (int key = 1; key <= FFC_FUNCTION_KEY_COUNT; ++key) {
        const FFC_FUNCTION_KEY_DEF& k = s.ctx->aFunctionKeys[key - 1];
        const std::string number(k.acValue, 2);
        // Only keys whose switch is on and whose two-character value lies between "01" and "24" in
        // string order get an entry.
        if (s.keySwitches[key - 1] != '1' || number < "01" || number > "24")
            continue;
        add(k.acValue, k.acCaption, TypedLength(k.acCaption, 10));
    }
    const char* p = ParmArea();
    // Five user keys follow in the parameter area: their numbers are 2-byte integers from offset
    // 1560, and their 8-byte texts start at 1580.
    for (int i = 0; i < 5; ++i) {
        int16_t number = 0;
        std::memcpy(&number, p + 1560 + 2 * i, 2);
        // A zero or negative number marks an unused slot.
        if (number <= 0)
            continue;
        char text[8];
        std::memcpy(text, p + 1580 + 8 * i, 8);
        // A text beginning "*MTXT" is replaced by the first 8 bytes of what
        // P3097_ResolveMultilingualText leaves in variableShort, after its trimmed name is put
        // into variable.
        if (std::memcmp(text, "*MTXT", 5) == 0) {
            dqov::text::Pad(s.variable, sizeof s.variable, dqov::text::Trim(text, 8));
            P3097_ResolveMultilingualText();
            std::memcpy(text, s.variableShort, 8);
        }
        char digits[2];
        int32_t n = number;
        FIX_LongToDigits(&n, 2, digits);
        add(digits, text, TypedLength(text, 8));
    }
    // The stable sort keeps gathering order among equal numbers, so BuildLegend's check for keys
    // already written keeps the entry gathered first.
    std::stable_sort(entries.begin(), entries.end(), [](const LegendEntry& a, const LegendEntry& b) {
        return P3097_CompareTwoBytes(a.number, b.number) < 0;
    });
    return entries;
}

// The legend over two lines of the given width; an item that does not fit
// on the first line starts the second, and one that does not fit there
// either is left out: an item is never cut. A key has one item: the
// entries are gathered in order (the context's own key, the screen's keys,
// then the command's user keys) and sorted stably by number, and an entry
// whose key is marked written already is passed over, so a user key
// numbered as one of the screen's own keys leaves that key's item alone.
void BuildLegend(int32_t width, std::string& first, std::string& second)
{
    ScreenDesign& s = ScreenStep();
    const bool rightToLeft = s.ctx->cRightToLeft == 'Y';
    first.clear();
    second.clear();
    bool onSecond = false;
    // Indexed by the two-digit key number, 0 to 99; only digit numbers are checked against it.
    bool written[100] = {};
    for (const LegendEntry& e : LegendEntries()) {
        // Entries with no typed text are left out.
        if (e.length < 1)
            continue;
        char digits[2];
        std::memcpy(digits, e.number, 2);
        // Reverses the 98 - n mapping from LegendEntries, for example "95" back to "03".
        if (rightToLeft) {
            int32_t n = 98 - FIX_lDigitsToLong(digits, 2, nullptr);
            FIX_LongToDigits(&n, 2, digits);
        }
        const std::string number(digits, 2);
        if (std::isdigit(static_cast<unsigned char>(digits[0])) &&
            std::isdigit(static_cast<unsigned char>(digits[1]))) {
            const int32_t key = FIX_lDigitsToLong(digits, 2, nullptr);
            if (written[key])
                continue;
            written[key] = true;
        }
        std::string key;
        // Numbers 01 to 24 are shown as F and the number without leading zeros, so "05" gives
        // "F5"; 25 and 26 become UP and DN, and any other number shows its text alone.
        if (number >= "01" && number <= "24")
            key = "F" + std::to_string(FIX_lDigitsToLong(digits, 2, nullptr));
        else if (number == "25")
            key = "UP";
        else if (number == "26")
            key = "DN";
        const std::string text(e.text, static_cast<size_t>(e.length));
        std::string item = text;
        // Right-to-left puts the text before the key, as in "Exit=F3".
        if (!key.empty())
            item = rightToLeft ? text + "=" + key : key + "=" + text;
        auto fits = [&](const std::string& line) {
            // One separating space is counted when the line already holds text: with width 20,
            // "F3=Exit" (7) plus " " plus "F12=Cancel" (10) gives 18 and fits.
            return line.size() + (line.empty() ? 0 : 1) + item.size() <= static_cast<size_t>(std::max(width, 0));
        };
        // Once any item misses the first line, every later item goes to the second line, even a
        // short one that would still fit on the first.
        if (!onSecond && !fits(first))
            onSecond = true;
        std::string& line = onSecond ? second : first;
        if (!fits(line))
            continue;
        line += (line.empty() ? "" : " ") + item;
    }
    // Right-to-left lines are right-aligned by padding on the left to the width.
    if (rightToLeft) {
        first =
            std::string(static_cast<size_t>(std::max<int32_t>(width - static_cast<int32_t>(first.size()), 0)), ' ') +
            first;
        second =
            std::string(static_cast<size_t>(std::max<int32_t>(width - static_cast<int32_t>(second.size()), 0)), ' ') +
            second;
    }
    // Both lines end up exactly width characters long.
    first.resize(static_cast<size_t>(std::max(width, 0)), ' ');
    second.resize(static_cast<size_t>(std::max(width, 0)), ' ');
}

}  // namespace

extern "C" {

void P3097_DrawPopUpFrame(void)
{
    ScreenDesign& s = ScreenStep();
    if (!s.popUp)
        return;
    const POP_UP_DATA& p = PopUp();
    // With flag 45 set to 'Y' no frame is drawn, but the cells outside the window are still
    // marked.
    if (s.flag(45) != 'Y') {
        // When only the first system flag is 'Y', the bottom piece is drawn one line lower.
        const bool lower = s.state && s.state->acSystemFlags[0] == 'Y' && s.state->acSystemFlags[1] != 'Y';
        DrawFramePiece('T', p.lLine - 1, p.lColumn - 1, p.lWidth + 2);
        DrawFramePiece('B', p.lLine + p.lHeight + (lower ? 1 : 0), p.lColumn - 1, p.lWidth + 2);
        for (int32_t line = p.lLine; line < p.lLine + p.lHeight; ++line) {
            DrawFramePiece('S', line, p.lColumn - 1, 1);
            DrawFramePiece('S', line, p.lColumn + p.lWidth, 1);
        }
    }
    for (int32_t cell = 1; cell <= s.size; ++cell) {
        const int32_t line = (cell - 1) / s.width + 1, column = (cell - 1) % s.width + 1;
        const bool inside = line >= p.lFirstUsable && line <= p.lLastUsable && column >= p.lColumn &&
                            column <= p.lColumn + p.lWidth - 2;
        if (inside)
            continue;
        // Every cell outside the usable lines and columns becomes kind 'W' with owner 0.
        s.kinds[cell] = 'W';
        s.owners[cell] = 0;
    }
}

void P3097_DrawHeaderLines(void)
{
    ScreenDesign& s = ScreenStep();
    const int32_t lines = std::min<int32_t>(s.actionBarLines, 3);
    for (int32_t k = 0; k < lines; ++k)
        Draw(k + 1, 1, std::string(s.choiceLines[k], 80), 'H', 2);
    if (lines > 0)
        Draw(lines + 1, 1, std::string(s.separator, 80), 'H', 0);
}

void P3097_DrawTitleLine(void)
{
    ScreenDesign& s = ScreenStep();
    const bool rightToLeft = s.ctx->cRightToLeft == 'Y';
    const bool showName = layout::ShowsPopUpIdentifier(s.ctx);
    if (s.popUp) {
        const POP_UP_DATA& p = PopUp();
        // The window's title line is two columns narrower than the window and at least one column
        // wide; the title text is resolved for lWidth - 3 columns.
        const int32_t width = std::max<int32_t>(p.lWidth - 2, 1);
        std::string line(static_cast<size_t>(width), ' ');
        char title[40];
        int32_t length = 0, start = 0;
        P3125_ResolveTitleText(s.ctx, s.process, s.function, p.acTitle, title, &length, p.lWidth - 3, &start, nullptr);
        const std::string name = layout::PanelIdentifier(std::string_view(p.acTitleId, 10),
                                                         std::string_view(s.function->acFunction, 7), s.commandNumber);
        // The panel name is cut to the line's width and written from its first column.
        if (name != "*NONE" && showName)
            line.replace(0, std::min(name.size(), line.size()), name.substr(0, line.size()));
        // The title overwrites the line from its 1-based start; a start outside the line draws no
        // title.
        if (start >= 1 && static_cast<size_t>(start - 1) < line.size())
            line.replace(static_cast<size_t>(start - 1),
                         std::min<size_t>(static_cast<size_t>(length), line.size() - static_cast<size_t>(start - 1)),
                         std::string(title, static_cast<size_t>(std::clamp<int32_t>(length, 0, 40))));
        Draw(p.lLine, s.originColumn + 2, line, 'H', 0);
        return;
    }
    // P3097_BuildScreenTitle sets titleIdentifier, titleStart, titleLength and titleText, which
    // are read below.
    P3097_BuildScreenTitle();
    std::string line(80, ' ');
    const std::string& name = s.titleIdentifier;
    if (name != "*NONE" && !name.empty() && showName) {
        const std::string shown = name.substr(0, 79);
        // Left-to-right, the name starts in column 2; right-to-left, it starts 80 minus the larger
        // of its length and 11, so a 7-character name starts at index 69.
        line.replace(rightToLeft ? 80 - std::max<size_t>(shown.size(), 11) : 1, shown.size(), shown);
    }
    if (s.titleStart >= 1 && s.titleStart <= 80)
        line.replace(static_cast<size_t>(s.titleStart - 1),
                     std::min<size_t>(static_cast<size_t>(std::clamp<int32_t>(s.titleLength, 0, 40)),
                                      static_cast<size_t>(81 - s.titleStart)),
                     std::string(s.titleText, static_cast<size_t>(std::clamp<int32_t>(s.titleLength, 0, 40))));
    if (s.ctx->cDateTimeOnTitle == 'Y') {
        // The placeholders take 8 columns each: date at index 62 and time at 71, or at 0 and 10
        // when right-to-left.
        line.replace(rightToLeft ? 0 : 62, 8, "DD/DD/DD");
        line.replace(rightToLeft ? 10 : 71, 8, "HH:MM:SS");
    }
    Draw(s.firstFree, 1, line, 'H', 0);
}

void P3097_BuildFunctionKeyLine(void)
{
    SetKeySwitches();
}

void P3097_DrawFunctionKeyLines(void)
{
    ScreenDesign& s = ScreenStep();
    // The key switches must be set before the legend is built, since LegendEntries reads them.
    P3097_BuildFunctionKeyLine();
    std::string first, second;
    if (s.popUp) {
        const POP_UP_DATA& p = PopUp();
        // The legend is built for the width its lines are drawn in, so
        // that no item loses its end to the window's side.
        const int32_t width = std::max<int32_t>(p.lWidth - 3, 1);
        BuildLegend(width, first, second);
        Draw(p.lKeyLine1, s.originColumn + 2, first, 'F', 0);
        if (!BothSwitches())
            Draw(p.lKeyLine2, s.originColumn + 2, second, 'F', 0);
        // The message line is drawn as 'M' placeholders across the legend width.
        Draw(p.lMessageLine, s.originColumn + 2, std::string(static_cast<size_t>(width), 'M'), 'F', 0);
        return;
    }
    BuildLegend(78, first, second);
    // The screen's three bottom lines in the order a pop-up window takes
    // them: on a 24-line screen the message line last, the first legend
    // line above it and the second above that; on other screens the
    // message line first, then the second and the first legend line.
    const bool standard = s.ctx->usScreenLines == kScreenLines;
    const int32_t message = standard ? kScreenLines : kScreenLines - 2;
    const int32_t legend1 = standard ? kScreenLines - 1 : kScreenLines;
    const int32_t legend2 = standard ? kScreenLines - 2 : kScreenLines - 1;
    // Line 22 carries no prompt text of its own in the design.
    Draw(22, 1, std::string(80, ' '), 'F', 0);
    Draw(legend1, 2, first, 'F', 0);
    Draw(legend2, 2, second, 'F', 0);
    Draw(message, 1, std::string(80, 'M'), 'F', 0);
    for (int32_t cell = 21 * s.width + 1; cell <= s.size; ++cell) {
        s.kinds[cell] = 'F';
        s.owners[cell] = 0;
    }
}

void P3097_LoadFormatFields(void)
{
    ScreenDesign& s = ScreenStep();
    // The selected format index is 1-based; out of range, nothing is loaded.
    if (s.selFormatIndex < 1 || s.selFormatIndex > static_cast<int32_t>(s.formats.size()))
        return;
    const ScreenFormat& format = s.formats[s.selFormatIndex - 1];
    const char kind = FormatKindLetter(format);
    RecordKey(LAYOUT_KIND_RCDFLD, std::string(format.name, 8), {}, 2);
    s.current = 1;
    for (P3097_ReadFirst(); s.last == '0'; P3097_ReadNext()) {
        LAYOUT_FIELD_ENTRY& f = WorkElement(1);
        // Each RCDFLD record of the format is copied into work element 1 before its offsets are
        // added and it is drawn.
        std::memcpy(&f, s.record.acData, sizeof f);
        P3097_AddOffsets();
        if (f.cType == 'T')
            ++s.textCount;
        // For a format of kind 'R', commonDescription keeps the widest description among its entry
        // fields outside the control part.
        if (kind == 'R' && f.cControlPart != 'Y' && f.cFieldEntry == 'Y')
            s.commonDescription = std::max(s.commonDescription, f.lDescriptionWidth);
        s.kind = kind;
        // The record's 4-digit qualifier becomes the owner, so the cells P3097_ShowField draws
        // belong to this field.
        s.owner = FIX_lDigitsToLong(s.record.acQualifier, 4, nullptr);
        P3097_ShowField();
    }
}

}  // extern "C"
