// The screen design step (DC_P3097): registers the function's screens with
// the painter, and designs the one chosen: it draws the screen image, runs
// the painter dialogue until the user leaves the screen, and writes a
// changed design back into the commands.
#include "layout/design/screen_design.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/named_lists.h"
#include "dqov/runcontrol/painter.h"
#include "dqov/runcontrol/record_store.h"
#include "dqov/runcontrol/workfile.h"
#include "layout/command_reader.h"
#include "layout/layout.h"
#include "params/field_texts.h"
#include "params/fixed_text.h"

namespace layout::design {

namespace {

// Work-file slot for the SYSFLAGS, GROUPNAM and RCDFLD reads made directly here.
constexpr uint16_t kSlot = 13;

// A number the checker keeps as a double in a GROUPNAM record; bytes it
// never wrote (blanks) count as 0.
double GroupNumber(const FFC_WORK_RECORD& r, size_t at)
{
    if (std::all_of(r.acData + at, r.acData + at + 8, [](char c) { return c == ' '; }))
        return 0.0;
    double value = 0.0;
    // The eight bytes are copied into the double rather than read in place, so the data's
    // alignment does not matter.
    std::memcpy(&value, r.acData + at, sizeof value);
    return value;
}

// The GROUPNAM number at data offset 136 of a group or list name; a blank
// name or "*NONE" counts as 0, and so does a group without record.
double GroupMark(const char* name)
{
    ScreenDesign& s = ScreenStep();
    const std::string n = dqov::text::Trim(name, 10);
    if (n.empty() || n == "*NONE")
        return 0.0;
    FFC_WORK_RECORD r;
    ScreenKey(r, LAYOUT_KIND_GROUPNAM, n);
    if (WF_cReadFirst(s.ctx, kSlot, &r, 2) != '0')
        return 0.0;
    return GroupNumber(r, 136);
}

// Turns an absent text into an empty string so the painter calls always get a string.
const char* Text(const char* text)
{
    return text ? text : "";
}

int16_t RegisterFormats(int32_t number, const char* name, int16_t registered)
{
    ScreenDesign& s = ScreenStep();
    // With no text table, every heading and title comes out as an empty string.
    const FFC_PAINT_TEXTS empty{};
    const FFC_PAINT_TEXTS& t = s.texts ? *s.texts : empty;
    s.commandNumber = number;
    s.commandSecond = 0;
    std::memcpy(s.commandName, name, 10);
    RecordKey(LAYOUT_KIND_RCDFMT, std::string(name, 10), CommandQualifier(), 3);
    for (P3097_ReadFirst(); s.last == '0'; P3097_ReadNext()) {
        RCDFMT_DATA d;
        std::memcpy(&d, s.record.acData, sizeof d);
        // Compared on all six bytes, so only "SFL" formats are left out and "SFLCTL" formats are
        // registered.
        if (std::memcmp(d.acKind, "SFL   ", 6) == 0)
            continue;
        /* the painter numbers its objects in 16 bits from 1: a list full at
           32,767 takes no more (a number past it would wrap to 1, which
           starts the list afresh and drops every object offered before) */
        if (registered == INT16_MAX)
            break;
        P31O2_AddPainterObject(s.paint, number, name, d.acFormat, d.acKind, ++registered, Text(t.apszScreenHeadings[0]),
                               Text(t.apszScreenHeadings[1]), Text(t.apszScreenHeadings[2]),
                               Text(t.apszScreenHeadings[3]), Text(t.pszScreenTitle));
    }
    // The count carries on from command to command, so objects are numbered 1, 2, ... over all the
    // screens of the function.
    return registered;
}

void LoadFormats()
{
    ScreenDesign& s = ScreenStep();
    s.formats.clear();
    s.selected = 0;
    RecordKey(LAYOUT_KIND_RCDFMT, std::string(s.commandName, 10), CommandQualifier(), 3);
    // Reads at most kScreenFormats formats; selected is the 1-based position of the format named
    // selectedFormat, and stays 0 when it is not among those read.
    for (P3097_ReadFirst(); s.last == '0' && s.formats.size() < kScreenFormats; P3097_ReadNext()) {
        RCDFMT_DATA d;
        std::memcpy(&d, s.record.acData, sizeof d);
        ScreenFormat f;
        std::memcpy(f.name, d.acFormat, 8);
        f.first = d.lFirstLine;
        f.last = d.lLastLine;
        std::memcpy(f.kind, d.acKind, 6);
        f.subfilePage = d.lSubfilePage;
        f.subfileSize = d.lSubfileSize;
        f.entries = d.lEntries;
        f.counted = d.lCounted;
        f.headingLines = d.lHeadingLines;
        s.formats.push_back(f);
        if (std::memcmp(f.name, s.selectedFormat, 8) == 0)
            s.selected = static_cast<int32_t>(s.formats.size());
    }
}

void LoadPopUp()
{
    ScreenDesign& s = ScreenStep();
    std::memset(s.popData, 0, sizeof s.popData);
    s.originLine = s.originColumn = 0;
    s.usableWidth = kScreenWidth;
    if (!s.popUp)
        return;
    RecordKey(LAYOUT_KIND_POP_UP, PopUpName(), {}, 2);
    P3097_ReadFirst();
    if (s.last == '0')
        std::memcpy(s.popData, s.record.acData, sizeof s.popData);
    const POP_UP_DATA& p = PopUp();
    s.originLine = p.lLine - 1;
    s.originColumn = p.lColumn - 1;
    s.usableWidth = p.lWidth - 2;
}

// The command's text-map name, settled and written into its text parameter.
void SettleTextMap()
{
    ScreenDesign& s = ScreenStep();
    P3097_ReadCommandRecord();
    // A command record that cannot be read ('0' is success) leaves the text parameter and the map
    // name as they were.
    if (s.last != '0')
        return;
    char* text = ParmAddress(s.command, "TEXTS", 0, 0);
    if (!text)
        return;
    // no name free: the command keeps its texts as they are, and the
    // screen's designed texts are not stored (the job is told)
    s.textMap = SettleTextMapName(s, s.commandNumber, text, s.commandName);
    if (s.textMap.empty())
        return;
    dqov::text::Pad(text, 20, s.textMap);
    RS_PutCommandRecord(s.ctx, &s.command, sizeof s.command);
}

char TitleWanted()
{
    ScreenDesign& s = ScreenStep();
    return layout::ScreenTitleLine(s.ctx, s.command);
}

// Steps 2 to 8 of one screen: its image drawn from its records.
void BuildScreen()
{
    ScreenDesign& s = ScreenStep();
    // The request left pending is handed to the painter once and then blanked; "DIS" makes
    // P3097_DesignScreen go on to an exchange.
    std::memcpy(s.painterCommand, s.pendingRequest, 4);
    std::memset(s.pendingRequest, ' ', 4);
    std::memcpy(s.pending, "DIS", 3);
    s.size = kScreenCells;
    s.width = kScreenWidth;
    s.attributeUndo.clear();
    s.markCount = 0;
    LoadPopUp();
    LoadFormats();
    SettleTextMap();
    s.title = TitleWanted();
    s.windowTitle = s.title;
    // The pop-up window is checked after its record, the formats and the title choice are loaded.
    if (s.popUp)
        P3097_CheckPopUpWindow();
    // The image is cleared before the header, title and function-key lines and the format fields
    // are drawn into it.
    std::memset(s.chars, ' ', sizeof s.chars);
    std::memset(s.kinds, ' ', sizeof s.kinds);
    std::memset(s.owners, 0, sizeof s.owners);
    s.textCount = 0;
    s.commonDescription = 0;
    P3097_DrawHeaderLines();
    if (s.title == 'Y')
        P3097_DrawTitleLine();
    P3097_DrawFunctionKeyLines();
    s.selFormatIndex = s.selected;
    P3097_LoadFormatFields();
    // A subfile control format with a format after it also brings in the fields of that next
    // format, the same pair ShownFormats gives; the selected index is put back afterwards.
    if (s.selected >= 1 && std::memcmp(s.formats[s.selected - 1].kind, "SFLCTL", 6) == 0 &&
        s.selected < static_cast<int32_t>(s.formats.size())) {
        s.selFormatIndex = s.selected + 1;
        P3097_LoadFormatFields();
    }
    s.selFormatIndex = s.selected;
    P3097_SetFormatLines();
    if (s.popUp) {
        s.homeLine = PopUp().lLine;
        s.homeColumn = PopUp().lColumn;
    } else {
        s.homeLine = 3;
        s.homeColumn = s.mirror() == 'Y' ? 79 : 2;
    }
    s.cursorLine = s.homeLine;
    s.cursorColumn = s.homeColumn;
    s.ruler = 'N';
    s.rulerLine = s.rulerColumn = 1;
    std::memset(s.message, ' ', sizeof s.message);
}

// Gone: the painter is no longer there; Refused: the cursor answer was out of range; Taken: the
// answer was kept.
enum class Answer { Gone, Refused, Taken };

// One exchange of the screen with the painter. An answer whose cursor lies
// far off any screen is refused as it is read: the cursor stays where it
// was, the painter is asked the same again with message 27.
Answer Exchange()
{
    ScreenDesign& s = ScreenStep();
    P3097_DrawPopUpFrame();
    P3097_DrawRuler();
    P3097_ShowScreenOnce();
    char screen[2000];
    // The painter gets a blank 2000-character screen with the image copied in from chars + 1,
    // since the image cells are numbered from 1.
    std::memset(screen, ' ', sizeof screen);
    std::memcpy(screen, s.chars + 1, kScreenCells);
    int16_t fieldValue = 0;
    char asked[4];
    // The request is kept so that a refused answer can put it back.
    std::memcpy(asked, s.painterCommand, 4);
    int32_t line = s.cursorLine, column = s.cursorColumn;
    P31O2_sPainterCommand(s.textLine, s.textFlags, &fieldValue, s.painterCommand, &line, &column, screen, s.message,
                          s.fieldName, &s.identification, nullptr, nullptr, nullptr, s.paint);
    // The ruler is taken out of the image before the answer is judged, so it is gone whatever the
    // outcome.
    P3097_UndoRuler();
    if (!PainterPresent(s))
        return Answer::Gone;
    if (!CursorAnswerInRange(line, column)) {
        std::memcpy(s.painterCommand, asked, 4);
        ScreenMessage(27);
        return Answer::Refused;
    }
    // The cursor is moved only for an answer that is taken.
    s.cursorLine = line;
    s.cursorColumn = column;
    return Answer::Taken;
}

}  // namespace

ScreenDesign& ScreenStep()
{
    // One design state, built on first use; P3097_DesignScreens resets it at each start.
    static ScreenDesign step;
    return step;
}

LAYOUT_FIELD_ENTRY& WorkElement(int element)
{
    // Elements are numbered from 1 in the work block.
    return ScreenStep().work[element - 1];
}

LAYOUT_FIELD_ENTRY& Field()
{
    return WorkElement(ScreenStep().current);
}

POP_UP_DATA& PopUp()
{
    // The pop-up record's bytes as kept in popData, seen as pop-up data.
    return *reinterpret_cast<POP_UP_DATA*>(ScreenStep().popData);
}

void ScreenMessage(int number, const std::string& text)
{
    P3097_FormatMessageLine(static_cast<int16_t>(text.size()), static_cast<int16_t>(number), text.c_str());
}

std::string RecordNumber(int32_t number)
{
    char digits[4];
    // Field numbers are matched in records as four digits.
    FIX_LongToDigits(&number, 4, digits);
    return std::string(digits, 4);
}

char FormatKindLetter(const ScreenFormat& f)
{
    // RECORD and SFLCTL formats give 'R' and every other kind 'S', the letters SetChanged tells
    // apart.
    return std::memcmp(f.kind, "RECORD", 6) == 0 || std::memcmp(f.kind, "SFLCTL", 6) == 0 ? 'R' : 'S';
}

void ScreenKey(FFC_WORK_RECORD& r, const char* kind, const std::string& name, const std::string& qualifier)
{
    WF_BlankRecord(ScreenStep().ctx, &r);
    std::memcpy(r.acKind, kind, 10);
    // Name and qualifier are copied up to the size of their fields; whatever is shorter leaves the
    // rest as WF_BlankRecord set it.
    std::memcpy(r.acName, name.data(), std::min(name.size(), sizeof r.acName));
    std::memcpy(r.acQualifier, qualifier.data(), std::min(qualifier.size(), sizeof r.acQualifier));
}

std::string CommandQualifier()
{
    const ScreenDesign& s = ScreenStep();
    char q[10];
    // The qualifier starts blank, so any bytes FIX_CommandNumbers leaves unwritten stay blank.
    std::memset(q, ' ', sizeof q);
    FIX_CommandNumbers(s.commandNumber, s.commandSecond, q);
    return std::string(q, 10);
}

std::string PopUpName()
{
    const ScreenDesign& s = ScreenStep();
    int32_t number = s.commandNumber, second = s.commandSecond;
    char n[30];
    // Number and second take 15 digits each, making the 30-character pop-up name.
    FIX_LongToDigits(&number, 15, n);
    FIX_LongToDigits(&second, 15, n + 15);
    return std::string(n, 30);
}

std::vector<int32_t> ShownFormats()
{
    const ScreenDesign& s = ScreenStep();
    const int32_t formats = static_cast<int32_t>(s.formats.size());
    // Nothing is shown when no format is selected or the index lies past the formats read.
    if (s.selected < 1 || s.selected > formats)
        return {};
    if (s.selected < formats && std::memcmp(s.formats[s.selected - 1].kind, "SFLCTL", 6) == 0)
        return {s.selected, s.selected + 1};
    return {s.selected};
}

bool ReadFieldRecord(const std::string& number)
{
    ScreenDesign& s = ScreenStep();
    // Preset to not found, so an empty list of shown formats reports no record.
    s.last = '1';
    for (int32_t index : ShownFormats()) {
        ScreenKey(s.record, LAYOUT_KIND_RCDFLD, std::string(s.formats[index - 1].name, 8), number);
        // The first shown format holding the number wins and leaves its record in s.record.
        P3097_ReadFirstBySecondKey();
        if (s.last == '0')
            return true;
    }
    return false;
}

void DeleteFieldRecord(const std::string& number)
{
    if (ReadFieldRecord(number))
        P3097_ReadAndDeleteBySecondKey();
}

int32_t NewRecordNumber()
{
    ScreenDesign& s = ScreenStep();
    // the numbers of the screen's fields, and their four digits: a field is
    // found by the one and written back once by the other
    std::set<int32_t> taken;
    // Both the full number and its last four digits are taken, since a field is found by the one
    // and written back under the other.
    for (const ScreenFormat& format : s.formats) {
        FFC_WORK_RECORD r;
        ScreenKey(r, LAYOUT_KIND_RCDFLD, std::string(format.name, 8));
        for (char rc = WF_cReadFirst(s.ctx, kSlot, &r, 2); rc == '0'; rc = WF_cReadNext(s.ctx, kSlot, &r, 2)) {
            LAYOUT_FIELD_ENTRY f;
            std::memcpy(&f, r.acData, sizeof f);
            taken.insert(f.lFieldNumber);
            taken.insert(f.lFieldNumber % 10000);
        }
    }
    // Counts down from the last number given (9999 at the start); with 9998 and 19997 taken, 9998
    // and 9997 are skipped and 9996 returned. The search stops at 1.
    do
        s.nextSequence -= 1;
    while (s.nextSequence > 1 && taken.count(static_cast<int32_t>(s.nextSequence)) > 0);
    return static_cast<int32_t>(s.nextSequence);
}

void RecordKey(const char* kind, const std::string& name, const std::string& qualifier, uint16_t parts)
{
    ScreenDesign& s = ScreenStep();
    P3097_BlankRecord();
    std::memcpy(s.record.acKind, kind, 10);
    std::memcpy(s.record.acName, name.data(), std::min(name.size(), sizeof s.record.acName));
    std::memcpy(s.record.acQualifier, qualifier.data(), std::min(qualifier.size(), sizeof s.record.acQualifier));
    // The key is built in s.record, and keyCount is how many of its parts the P3097 reads use.
    s.keyCount = parts;
}

void RewriteFieldRecord()
{
    ScreenDesign& s = ScreenStep();
    if (!ReadFieldRecord(RecordNumber(Field().lFieldNumber)))
        return;
    // The offsets are taken out before the field's bytes overwrite the record's data and put back
    // before the update.
    P3097_RemoveOffsets();
    std::memcpy(s.record.acData, &Field(), sizeof(LAYOUT_FIELD_ENTRY));
    P3097_AddOffsets();
    P3097_UpdateBySecondKey();
}

void RewritePopUpRecord()
{
    ScreenDesign& s = ScreenStep();
    RecordKey(LAYOUT_KIND_POP_UP, PopUpName(), {}, 2);
    P3097_ReadFirst();
    // Only an existing pop-up record is rewritten.
    if (s.last != '0')
        return;
    std::memcpy(s.record.acData, s.popData, sizeof s.popData);
    P3097_UpdateRecord();
}

void SetChanged(char kind)
{
    ScreenDesign& s = ScreenStep();
    // Every kind sets anyChanged; a letter other than T, R or S sets nothing else.
    s.anyChanged = 'Y';
    if (kind == 'T')
        s.textsChanged = 'Y';
    else if (kind == 'R')
        s.recordChanged = 'Y';
    else if (kind == 'S')
        s.listChanged = 'Y';
}

}  // namespace layout::design

