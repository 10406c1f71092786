// Routines shared by the screen and report design steps: the parameter
// text under construction, the parsed field list of the command written
// back, text-map names, the painter's message line and its presence.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/painter.h"
#include "dqov/runcontrol/record_store.h"
#include "layout/auto/text_maps.h"
#include "layout/design/design_state.h"
#include "layout/layout.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"
#include "dqov/runcontrol/messages.h"
#include "runcontrol/message_table.h"

namespace layout::design {

using dqov::cmdparm::CommandNameOf;

// The position counts from 1, so at = position - 1 is the index written at. The text is cut to
// what is left of the buffer: with 11000 characters and position 10999, a length of 5 becomes 2
// and overflow is set. The result is still true, because something was written.
bool PutText(DesignCommon& s, const char* text, size_t length)
{
    const size_t size = s.buffer.size();
    // A position of 0, or one past the end, leaves no room at all. The flag is set and nothing is
    // copied.
    if (s.position < 1 || s.position > size) {
        s.overflow = true;
        return false;
    }
    const size_t at = s.position - 1;
    if (length > size - at) {
        s.overflow = true;
        length = size - at;
    }
    std::memcpy(s.buffer.data() + at, text, length);
    return true;
}

// The next token's position is found by scanning from the written text to the first blank. This
// relies on the buffer past the text being blank, as StartFieldList leaves it. For example, "ABC"
// put at position 2 fills indexes 1 to 3, finds the blank at index 4, and moves the position to 6,
// leaving one blank between tokens.
void PutToken(DesignCommon& s, const char* text, size_t length)
{
    if (!PutText(s, text, length))
        return;
    const size_t size = s.buffer.size();
    size_t p = s.position - 1;
    while (p < size && s.buffer[p] != ' ')
        ++p;
    // If no blank is found, the text reached the buffer's end. The position then lies past the
    // buffer, so every later PutText fails with overflow set.
    if (p >= size)
        s.overflow = true;
    s.position = p + 2;
}

void PutToken(DesignCommon& s, const std::string& text)
{
    PutToken(s, text.data(), text.size());
}

void StartFieldList(DesignCommon& s)
{
    std::fill(s.buffer.begin(), s.buffer.end(), ' ');
    s.buffer[0] = '(';
    // Position 1 holds the "(", so the first token starts at 2.
    s.position = 2;
    s.overflow = false;
}

char* ParmAddress(FFC_PARSED_COMMAND& command, std::string_view keyword, int element, int entry)
{
    using namespace dqov::cmdparm;
    const int ci = dqov::cmdparm::FindCommand(CommandNameOf(command));
    const int pi = ci < 0 ? -1 : FindParam(kCommands[ci], keyword);
    // Besides an unknown command or keyword, an element number beyond the parameter's element
    // count also gives null. A negative entry offset does too.
    if (pi < 0 || element >= kCommands[ci].params[pi].elementCount)
        return nullptr;
    const int32_t size = ElementSize(kCommands[ci].params[pi].elements[element]);
    const int32_t at = EntryOffset(command, keyword, element, entry, size);
    return at < 0 ? nullptr : command.acParms + at;
}

bool FindCommand(FFC_CONTEXT* ctx, int32_t number, int32_t second, FFC_PARSED_COMMAND& command)
{
    // The record is blanked first so that only the line and subline key the search. A reply of 0
    // from the record store counts as found.
    std::memset(&command, ' ', sizeof command);
    command.sLine = static_cast<int16_t>(number);
    command.sSubLine = static_cast<int16_t>(second);
    return RS_fFindCommandRecord(ctx, &command, sizeof command) == 0;
}

void LoadParsedFieldList(DesignCommon& s, const FFC_PARSED_COMMAND& command, const FFC_COMMAND_EXTENSION& extension)
{
    // ParmAddress takes a non-const command, so a copy is read instead.
    FFC_PARSED_COMMAND copy = command;
    // The count is clamped to kListEntries, so the 100 rows of entries are never overrun.
    const int32_t count = std::clamp<int32_t>(dqov::cmdparm::ParmCount(copy, "FIELDS"), 0, kListEntries);
    std::memset(s.entries, ' ', sizeof s.entries);
    std::memset(s.attributes, ' ', sizeof s.attributes);
    for (int32_t i = 0; i < count; ++i)
        if (const char* name = ParmAddress(copy, "FIELDS", 0, i))
            std::memcpy(s.entries[i], name, 10);
    // Only the entries the extension holds values for are copied, each kEntryValues times 10 = 70
    // bytes. For example, 5 names with lEntries 8 copy 5 × 70 = 350 bytes. The rest stay blank.
    const int32_t withValues = std::clamp<int32_t>(extension.lEntries, 0, count);
    std::memcpy(s.attributes, extension.acAttributes, static_cast<size_t>(withValues) * kEntryValues * 10);
    s.entryCount = count;
}

std::string TextMapNameOf(const DesignCommon& s, int32_t command)
{
    std::string name;
    // The loop does not stop at the first match, so a later row for the same command wins.
    for (const TextMapRow& row : s.textMaps)
        if (row.command == command)
            name = row.name;
    return name;
}

std::string SettleTextMapName(DesignCommon& s, int32_t command, const char* textParameter, const char* commandName)
{
    std::string name = TextMapNameOf(s, command);
    if (!name.empty())
        return name;
    // a name the command gives is kept as the layouts read it: cut shorter,
    // it could name another command's stored texts
    if (std::memcmp(textParameter, "*TMAP", 5) == 0) {
        name = TextMapName(std::string_view(textParameter, kTextElementWidth));
    } else {
        constexpr int32_t kNumbers = 999; /* the option flags, and three digits */
        int32_t free = 1;
        // This finds the lowest number whose flag is not 'Y'. For example, flags 1 and 2 taken
        // gives free = 3 and the name "*TMAP003". Without a flag table the loop stops at once and
        // number 1 is used, with nothing marked.
        while (free <= kNumbers && s.optionFlags && s.optionFlags[free - 1] == 'Y')
            ++free;
        if (free > kNumbers) {
            char* data = s.ctx->acMsgData;
            // The message data holds the command's 10-character name followed by its number in 5
            // characters.
            std::memset(data, ' ', sizeof s.ctx->acMsgData);
            std::memcpy(data, commandName, 10);
            dqov::text::Pad(data + 10, 5, std::to_string(command));
            P9006_sQueueMessage(s.ctx, s.msgQueue, dqov::MsgId(dqov::Msg::DesignTextMapNamesRunOut),
                                sizeof s.ctx->acMsgData, s.ctx->acMsgData);
            // No row is added, so a later call for this command searches again instead of finding
            // a name.
            return {};
        }
        if (s.optionFlags)
            s.optionFlags[free - 1] = 'Y';
        name = "*TMAP" + Digits(free, 3);
    }
    // Recording the row is what lets TextMapNameOf return this same name for the command's later
    // calls.
    s.textMaps.push_back({command, name});
    return name;
}

// The function's commands may name text maps already; their numbers are
// taken, so that a name given out here never points at another command's
// stored texts.
void MarkTextMapsInUse(DesignCommon& s, int16_t commands)
{
    if (!s.optionFlags)
        return;
    FFC_PARSED_COMMAND command;
    for (int32_t n = 1; n <= commands; ++n) {
        if (!FindCommand(s.ctx, n, 0, command))
            continue;
        const char* text = ParmAddress(command, "TEXTS", 0, 0);
        if (!text || std::memcmp(text, "*TMAP", 5) != 0)
            continue;
        // Only "*TMAP" followed by three digits marks a number. For example, "*TMAP042" sets flag
        // 42 (index 41), while "*TMAPX" is passed over.
        if (!std::isdigit(static_cast<unsigned char>(text[5])) || !std::isdigit(static_cast<unsigned char>(text[6])) ||
            !std::isdigit(static_cast<unsigned char>(text[7])))
            continue;
        const int32_t number = FIX_lDigitsToLong(text + 5, 3, nullptr);
        if (number >= 1 && number <= 999)
            s.optionFlags[number - 1] = 'Y';
    }
}

std::string Digits(int32_t value, uint32_t n)
{
    // n must not exceed the 15-character buffer. For example, Digits(7, 3) gives "007".
    char digits[15];
    FIX_LongToDigits(&value, n, digits);
    return std::string(digits, n);
}

std::string BareName(const FFC_CONTEXT* ctx, const char* name)
{
    // The trimmed name is padded into a 50-character area before the national character is
    // stripped. The result is cut back to 10.
    char padded[50];
    dqov::text::Pad(padded, sizeof padded, dqov::text::Trim(name, 10));
    P3100_StripLeadingChar(padded, ctx->cNatChar1);
    return dqov::text::Trim(padded, 10);
}

std::string TypedFieldName(const FFC_CONTEXT* ctx, const char* typed)
{
    char once[10];
    // The first pass's result is padded back to ten characters, so the second pass strips a second
    // leading national character as well.
    dqov::text::Pad(once, sizeof once, BareName(ctx, typed));
    return BareName(ctx, once);
}

std::string PrefixedName(const FFC_CONTEXT* ctx, const char* name)
{
    char padded[50];
    dqov::text::Pad(padded, sizeof padded, dqov::text::Trim(name, 10));
    /* A name of ten characters has no room for the national character: it
    ** is written as it stands, since the prefixed name cut to ten would be
    ** another field's ("DSNCOMMENT" would come back as "#DSNCOMMEN"). */
    if (padded[9] != ' ' && padded[0] != ctx->cNatChar1)
        return std::string(padded, 10);
    // This is reached for names shorter than ten characters, and for names that already start with
    // the national character.
    P3100_PrefixChar(padded, ctx->cNatChar1);
    return std::string(padded, 10);
}

const char* IdentificationKeyword(char letter, bool descriptions)
{
    switch (letter) {
    case 'C': return "*COL";
    case 'L': return "*LAB";
    case 'N': return "*NOID";
    // Null means the letter has no keyword. 'D' gets one only where descriptions are allowed.
    case 'D': return descriptions ? "*DESC" : nullptr;
    default: return nullptr;
    }
}

void BlankFieldEntry(LAYOUT_FIELD_ENTRY& f)
{
    // A blank fill makes text fields blank but numeric fields nonsense, so every number is reset
    // explicitly after it.
    std::memset(&f, ' ', sizeof f);
    f.lLength = f.lDecimals = f.lLabelWidth = f.lHeadingWidth = f.lValueWidth = 0;
    f.lValueOffset = f.lIdentOffset = f.lRightLabelOffset = f.lWidth = f.lLine = f.lColumn = 0;
    // lLines starts at one and cPlaced at 'Y'. All the other numbers are 0 and the other flags
    // 'N'.
    f.lLines = 1;
    f.lFieldNumber = f.lDescriptionWidth = 0;
    f.asHeadingWidths[0] = f.asHeadingWidths[1] = f.asHeadingWidths[2] = 0;
    f.sPushButton = 0;
    f.sOccurrence = 0; /* no entry of the command's list */
    f.cFailed = f.cRepeat = f.cControlPart = f.cCounted = f.cHeadingInControl = f.cNewPage = 'N';
    f.cOnChange = f.cFieldEntry = 'N';
    f.cPlaced = 'Y';
    f.cControlKind = 'N';
}

std::string MessageText(const char* text, int32_t length)
{
    if (!text || length < 1)
        return {};
    std::string t(text, static_cast<size_t>(std::min<int32_t>(length, 100)));
    // An all-blank text gives npos, and npos + 1 wraps to 0, so the whole string is erased and ""
    // is returned.
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

int32_t TypedLength(const char* text, size_t width)
{
    if (!text)
        return 0;
    // The length stops at the first NUL within width, and only trailing blanks are dropped. For
    // example, "  AB  " followed by NUL in a width of 10 gives 4.
    const size_t end = static_cast<size_t>(std::find(text, text + width, '\0') - text);
    return static_cast<int32_t>(dqov::text::TrimmedRight(std::string_view(text, end)).size());
}

namespace {

// Substitutes the texts for the template's %s conversions (with optional
// flags, width and precision) in order; "%%" is a percent sign and any
// other conversion stays as written, so a template can never read more
// than the texts given.
std::string FormatTemplate(const std::string& format, const std::string* texts, size_t count)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // The conversion is read as an optional "-", then width digits, then "." and precision
        // digits.
        size_t j = i + 1;
        const bool left = j < format.size() && format[j] == '-';
        if (left)
            ++j;
        size_t width = 0, precision = std::string::npos;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
            width = width * 10 + static_cast<size_t>(format[j++] - '0');
        if (j < format.size() && format[j] == '.') {
            precision = 0;
            ++j;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
                precision = precision * 10 + static_cast<size_t>(format[j++] - '0');
        }
        // For anything but s, a lone "%" is written and i is left unchanged. The characters after
        // it are then copied as plain text, so "%d" comes out as "%d".
        if (j >= format.size() || format[j] != 's') {
            out += '%';
            continue;
        }
        // Conversions beyond the texts given take an empty text, but still count.
        std::string value = next < count ? texts[next] : std::string();
        ++next;
        // A precision of npos means no cut. For example, "%-5.1s" with "AB" gives "A" followed by
        // four blanks, and "%5s" with "AB" gives three blanks then "AB".
        if (value.size() > precision)
            value.resize(precision);
        if (value.size() < width)
            value =
                left ? value + std::string(width - value.size(), ' ') : std::string(width - value.size(), ' ') + value;
        out += value;
        i = j;
    }
    return out;
}

}  // namespace

