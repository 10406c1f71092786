// Pop-up windows: the checks of a POP_UP command's position and size, the
// computed lines of its POP_UP record, its *AUTO identifier and title.
#include "layout/auto/screen_state.h"

#include <cstring>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/workfile.h"
#include "layout/layout.h"
#include "params/fixed_text.h"

namespace layout::screen {

namespace {

void PopUpKey(FFC_WORK_RECORD& r)
{
    Dialogue& d = Screen();
    WF_BlankRecord(d.ctx, &r);
    std::memcpy(r.acKind, LAYOUT_KIND_POP_UP, 10);
    int32_t line = d.state->lLine, second = d.state->lLineWord;
    FIX_LongToDigits(&line, 15, r.acName);
    FIX_LongToDigits(&second, 15, r.acName + 15);
}

bool PositionSound(const POP_UP_DATA& p)
{
    const Dialogue& d = Screen();
    const bool framed = d.noFrame != 'Y';
    return (framed ? p.lLine - 1 : p.lLine) >= 1 && p.lLine + p.lHeight <= d.screenLines &&
           (framed ? p.lColumn - 2 : p.lColumn) >= 1 && p.lWidth + p.lColumn + 2 <= 80 && p.lWidth >= 3 &&
           p.lHeight >= (d.stdHead != 'N' ? 5 : 4);
}

void ComputeLines(POP_UP_DATA& p)
{
    const Dialogue& d = Screen();
    const int32_t b = p.lLine + p.lHeight - 1;
    p.lFirstUsable = p.lLine + (d.stdHead != 'N' ? 1 : 0);
    if (d.processStyle != 'Y') {
        p.lMessageLine = b;
        p.lLastUsable = b - 2;
        p.lKeyLine1 = p.lKeyLine2 = b - 1;
        return;
    }
    p.lLastUsable = b - 3;
    if (d.ctx->usScreenLines == 24) {
        p.lMessageLine = b;
        p.lKeyLine1 = b - 1;
        p.lKeyLine2 = b - 2;
    } else {
        p.lMessageLine = b - 2;
        p.lKeyLine1 = b;
        p.lKeyLine2 = b - 1;
    }
}

}  // namespace

void P3111_SizePopUp()
{
    Dialogue& d = Screen();
    FFC_WORK_RECORD r;
    PopUpKey(r);
    char line[4];
    int32_t lineNumber = d.state->lLine;
    FIX_LongToDigits(&lineNumber, 4, line);
    if (WF_cReadFirst(d.ctx, LAYOUT_CURSOR_SLOT, &r, 2) != '0') {
        IssueFinding(Msg::PopUpOutOfRange, std::string(line, 4));
        d.error = true;
        return;
    }
    POP_UP_DATA& p = d.popUp;
    std::memcpy(&p, r.acData, sizeof p);
    if (!PositionSound(p)) {
        IssueFinding(Msg::PopUpOutOfRange, std::string(line, 4));
        d.error = true;
        return;
    }
    ComputeLines(p);
    if (d.stdHead != 'N') {
        // "*AUTO" becomes the identifier it stands for where that fits the
        // record's ten characters; a longer one (a function name of seven
        // characters and a line past 999) is never kept cut: the record
        // keeps "*AUTO", and every reader makes the identifier whole.
        char title[40];
        int32_t length = 0, start = 0;
        P3125_ResolveTitleText(d.ctx, d.process, d.function, p.acTitle, title, &length, p.lWidth - 3, &start, nullptr);
        const std::string identifier =
            layout::PanelIdentifier(std::string_view(p.acTitleId, 10), std::string_view(d.function->acFunction, 7),
                                    d.state->lLine);
        if (identifier.size() <= sizeof p.acTitleId)
            dqov::text::Pad(p.acTitleId, sizeof p.acTitleId, identifier);
        if (identifier != "*NONE" && layout::ShowsPopUpIdentifier(d.ctx) &&
            static_cast<int32_t>(identifier.size()) + length + 2 > p.lWidth)
            IssueFinding(Msg::PopUpTooNarrow, "");
    }
    std::memcpy(r.acData, &p, sizeof p);
    WF_cUpdate(d.ctx, LAYOUT_CURSOR_SLOT, &r);
}

}  // namespace layout::screen
