// Support routines of the screen design step: the pop-up window check, the
// attribute-flag rules of texts, multilingual texts and the screen title,
// the painter's message line, frame pieces, double-byte text lengths,
// alignment and control tests, a few painter requests and the comparisons
// of the sorts.
#include "layout/design/screen_design.h"

#include <algorithm>
#include <cstring>

#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/painter.h"
#include "layout/auto/layout_text.h"
#include "layout/layout.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"

using namespace layout::design;

namespace {

bool FrameBlank(char c)
{
    // A space and a NUL both count as an unset frame character.
    return c == ' ' || c == '\0';
}

int Sign(int value)
{
    // Reduces a memcmp result to -1, 0 or 1, since memcmp promises only the sign.
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// Marks compared as numbers field by field (line, column, kind, number).
int CompareMarks(const Mark& a, const Mark& b)
{
    // Line is compared first, then column, so an ascending sort follows reading order.
    if (a.line != b.line)
        return a.line < b.line ? -1 : 1;
    if (a.column != b.column)
        return a.column < b.column ? -1 : 1;
    if (a.kind != b.kind)
        return static_cast<unsigned char>(a.kind) < static_cast<unsigned char>(b.kind) ? -1 : 1;
    return Sign(std::memcmp(a.number, b.number, 4));
}

}  // namespace

extern "C" {

void P3097_CheckPopUpWindow(void)
{
    ScreenDesign& s = ScreenStep();
    POP_UP_DATA& p = PopUp();
    // Unless flag 45 is 'Y', room for a border is required: one line above the window and two
    // columns to its left.
    const bool border = s.flag(45) != 'Y';
    const bool title = s.windowTitle != 'N';
    const bool error = (border ? p.lLine - 1 : p.lLine) < 1 || p.lLine + p.lHeight > s.screenLines ||
                       (border ? p.lColumn - 2 : p.lColumn) < 1 || p.lColumn + p.lWidth + 2 > kScreenWidth ||
                       p.lWidth < 3 || p.lHeight < (title ? 5 : 4);
    s.windowError = error;
    s.firstInner = title ? p.lLine + 1 : p.lLine;
    const int32_t last = p.lLine + p.lHeight - 1;
    s.fourthLast = last - 3;
    // On 24-line screens the message goes on the last line and the keys on the two lines above it:
    // 12, 11 and 10. Otherwise the message goes two lines up and the keys on the last two lines:
    // 10, 12 and 11. The lines are set even when the window is in error.
    if (s.ctx->usScreenLines == 24) {
        s.bottomLines[0] = last;
        s.bottomLines[1] = last - 1;
        s.bottomLines[2] = last - 2;
    } else {
        s.bottomLines[0] = last - 2;
        s.bottomLines[1] = last;
        s.bottomLines[2] = last - 1;
    }
    p.lFirstUsable = s.firstInner;
    p.lLastUsable = s.fourthLast;
    p.lMessageLine = s.bottomLines[0];
    p.lKeyLine1 = s.bottomLines[1];
    p.lKeyLine2 = s.bottomLines[2];
}

void P3097_NormaliseAttributeFlags(void)
{
    char* flags = ScreenStep().textFlags;
    // When flag 0 or flag 1 is 'Y', every other of the 14 flags is cleared, and flag 0 wins if
    // both are set.
    if (flags[0] == 'Y' || flags[1] == 'Y') {
        const int keep = flags[0] == 'Y' ? 0 : 1;
        for (int i = 0; i < 14; ++i)
            if (i != keep)
                flags[i] = 'N';
    }
    bool seen = false;
    // Among flags 7 to 13 only the first 'Y' survives. If flags 8 and 11 are both 'Y', flag 11
    // becomes 'N'.
    for (int i = 7; i < 14; ++i) {
        if (flags[i] != 'Y')
            continue;
        if (seen)
            flags[i] = 'N';
        seen = true;
    }
}

void P3097_ResolveMultilingualText(void)
{
    ScreenDesign& s = ScreenStep();
    // The text is blanked first, so a failed fetch leaves blanks rather than stale text.
    std::memset(s.variableText, ' ', sizeof s.variableText);
    const std::string partition = dqov::text::Trim(s.ctx->acPartition, 3);
    const std::string language(s.ctx->acLanguage, 4);
    const std::string name = dqov::text::Trim(s.variable, sizeof s.variable);
    SSQL_AREA area;
    SSQL_SetLocation("P3097_06");
    SSQL_DeclareExt(&area,
                    "SELECT X61VAL FROM QV_DTA.QV_F61 WHERE     X61P_I = '%s' AND X61PLN = '%s' AND X61MTX = '%s'",
                    partition.c_str(), language.c_str(), name.c_str());
    SSQL_SQLDA *ca = nullptr, *da = nullptr;
    const unsigned short rc = SSQL_sRunExt(&area, &ca, &da, 1, SSQL_FIXED(s.variableText, sizeof s.variableText));
    if (rc == SSQL_RC_ERROR)
        FFC_SQL_Error(ca, "P3097_06");
    // The cursor is closed whatever the return code was.
    SSQL_sCloseExt(SSQL_SINGLE_ROW, &ca, &da);
    // Any return code other than OK, or a blank value, yields "N/A".
    if (rc != SSQL_RC_OK || dqov::text::Trim(s.variableText, sizeof s.variableText).empty())
        dqov::text::Pad(s.variableText, sizeof s.variableText, "N/A");
    const std::string text(s.variableText, sizeof s.variableText);
    // The short form is the first 8 characters after any leading blanks, so "  Customer number"
    // gives "Customer".
    const size_t first = std::min(text.find_first_not_of(' '), text.size());
    dqov::text::Pad(s.variableShort, sizeof s.variableShort, text.substr(first, 8));
}

void P3097_BuildScreenTitle(void)
{
    ScreenDesign& s = ScreenStep();
    FFC_PARSED_COMMAND& c = s.command;
    s.titleIdentifier = layout::PanelIdentifier(dqov::cmdparm::ParmText(c, "PANEL_ID").substr(0, 10),
                                                std::string_view(s.function->acFunction, 7), s.commandNumber);
    char text[40];
    dqov::text::Pad(text, sizeof text, dqov::cmdparm::ParmText(c, "PANEL_TITL"));
    // The length is reset and the text blanked before the resolver fills them.
    s.titleLength = 0;
    std::memset(s.titleText, ' ', sizeof s.titleText);
    P3125_ResolveTitleText(s.ctx, s.process, s.function, text, s.titleText, &s.titleLength, kScreenWidth, &s.titleStart,
                           nullptr);
}

void P3097_FormatMessageLine(int16_t sLength, int16_t sNumber, const char* pText)
{
    ScreenDesign& s = ScreenStep();
    ComposeMessageLine(s.paint, sNumber, s.message, MessageText(pText, sLength));
}

void P3097_BuildFrameLine(void)
{
    ScreenDesign& s = ScreenStep();
    const char* frame = s.ctx->acFrameChars;
    // When all four frame characters are unset, drawText is left as it is.
    if (std::all_of(frame, frame + 4, FrameBlank))
        return;
    if (s.framePiece != 'T' && s.framePiece != 'B') {
        // Pieces other than 'T' and 'B' set only the first character.
        s.drawText[0] = frame[3];
        return;
    }
    const int32_t n = std::clamp<int32_t>(s.length, 0, 256);
    // The line is filled with frame[0] and gets a corner at both ends: frame[1] on top and
    // frame[2] at the bottom. With a length of 1 both corners fall on the same cell.
    std::memset(s.drawText, frame[0], static_cast<size_t>(n));
    if (n >= 1) {
        const char corner = s.framePiece == 'T' ? frame[1] : frame[2];
        s.drawText[0] = corner;
        s.drawText[n - 1] = corner;
    }
}

void P3097_StartDisplayRequest(void)
{
    ScreenDesign& s = ScreenStep();
    char* h = s.displayHeader;
    std::memset(h, '0', 10);
    std::memset(h + 10, ' ', 42);
    h[58] = 'N';
    h[59] = s.process ? s.process->cProcessClass : ' ';
    std::memcpy(h + 60, "DIS", 3);
    int at = 63;
    // Six 2-byte function key values are written in this order into bytes 63 to 74, and the menu
    // style goes into byte 75.
    for (int key : {10, 1, 6, 24, 25, 26}) {
        std::memcpy(h + at, s.ctx->aFunctionKeys[key - 1].acValue, 2);
        at += 2;
    }
    h[at] = s.process ? s.process->cMenuStyle : ' ';
    s.displayStarted = 'Y';
}

void P3097_RightAlignKeyText(void)
{
    ScreenDesign& s = ScreenStep();
    layout::RightAlignText(s.drawText, std::clamp<int32_t>(s.length, 0, 256));
}

uint16_t P3097_usGetDbcsLength(FFC_CONTEXT* pContext, void*, uint16_t usLength, const char* pText, int32_t lSwitch)
{
    // The given length is returned unless the switch is set and the context is double-byte.
    if (!lSwitch || !pContext || pContext->cDoubleByte != 'Y')
        return usLength;
    std::string copy(pText, usLength);
    // An all-blank text leaves find_last_not_of at npos, and npos + 1 wraps to 0, so the whole
    // copy is erased.
    copy.erase(copy.find_last_not_of(' ') + 1);
    return SSNLS_usGetEbcdicLength(copy.c_str());
}

void P3097_ConvertToShiftText(FFC_CONTEXT* pContext, const char* pText, uint16_t usLength, char* pResult,
                              int32_t lSwitch)
{
    // memmove allows the text and the result to overlap.
    std::memmove(pResult, pText, usLength);
    layout::P3111_AdjustDbcsText(pContext, pResult, usLength, lSwitch);
}

char P3097_cGetAlignment(FFC_CONTEXT* pContext)
{
    const char kind = Field().cControlKind;
    const bool box = kind == 'X' || kind == 'R';
    // Check boxes and radio buttons are right-aligned in left-to-right contexts and left-aligned
    // in right-to-left ones. Every other kind is the reverse.
    return box != (pContext->cRightToLeft == 'Y') ? 'R' : 'L';
}

bool P3097_cHasControlCode(const char* pachCodes)
{
    for (int i = 0; i < 10; ++i) {
        const std::string code(pachCodes + 4 * i, 4);
        // The codes are compared as text, so "PB15" matches and "PB21" does not. Any code starting
        // with "DD" also matches.
        if ((code >= "PB01" && code <= "PB20") || (code >= "RB01" && code <= "RB99") || code.compare(0, 2, "DD") == 0 ||
            code == "CBOX")
            return true;
    }
    return false;
}

void P3097_ShowScreenOnce(void)
{
    ScreenDesign& s = ScreenStep();
    if (s.shownOnce)
        return;
    // The flag is latched before the request, so request 16 goes out at most once while it stays
    // set.
    s.shownOnce = true;
    P31O2_PainterRequest16(s.paint);
}

void P3097_GetDesignMode(void)
{
    ScreenDesign& s = ScreenStep();
    const int16_t reply = P31O2_sPainterRequest8(s.paint);
    // Reply 1 maps to 'R', reply 2 to 'S', and anything else to blank. A reply outside these is
    // reported only when a painter is present.
    s.designMode = reply == 1 ? 'R' : reply == 2 ? 'S' : ' ';
    if (s.designMode == ' ' && PainterPresent(s))
        UnexpectedReply("P3097_GetDesignMode", reply);
}

int P3097_CompareKeysUp(const void* p1, const void* p2)
{
    return CompareMarks(*static_cast<const Mark*>(p1), *static_cast<const Mark*>(p2));
}

int P3097_CompareKeysDown(const void* p1, const void* p2)
{
    // Negates the ascending order for a descending sort.
    return -CompareMarks(*static_cast<const Mark*>(p1), *static_cast<const Mark*>(p2));
}

int P3097_CompareTwoBytes(const void* p1, const void* p2)
{
    return Sign(std::memcmp(p1, p2, 2));
}

}  // extern "C"