using namespace layout::design;

extern "C" {

void P3097_DesignScreens(FFC_CONTEXT* pContext, const FFC_PROCESS_DEFINITION* pProcess,
                         const FFC_FUNCTION_DEFINITION* pFunction, FFC_CHECK_STATE* pState, char* pachOptionFlags,
                         const char* pachMsgQueue, FFC_PAINT_STR* pPaint)
{
    ScreenDesign& s = ScreenStep();
    // The whole state is reset before any pointer is kept; the message queue name is copied only
    // when given.
    s = ScreenDesign{};
    s.ctx = pContext;
    s.process = pProcess;
    s.function = pFunction;
    s.state = pState;
    s.optionFlags = pachOptionFlags;
    if (pachMsgQueue)
        std::memcpy(s.msgQueue, pachMsgQueue, 10);
    s.paint = pPaint;
    // Without context, painter or check state nothing is done, not even the closing steps below.
    if (!pContext || !pPaint || !pState)
        return;
    pPaint->lMode = 1;
    s.texts = static_cast<const FFC_PAINT_TEXTS*>(pPaint->pTextTable);
    uint16_t size = LAYOUT_ENTRY_SIZE, count = 2;
    void* block = nullptr;
    // The work block of two entries is obtained first; only when it is there does the design
    // start.
    if (qvrmm1(pContext, 'R', kScreenWorkList, &size, &count, &block) == QVRMM_OK) {
        s.work = static_cast<LAYOUT_FIELD_ENTRY*>(block);
        P8061_GetSessionDesignAdjustAttributes(pContext, &s.adjHeadings, &s.adjLabels, &s.adjDescriptions, &s.adjTexts);
        s.nextSequence = 9999.0;
        s.defaultLetter = 'D';
        // 23 screen lines when the first system flag is 'Y' and the second is not, else 24.
        s.screenLines = pState->acSystemFlags[0] == 'Y' && pState->acSystemFlags[1] != 'Y' ? 24 - 1 : 24;
        P3097_StartScreenDesign();
        P3097_ScanScreenCommands();
    }
    // The closing steps run whether or not the block was obtained; the work pointer is then
    // dropped so no later call uses it.
    std::fill(s.buffer.begin(), s.buffer.end(), ' ');
    char name[41];
    std::snprintf(name, sizeof name, "%-40s", "DC_P3097");
    qvrmm5(pContext, name);
    s.work = nullptr;
}

void P3097_ScanScreenCommands(void)
{
    ScreenDesign& s = ScreenStep();
    // Without a SYSFLAGS record every flag stays 'N'.
    std::memset(s.sysFlags, 'N', sizeof s.sysFlags);
    FFC_WORK_RECORD r;
    ScreenKey(r, "SYSFLAGS  ", {});
    if (WF_cReadFirst(s.ctx, kSlot, &r, 1) == '0')
        std::memcpy(s.sysFlags, r.acData, sizeof s.sysFlags);
    // Clearing the system flags here comes after screenLines was set in P3097_DesignScreens, so it
    // does not change that count.
    if (s.flag(45) == 'Y')
        s.state->acSystemFlags[0] = s.state->acSystemFlags[1] = 'N';
    auto source = std::make_unique<FFC_SOURCE_COMMAND>();
    std::memset(source.get(), 0, sizeof *source);
    int16_t registered = 0, commands = 0;
    while (LAYOUT_chReadNextCommand(s.ctx, source.get()) == '0') {
        // The highest command line seen is what MarkTextMapsInUse receives, counted over every
        // command, not only screen commands.
        commands = std::max(commands, source->sLine);
        const std::string name = dqov::text::Trim(source->acName, 10);
        // Only main lines (subline 0) of DISPLAY, REQUEST and POP_UP commands offer screens.
        if ((name != "DISPLAY" && name != "REQUEST" && name != "POP_UP") || source->sSubLine != 0)
            continue;
        if (!FindCommand(s.ctx, source->sLine, 0, s.command))
            continue;
        // A command whose group or list name at either parameter offset has a nonzero GROUPNAM
        // number offers no screen.
        if (GroupMark(s.command.acParms + 1061) != 0.0 || GroupMark(s.command.acParms + 2228) != 0.0)
            continue;
        P31O2_ShowStatusText(source->acName, 10);
        registered = RegisterFormats(source->sLine, source->acName, registered);
    }
    MarkTextMapsInUse(s, commands);
    // With no screen registered the user is told and the painter is not asked for a choice.
    if (registered == 0) {
        P31O2_IssueText(Text(s.texts ? s.texts->pszNoScreen : nullptr));
        return;
    }
    P3097_StartDisplayRequest();
    std::memcpy(s.paint->acTextLine, s.displayHeader, sizeof s.paint->acTextLine);
    // Each choice names a command, its second number and a format; the loop ends when the painter
    // is absent, has gone during a design, or answers -1.
    while (PainterPresent(s) && !s.painterGone && P31O2_sPainterRequest11(s.paint) != -1) {
        s.commandNumber = s.paint->lChosenCommand;
        s.commandSecond = s.paint->lChosenSecond;
        std::memcpy(s.commandName, s.paint->acChosenCommandName, 10);
        std::memcpy(s.selectedFormat, s.paint->acChosenFormatName, 10);
        // A command name starting with POP_UP makes the design a pop-up one.
        s.popUp = std::memcmp(s.commandName, "POP_UP", 6) == 0;
        P3097_DesignScreen();
    }
    // The registered objects are freed once no more screens are chosen.
    P31O2_FreePainterObjects(s.paint);
}

void P3097_DesignScreen(void)
{
    ScreenDesign& s = ScreenStep();
    for (;;) {
        // Each pass of the outer loop starts with no change marked and saves the screen's records
        // before building, so a vanished painter can have them restored.
        s.anyChanged = s.recordChanged = s.listChanged = s.textsChanged = s.popChanged = 'N';
        std::memset(s.pendingRequest, ' ', 4);
        s.shownOnce = false;
        P3097_SaveScreenRecords();
        BuildScreen();
        for (;;) {
            // pending is read before each exchange: END writes a changed design back and ends, RSS
            // starts a fresh pass with flags reset and records saved again, RS2 rebuilds keeping
            // both.
            if (std::memcmp(s.pending, "END", 3) == 0) {
                if (s.anyChanged == 'Y')
                    P3097_WriteBackScreen();
                return;
            }
            if (std::memcmp(s.pending, "RSS", 3) == 0)
                break;
            if (std::memcmp(s.pending, "RS2", 3) == 0) {
                BuildScreen();
                continue;
            }
            const Answer answer = Exchange();
            if (answer == Answer::Gone) {
                // The painter went away: the screen is left as it was.
                P3097_RestoreScreenRecords();
                // Marking nothing changed and the painter gone makes P3097_ScanScreenCommands
                // leave its choice loop.
                s.anyChanged = 'N';
                s.painterGone = true;
                return;
            }
            // A refused answer goes straight to another exchange, with message 27 set by Exchange.
            if (answer == Answer::Taken)
                P3097_RunPainterDialogue();
        }
    }
}

}  // extern "C"
