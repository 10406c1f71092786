// Inserting a new field into a designed screen: the field's definition and
// texts, the format it goes into (the record format, or the list of a
// subfile screen), the refusal of duplicates, and a complete field entry
// with its block, ready for the user to place.
#include "layout/design/screen_design.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "dqov/runcontrol/workfile.h"
#include "layout/auto/layout_text.h"
#include "params/field_texts.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"

namespace {

using namespace layout::design;

// The work-file slot given to every read of format field records in this file; the screen step's
// other files read the same field records through slot 13 as well.
constexpr uint16_t kSlot = 13;

// Shows the message naming the field, then sets the painter command to "FI  ", the same command
// set when the field list has no room.
void Refuse(int message, const std::string& name)
{
    ScreenMessage(message, name);
    std::memcpy(ScreenStep().painterCommand, "FI  ", 4);
}

// A visible field of that name in the format.
bool AlreadyThere(const ScreenFormat& format, const std::string& name)
{
    ScreenDesign& s = ScreenStep();
    FFC_WORK_RECORD r;
    ScreenKey(r, LAYOUT_KIND_RCDFLD, std::string(format.name, 8));
    // A key count of 2 makes the walk cover every field record filed under this format's kind and
    // name; it stops at the first return code other than '0'.
    for (char rc = WF_cReadFirst(s.ctx, kSlot, &r, 2); rc == '0'; rc = WF_cReadNext(s.ctx, kSlot, &r, 2)) {
        LAYOUT_FIELD_ENTRY f;
        std::memcpy(&f, r.acData, sizeof f);
        // Control-part entries, type 'T' entries and usage 'H' entries are not counted. The stored
        // name is compared in its bare form, so a stored prefixed name still matches the typed
        // one.
        if (f.cControlPart != 'Y' && f.cType != 'T' && f.cUsage != 'H' && BareName(s.ctx, f.acName) == name)
            return true;
    }
    return false;
}

// Whether the field list a new field goes to may take one more: the
// screen command's (its record formats') or the browse list's (format
// `target`) lists at most kListEntries fields, each counted once. Told when
// not, naming the field.
bool RoomInTheFieldList(int32_t target, char kind, const std::string& name)
{
    ScreenDesign& s = ScreenStep();
    std::set<int32_t> fields;
    for (int32_t n = 1; n <= static_cast<int32_t>(s.formats.size()); ++n) {
        const ScreenFormat& format = s.formats[n - 1];
        // For kind 'S' only the target format is counted; otherwise every format except the SFL
        // ones is. For example, with formats RCD, SFLCTL and SFL, kind 'R' counts formats 1 and 2,
        // while kind 'S' with target 3 counts only format 3.
        if (kind == 'S' ? n != target : std::memcmp(format.kind, "SFL   ", 6) == 0)
            continue;
        FFC_WORK_RECORD r;
        ScreenKey(r, LAYOUT_KIND_RCDFLD, std::string(format.name, 8));
        for (char rc = WF_cReadFirst(s.ctx, kSlot, &r, 2); rc == '0'; rc = WF_cReadNext(s.ctx, kSlot, &r, 2)) {
            LAYOUT_FIELD_ENTRY f;
            std::memcpy(&f, r.acData, sizeof f);
            // Fields are collected by field number in a set, so a record met in two formats counts
            // once. Usage 'H' fields count; type 'T' and control-part ones do not.
            if (f.cControlPart != 'Y' && f.cType != 'T')
                fields.insert(f.lFieldNumber);
        }
    }
    if (std::ssize(fields) < kListEntries)
        return true;
    const std::string text = "The screen's field list holds " + std::to_string(kListEntries) +
                             " fields, as many as it takes: " + name + " is not added.";
    // Only the message is raised here; the caller sets the painter command itself.
    SMSG_sGetMessage(nullptr, 180, 16384, 0, 1, text.c_str());
    return false;
}

std::string AttributeCodes(const FFC_ATTRIBUTE_LIST& list)
{
    // At most the array's size is taken even if usLength is larger. The text is then padded or cut
    // to 40 characters, the ten 4-character codes that P3097_cHasControlCode reads (10 × 4 = 40).
    std::string codes(list.acCodes, std::min<size_t>(list.usLength, sizeof list.acCodes));
    codes.resize(40, ' ');
    return codes;
}

}  // namespace