void ComposeMessageLine(const FFC_PAINT_STR* paint, int number, char* line, const std::string& a, const std::string& b,
                        const std::string& c)
{
    // The line is 67 characters, blanked first so that a short result leaves blanks behind it.
    std::memset(line, ' ', 67);
    std::string result;
    // Template numbers count from 1. Any number outside 1 to lTemplateCount, a missing paint
    // structure or a missing template table uses the plain fallback text.
    if (paint && paint->pTemplates && number >= 1 && number <= paint->lTemplateCount) {
        const char* entry = paint->pTemplates[number - 1];
        // A template entry is read up to its first NUL, or at most 70 characters.
        const std::string format(entry, strnlen(entry, 70));
        const std::string texts[3] = {a, b, c};
        result = FormatTemplate(format, texts, 3);
    } else {
        result = "Painter message " + std::to_string(number) + (a.empty() ? "" : " " + a) + (b.empty() ? "" : " " + b) +
                 (c.empty() ? "" : " " + c);
    }
    // A result longer than 67 characters is cut, and NULs in it become blanks.
    for (size_t i = 0; i < result.size() && i < 67; ++i)
        line[i] = result[i] == '\0' ? ' ' : result[i];
}

void UnexpectedReply(const char* routine, int reply)
{
    SMSG_sGetMessage(nullptr, 251, 16384, 0, 1, routine, reply);
}

bool PainterPresent(const DesignCommon& s)
{
    return P31O2_fPainterPresent(s.paint) != 0;
}

bool CursorAnswerInRange(int32_t row, int32_t column)
{
    // Both coordinates must lie within ±kFarthestCursor. For example, row -5 with column 1000 is
    // refused.
    return row >= -kFarthestCursor && row <= kFarthestCursor && column >= -kFarthestCursor &&
           column <= kFarthestCursor;
}

}  // namespace layout::design