extern "C" void P3097_InsertField(void)
{
    ScreenDesign& s = ScreenStep();
    // Cleared first so that every early return leaves the insert marked as not done.
    s.inserted = false;
    const std::string name = TypedFieldName(s.ctx, s.fieldName);
    FFC_FIELD_DEFINITION def{};
    FFC_FIELD_TEXT text{};
    dqov::text::Pad(def.acName, 10, name);
    char local = 'N';
    if (name.empty() || Get_Function_Field(s.ctx, &local, &def, &text, nullptr) != '0')
        return Refuse(29, name);
    const std::string inputCodes = AttributeCodes(def.input), outputCodes = AttributeCodes(def.output);
    int32_t target = s.selected;
    char kind = 'R';
    // Only a SFLCTL format that is not the last format qualifies, so target + 1 exists. With 3
    // formats, selected 2 as SFLCTL qualifies; selected 3 does not.
    const bool control = target >= 1 && std::memcmp(s.formats[target - 1].kind, "SFLCTL", 6) == 0 &&
                         target < static_cast<int32_t>(s.formats.size());
    // When neither code list holds a control code, the painter is asked for the design mode. A
    // blank reply clears the command and the message and returns without a message. A reply of 'S'
    // moves the target to the following format.
    if (control && !P3097_cHasControlCode(inputCodes.c_str()) && !P3097_cHasControlCode(outputCodes.c_str())) {
        P3097_GetDesignMode();
        if (s.designMode == ' ') {
            std::memset(s.painterCommand, ' ', 4);
            std::memset(s.message, ' ', sizeof s.message);
            return;
        }
        kind = s.designMode;
        if (kind == 'S')
            ++target;
    }
    // Checked after the possible step to the next format, and also covers an unset selection.
    if (target < 1 || target > static_cast<int32_t>(s.formats.size()))
        return Refuse(29, name);
    const ScreenFormat& format = s.formats[target - 1];
    if (AlreadyThere(format, name))
        return Refuse(30, name);
    // RoomInTheFieldList has already shown its message, so only the command is set here.
    if (!RoomInTheFieldList(target, kind, name)) {
        std::memcpy(s.painterCommand, "FI  ", 4);
        return;
    }

    s.current = 1;
    LAYOUT_FIELD_ENTRY& f = WorkElement(1);
    BlankFieldEntry(f);
    f.lLines = 0;
    // The entry keeps the prefixed form of the name, while AlreadyThere compares bare names.
    std::memcpy(f.acName, PrefixedName(s.ctx, name.c_str()).data(), 10);
    f.cType = def.cType;
    f.lLength = def.lLength;
    f.lDecimals = def.lDecimals;
    f.cEditCode = def.cEditCode;
    std::memcpy(f.acEditWord, def.acEditWord, 24);
    P3097_ConvertToShiftText(s.ctx, text.acLabel, 15, f.acLabel, s.adjLabels);
    P3097_ConvertToShiftText(s.ctx, text.acDescription, 40, f.acDescription, s.adjDescriptions);
    for (int k = 0; k < 3; ++k)
        P3097_ConvertToShiftText(s.ctx, text.acColumnHeadings[k], 20, f.acHeadings[k], s.adjHeadings);
    int32_t w[7] = {0, 0, 0, 0, 0, 0, 0};
    // The seven widths are used as follows: w[0] is the label width, w[1] to w[3] are the heading
    // widths, w[4] is the heading width and w[6] is the description width.
    P8061_sGetMultilingualFieldTexts(s.ctx, def.acName, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], s.msgQueue);
    layout::MoveHeadingsDown(f.acHeadings);
    // Non-zero heading widths are packed from slot 2 downward. With w = {_, 0, 12, 18}, slot 2
    // gets 18 and slot 1 gets 12, and slot 0 is left untouched.
    int at = 2;
    for (int k = 2; k >= 0; --k)
        if (w[1 + k] > 0)
            f.asHeadingWidths[at--] = static_cast<int16_t>(w[1 + k]);
    f.lHeadingWidth = w[4];
    const bool across = std::memcmp(s.command.acParms + 2238, "ACROSS", 6) == 0;
    // The label takes its multilingual width for ACROSS commands and for list fields. Otherwise it
    // is 15.
    f.lLabelWidth = across || kind == 'S' ? w[0] : 15;
    // A non-positive common width falls back to 40. Record fields whose description is wider than
    // this are refused with message 31's neighbour, message 32.
    const int32_t common = s.commonDescription > 0 ? s.commonDescription : 40;
    if (kind == 'R' && w[6] > common)
        return Refuse(32, name);
    // An odd width is rounded up: 35 becomes 36, and 40 stays 40.
    f.lDescriptionWidth = common % 2 != 0 ? common + 1 : common;
    if (s.ctx->cRightToLeft == 'Y') {
        layout::RightAlignText(f.acDescription, 40);
        for (auto& heading : f.acHeadings)
            layout::RightAlignText(heading, 20);
    }
    bool valid = true;
    char controlKind = 'N';
    int16_t number = 0;
    FLDCHK_sCheckNameCharacters(s.ctx, f.acName, f.cType, 10, inputCodes.c_str(), 10, outputCodes.c_str(), &valid,
                                s.msgQueue, f.lLength, &controlKind, &number);
    f.cControlKind = controlKind;
    f.sPushButton = number;
    char letter = static_cast<char>(s.identification);
    // The strchr test also matches the string's terminator, hence the separate '\0' test.
    if (std::strchr("LCDN", letter) == nullptr || letter == '\0')
        letter = s.defaultLetter;
    // For example, a letter of 'C' with control kind 'X' becomes 'L', and control kind 'B' always
    // becomes 'N'. The result is kept as the default for the next insert.
    if (controlKind == 'B')
        letter = 'N';
    else if ((controlKind == 'R' || controlKind == 'X') && letter != 'N')
        letter = 'L';
    s.defaultLetter = letter;
    std::memset(f.acInputFlags, '0', sizeof f.acInputFlags);
    std::memset(f.acOutputFlags, '0', sizeof f.acOutputFlags);
    std::memcpy(f.acInputFlags, "010", 3);
    std::memcpy(f.acOutputFlags, "100", 3);
    f.cUsage = f.cUsage1 = f.cUsage2 = 'B';
    f.cInOutCond = 'N';
    int32_t valueWidth = 0;
    char shift = ' ';
    FLDCHK_sCheckFieldAttributes(s.ctx, f.acName, f.cType, ' ', f.lLength, f.lDecimals, f.cEditCode, f.acEditWord,
                                 &valueWidth, f.acEditMask, &shift, &valid, 'D', s.msgQueue, controlKind, s.sysFlags);
    f.cShift = shift;
    f.lValueWidth = valueWidth;
    std::memcpy(f.acDisplayText, f.acEditMask, sizeof f.acDisplayText);
    f.cIdentification = kind == 'S' ? 'N' : letter;
    f.cHeadingInControl = kind == 'S' ? 'Y' : 'N';
    f.cFieldEntry = 'Y';
    f.cControlPart = 'N';
    f.cNewPage = 'N';
    f.cFailed = f.cPlaced = f.cCounted = 'N';
    f.cRepeat = 'N';
    // Line and column 0 leave the field unplaced until the user places it.
    f.lLine = f.lColumn = 0;
    // The block is computed only after every size and width above is set. The record number is
    // taken after that.
    P3097_ComputeFieldBlock();
    f.lFieldNumber = NewRecordNumber();
    std::memcpy(s.selName, f.acName, 10);
    std::memcpy(s.selFormat, format.name, 8);
    s.selKind = kind;
    const std::string record = RecordNumber(f.lFieldNumber);
    // Only the first four characters of the record number are kept.
    std::memcpy(s.selNumber, record.data(), 4);
    s.selFormatIndex = target;
    s.found = 'Y';
    s.inserted = true;
    ScreenMessage(31, name);
    std::memcpy(s.painterCommand, "FP  ", 4);
}
